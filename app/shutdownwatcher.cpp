/*
 * Brings three signals and the application's Quit event together in end(), which runs on the event
 * loop and chooses between MainDisp::endUnasked() and Program::endNow(). The socket pair and the
 * former signal actions are shared by the whole file, because a signal handler has no object to
 * work on.
 */
#include "shutdownwatcher.h"

#include "maindisp.h"
#include "frame/program.h"
#include "frame/storedoptions.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = { SIGTERM, SIGHUP, SIGINT };
constexpr int SignalCount = int(sizeof Signals / sizeof Signals[0]);

// [0] read on the event loop, [1] written by the handler.
int endPair[2] = { -1, -1 };
struct sigaction formerActions[SignalCount];

// Can interrupt the program anywhere, so it calls only write(), which is async-signal-safe, and
// puts errno back for the interrupted code.
void onSignal(int)
{
    const int saved = errno;
    const char c = 1;
    const ssize_t ignored = ::write(endPair[1], &c, 1);
    Q_UNUSED(ignored);
    errno = saved;
}

// Whether the main window runs (the start-up read is done): only then has
// the operator anything that Quit stores.
bool mainWindowShown()
{
    // isLoaded() comes first, because instance() would create the window.
    return MainDisp::isLoaded() && MainDisp::instance().isVisible();
}

} // namespace

ShutdownWatcher::ShutdownWatcher(QObject *parent)
    : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &ShutdownWatcher::commitData,
                Qt::DirectConnection);
        app->installEventFilter(this);
    }

    // A later watcher uses the pair that is already open.
    if (endPair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, endPair) != 0) {
        endPair[0] = endPair[1] = -1;
        return;   // the signals keep ending the program at once
    }
    m_notifier = new QSocketNotifier(endPair[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Read until the non-blocking socket is empty, so several waiting signals lead to one
        // end().
        char buffer[16];
        while (::read(endPair[0], buffer, sizeof buffer) > 0) {
        }
        end();
    });

    // Installed last, when the handler has a socket to write to.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &action, &formerActions[i]);
}

ShutdownWatcher::~ShutdownWatcher()
{
    // Without a notifier no handler was installed, and formerActions holds nothing to restore.
    if (m_notifier) {
        for (int i = 0; i < SignalCount; ++i)
            sigaction(Signals[i], &formerActions[i], nullptr);
    }
}

bool ShutdownWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        end();
        // The event stops here, so the application does not also quit by itself.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ShutdownWatcher::commitData(QSessionManager &manager)
{
    Q_UNUSED(manager);
    if (mainWindowShown())
        StoredOptions::store(MainDisp::instance().controls());
}

void ShutdownWatcher::end()
{
    if (m_ending)
        return;
    m_ending = true;
    if (mainWindowShown())
        MainDisp::instance().endUnasked();
    else
        Program::endNow();
    // Only a test's exit hook returns here.
    m_ending = false;
}
