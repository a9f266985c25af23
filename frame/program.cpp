/*
 * Keeps the program's folder, its communication control and an optional exit hook in
 * function-local statics, and ends the process in endNow. Each static is built on first use, so
 * the setters work at any point of start-up.
 */
#include "program.h"

#include "closableport.h"
#include "settingsstore.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QString &folderOverride()
{
    static QString f;
    return f;
}

ClosablePort *&control()
{
    static ClosablePort *c = nullptr;
    return c;
}

Program::ExitHook &exitHook()
{
    static Program::ExitHook h;
    return h;
}

} // namespace

QString Program::folder()
{
    // An empty path set through setFolder restores the executable's folder.
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void Program::setFolder(const QString &path)
{
    folderOverride() = path;
}

void Program::setCommControl(ClosablePort *c)
{
    control() = c;
}

ClosablePort *Program::commControl()
{
    return control();
}

void Program::endNow()
{
    // Saving, closing and flushing must all come before _Exit, which runs no destructors or exit
    // handlers that could still do them.
    SettingsStore::sync();
    if (control())
        control()->PortClose();
    std::fflush(nullptr);
    if (exitHook()) {
        exitHook()(0);
        return;
    }
    // No destructors, no unload handlers, no return into any event loop.
    std::_Exit(0);
}

void Program::setExitHook(ExitHook hook)
{
    exitHook() = std::move(hook);
}
