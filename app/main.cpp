#include "frame/opuningdisp.h"
#include "frame/startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(OpuningDisp::picture()));

    Startup::Hooks hooks;
    // hooks.system_init: the chart settings, once the chart is part of the program.
    // hooks.communicate: the controller link, once it is part of the program;
    // until then the main window is shown and runs until it is closed.
    Startup::Main(hooks);
    return 0;
}
