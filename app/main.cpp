#include "frame/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/startup.h"
#include "link/controllerlink.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(OpuningDisp::picture()));

    Startup::Hooks hooks;
    // hooks.system_init: the chart settings, once the chart is part of the program.
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    return 0;
}
