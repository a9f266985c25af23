#include "startup.h"

#include "maindisp.h"
#include "frame/alarmhistory.h"
#include "frame/datamodel.h"
#include "frame/opuningdisp.h"
#include "frame/program.h"
#include "frame/prompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// Creates folder/name when neither a folder nor a file of that name is in
// the current folder; a failure is skipped.
void makeFolder(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(QDir::current().filePath(name)))
        return;
    QDir(folder).mkdir(name);
}

} // namespace

void Startup::Main(const Hooks &hooks)
{
    DataModel &d = shared();
    // What the steps below report by themselves (a chart settings file that
    // cannot be written, ...) waits: the link holds it on from communicate
    // until its start-up read has returned, so that it opens on the main
    // window while polling runs, never before the connection.
    std::optional<Prompt::LaterHold> starting(std::in_place);

    // 1. The main set value item.
    d.ItemNo = 10;

    // 2. First channel group of the settings page; this first touch loads
    //    the main window (hidden).
    MainDisp &window = MainDisp::instance();
    if (QRadioButton *option = window.controls().Option1[0])
        option->setChecked(true);

    // 3.
    d.HistRow = 1;
    d.CommDlgOpen = false;

    // 4. The program's folder is the current folder for the whole run.
    const QString folder = Program::folder();
    QDir::setCurrent(folder);

    // 5.
    makeFolder(folder, QStringLiteral("Logging"));
    makeFolder(folder, QStringLiteral("History"));

    // 6-7. This run's history file and its header.
    const QDateTime start = QDateTime::currentDateTime();
    d.HistFile = AlarmHistory::runFileName(folder, start);
    AlarmHistory::writeHeader(d.HistFile, start);

    // 8.
    makeFolder(folder, QStringLiteral("Setdata"));

    // 9. The splash window, modeless, painted at once.
    OpuningDisp &splash = OpuningDisp::instance();
    splash.show();
    splash.repaint();

    // 10-11. The stored options.
    MainDisp::instance().regRead();

    // 12. Chart settings.
    if (hooks.system_init) {
        try {
            hooks.system_init();
        } catch (...) {
        }
    }

    // 13. The controller link.
    starting.reset();
    if (hooks.communicate)
        hooks.communicate();
    else
        waitForEnd();
}

void Startup::waitForEnd()
{
    DataModel &d = shared();
    d.EndFlag = false;
    OpuningDisp::unload();
    MainDisp::instance().show();
    while (!d.EndFlag)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (MainDisp::isLoaded() && MainDisp::instance().TK500Com)
        MainDisp::instance().TK500Com->PortClose();
    Program::endNow();
}
