#include "simlineserver.h"

#include "siminstallation.h"
#include "simrequestlog.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// How long before a reply's instant its wait stops sleeping. A sleeping
// thread wakes late, by a quarter of a millisecond and more on a busy
// machine, and every reply would add that to the line time; the wait sleeps
// only to shortly before the instant and stays awake for the rest.
constexpr std::chrono::microseconds AwakeBeforeReply(500);

void waitUntil(std::chrono::steady_clock::time_point instant)
{
    if (std::chrono::steady_clock::now() + AwakeBeforeReply < instant)
        std::this_thread::sleep_until(instant - AwakeBeforeReply);
    while (std::chrono::steady_clock::now() < instant) {
    }
}

} // namespace

SimLineServer::SimLineServer(SimInstallation *installation, QObject *parent)
    : QObject(parent), m_installation(installation)
{
}

SimLineServer::~SimLineServer()
{
    removeLink();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool SimLineServer::open(QString *error)
{
    auto fail = [&](const char *what) {
        *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(errno)));
        return false;
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("grantpt");
    const char *name = ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_deviceName = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail("open slave");
    termios t;
    if (tcgetattr(m_slave, &t) != 0)
        return fail("tcgetattr");
    cfmakeraw(&t);
    if (tcsetattr(m_slave, TCSANOW, &t) != 0)
        return fail("tcsetattr");
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimLineServer::readLine);
    return true;
}

bool SimLineServer::makeLink(const QString &path, QString *error)
{
    const QByteArray link = path.toLocal8Bit();
    struct stat st;
    if (lstat(link.constData(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a symlink").arg(path);
            return false;
        }
        ::unlink(link.constData());
    }
    if (symlink(m_deviceName.toLocal8Bit().constData(), link.constData()) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    m_link = path;
    return true;
}

void SimLineServer::removeLink()
{
    if (m_link.isEmpty())
        return;
    const QByteArray link = m_link.toLocal8Bit();
    char target[4096];
    const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
    // Only our own link: another simulator may have taken the path since.
    if (n > 0 && QByteArray(target, int(n)) == m_deviceName.toLocal8Bit())
        ::unlink(link.constData());
    m_link.clear();
}

void SimLineServer::readLine()
{
    const auto received = std::chrono::steady_clock::now();
    QByteArray bytes;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    for (const QByteArray &frame : m_assembler.feed(bytes)) {
        const SimExchange x = m_installation->handle(frame);
        if (!x.isRequest)
            continue;
        // The line time of request plus reply, to the microsecond: rounding
        // it to whole milliseconds would slow the line by up to a millisecond
        // a transaction.
        std::chrono::microseconds lineTime(0);
        if (m_baud > 0 && !x.reply.isEmpty()) {
            const qint64 bits = qint64(frame.size() + x.reply.size()) * 10;
            lineTime = std::chrono::microseconds((bits * 1000000 + m_baud - 1) / m_baud);
        }
        const int delay = x.delayMs + int((lineTime.count() + 999) / 1000);
        if (m_log)
            m_log->write(x, delay);
        if (x.reply.isEmpty())
            continue;
        if (x.delayMs > 0) {
            const QByteArray reply = x.reply;
            QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, reply] { send(reply); });
        } else {
            // The monitor has one request outstanding: nothing else is
            // served while the reply is on its way.
            waitUntil(received + lineTime);
            send(x.reply);
        }
    }
}

void SimLineServer::send(const QByteArray &reply)
{
    // A full receive queue on the far side (nobody reading) drops the reply,
    // as it would be lost on a real line.
    const char *p = reply.constData();
    qsizetype left = reply.size();
    while (left > 0) {
        const ssize_t n = ::write(m_master, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}
