/*
 * A termination signal travels through a static pipe: the handler writes one byte, and the socket
 * notifier reads it back on the event loop and emits terminated(), where ordinary Qt code may run.
 */
#include "simsignalwatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    const ssize_t ignored = ::write(signalPipe[1], &c, 1);
    Q_UNUSED(ignored);
}

} // namespace

SimSignalWatcher::SimSignalWatcher(QObject *parent)
    : QObject(parent)
{
    if (signalPipe[0] < 0 && ::pipe(signalPipe) != 0)
        return;
    // Non-blocking, so a full pipe cannot stall the program inside the handler.
    fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char c;
        const ssize_t ignored = ::read(signalPipe[0], &c, 1);
        Q_UNUSED(ignored);
        emit terminated();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
