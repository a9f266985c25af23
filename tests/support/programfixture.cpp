/*
 * Runs the real start-up code against a simulator while a timer, ticking inside the program's own
 * event loop, drives the test. start() must come before run(), since it stores the port the
 * program opens. Each tick tries the step, and success or the deadline ends the program from
 * within.
 */
#include "programfixture.h"

#include "simcommcontrol.h"

#include "app/maindisp.h"
#include "app/startup.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"

#include <QDeadlineTimer>
#include <QTimer>

ProgramFixture::ProgramFixture()
{
    // The hook keeps a pointer to this fixture, so it must not be called after the fixture is
    // gone.
    MainDisp::setAttachHook([this](MainDisp &window) {
        window.TK500Com = std::make_unique<SimCommControl>(sim);
        Program::setCommControl(window.TK500Com.get());
    });
}

bool ProgramFixture::start(const QString &scenario, int timeOutIndex)
{
    if (!sim.start(scenario))
        return false;
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QString::number(timeOutIndex));
    return true;
}

bool ProgramFixture::run(const std::function<bool()> &step)
{
    // A second run starts as the program does, with nothing of the first
    // but what it stored.
    if (m_runs++ > 0) {
        unloadWindows();
        resetShared();
    }
    const QDeadlineTimer deadline(DeadlineMs);
    bool done = false;
    bool late = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        late = deadline.hasExpired();
        if (!late) {
            if (!step || !MainDisp::isLoaded() || !MainDisp::instance().isVisible() || !step())
                return;
            done = true;
        }
        // Stopped before closing, so no later tick repeats the step or the close.
        watch.stop();
        if (late)
            qWarning("the program did not get where the test waits within %d s", DeadlineMs / 1000);
        // Replaces answers left over from the test, so the quit question gets Yes.
        answers = { QMessageBox::Yes };
        if (MainDisp::isLoaded())
            MainDisp::instance().close();
        else
            shared().EndFlag = true;
    });
    watch.start();
    Startup::Hooks hooks;
    hooks.system_init = [] { MainDisp::instance().system_init(); };
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    // With a step, a program that ends before the step returned true counts as failed.
    return step ? done : !late;
}

bool ProgramFixture::runUntilPolling(const std::function<void()> &whilePolling)
{
    return run([&] {
        // False means another try at the next tick, so whilePolling runs only once.
        if (shared().ReqState != ReqPoll)
            return false;
        if (whilePolling)
            whilePolling();
        return true;
    });
}
