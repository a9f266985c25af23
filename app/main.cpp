#include "maindisp.h"
#include "shutdownwatcher.h"
#include "startup.h"
#include "frame/opuningdisp.h"
#include "link/controllerlink.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(OpuningDisp::picture()));

    // The Yes, No and OK of the message boxes in the user's language, as the
    // message table's own texts are.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    // A shutdown or the end of the session ends the program as Quit does.
    ShutdownWatcher shutdownWatcher;

    Startup::Hooks hooks;
    hooks.system_init = [] { MainDisp::instance().system_init(); };
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    return 0;
}
