/*
 * Plays the device end of a pseudo-terminal. A thread polls the master side and cuts the byte
 * stream into frames, and serve() records each frame and writes its reply. The mutex guards the
 * script, the responder and the records, which the test's thread shares; stop and hang-up requests
 * are atomic flags.
 */
#include "ptypeer.h"

#include <QMutexLocker>

#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

void makeRaw(int fd)
{
    // Raw mode passes bytes unchanged; otherwise the terminal could echo them, translate line ends
    // or act on control characters.
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

} // namespace

PtyPeer::PtyPeer()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || !ptsname(m_master)) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    makeRaw(m_master);
    if (m_slave >= 0)
        makeRaw(m_slave);
    // Started last, because run() uses both descriptors.
    m_thread = std::thread([this] { run(); });
}

PtyPeer::~PtyPeer()
{
    m_stop = true;
    // Joined before the descriptors are closed, as the thread still uses them. There is no thread
    // to join when opening failed.
    if (m_thread.joinable())
        m_thread.join();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyPeer::answer(const QByteArray &reply, int delayMs)
{
    QMutexLocker lock(&m_mutex);
    m_script.append({reply, delayMs});
}

void PtyPeer::setResponder(Responder responder)
{
    QMutexLocker lock(&m_mutex);
    m_responder = std::move(responder);
}

void PtyPeer::stayQuiet()
{
    // An empty step still uses up one request: after answer(A), stayQuiet(), answer(B), the third
    // request gets B.
    answer(QByteArray());
}

QList<QByteArray> PtyPeer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QByteArray PtyPeer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

int PtyPeer::replies() const
{
    QMutexLocker lock(&m_mutex);
    return m_replies;
}

bool PtyPeer::lineSettings(termios *settings) const
{
    return m_slave >= 0 && tcgetattr(m_slave, settings) == 0;
}

void PtyPeer::run()
{
    QByteArray pending;
    while (!m_stop) {
        // Checked between rounds, so a request being served is finished first.
        if (m_hangUp) {
            if (m_slave >= 0)
                ::close(m_slave);
            m_slave = -1;
            ::close(m_master);
            m_master = -1;
            // Set after both closes, so hungUp() never reports too early.
            m_closed = true;
            return;
        }
        pollfd pfd{m_master, POLLIN, 0};
        // The 20 ms limit lets the loop notice a stop or hang-up on an idle line.
        if (poll(&pfd, 1, 20) <= 0 || !(pfd.revents & POLLIN))
            continue;
        char bytes[256];
        const ssize_t n = ::read(m_master, bytes, sizeof bytes);
        if (n <= 0)
            continue;
        {
            QMutexLocker lock(&m_mutex);
            m_received.append(bytes, int(n));
        }
        pending.append(bytes, int(n));
        // A request runs from STX through ETX and two BCC digits.
        for (;;) {
            const int stx = pending.indexOf('\x02');
            if (stx < 0) {
                pending.clear();
                break;
            }
            pending.remove(0, stx);
            const int etx = pending.indexOf('\x03');
            // With ETX at index 5 the frame needs 8 bytes, indexes 0 to 7. A shorter one stays in
            // pending until more arrives.
            if (etx < 0 || etx + 2 >= pending.size())
                break;
            const QByteArray request = pending.left(etx + 3);
            pending.remove(0, etx + 3);
            serve(request);
        }
    }
}

void PtyPeer::serve(const QByteArray &request)
{
    Step step;
    Responder responder;
    {
        // The lock is released before the responder runs, so the responder may call answer() or
        // requests() without deadlock.
        QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        responder = m_responder;
        if (!responder && !m_script.isEmpty())
            step = m_script.takeFirst();
    }
    if (responder)
        step.reply = responder(request);
    if (step.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
    if (!step.reply.isEmpty()) {
        const ssize_t written = ::write(m_master, step.reply.constData(), size_t(step.reply.size()));
        Q_UNUSED(written);
        QMutexLocker lock(&m_mutex);
        // Counted after the write, so the reader may have the reply before replies() includes it.
        ++m_replies;
    }
}
