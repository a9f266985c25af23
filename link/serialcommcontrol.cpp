#include "serialcommcontrol.h"

#include "lineframe.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSerialPort>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How long the request's own bytes may take to leave the port before the
// port counts as not writable.
constexpr int WriteLimitMs = 1000;
// A character on the line: start bit, 8 data bits, stop bit.
constexpr int BitsPerCharacter = 10;

// Length of the text of a write's acknowledgement: ACK, address,
// sub-address and the item code.
constexpr int AckWriteText = 7;

// Waits out what is left of a transaction's time-out.
void waitOut(const QDeadlineTimer &deadline)
{
    const qint64 ms = deadline.remainingTime();
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

char firstLatin1(const QString &text)
{
    if (text.isEmpty())
        return ' ';
    const char16_t c = text.front().unicode();
    return c <= 0xFF ? char(c) : '?';
}

} // namespace

SerialCommControl::SerialCommControl() : m_port(std::make_unique<QSerialPort>()) {}

SerialCommControl::~SerialCommControl()
{
    PortClose();
}

QString SerialCommControl::Transact(const QString &addr, const QString &subAddr, const QString &command,
                                    const QString &code, const QString &data, int mode)
{
    try {
        if (!Active)
            return QString();
        const QDeadlineTimer lineDeadline(qMax(0, TimeOut), Qt::PreciseTimer);
        if (m_lost) {
            if (!m_port->open(QIODevice::ReadWrite)) {
                waitOut(lineDeadline);
                return QString();
            }
            m_lost = false;
        }
        if (!m_port->isOpen())
            return QString();

        LineFrame::Request request;
        request.addr = firstLatin1(addr);
        request.subAddr = firstLatin1(subAddr);
        request.command = firstLatin1(command);
        request.mode = mode;
        request.code = code.toLatin1();
        request.data = data.toLatin1();

        // Clearing an error that is not there would still announce it.
        if (m_port->error() != QSerialPort::NoError)
            m_port->clearError();
        discardInput();
        QByteArray reply;
        bool readFailed = false;
        const QByteArray frame = LineFrame::encodeRequest(request);
        if (send(frame))
            reply = awaitReply(request.addr, request.code, request.command == 'P', lineTimeNs(frame.size()),
                               &readFailed);
        else
            dropLine();
        if (!m_lost && reply.isEmpty() && (readFailed || lineFailed()))
            dropLine();
        if (m_lost) {
            waitOut(lineDeadline);
            return QString();
        }
        return QString::fromLatin1(reply);
    } catch (...) {
        return QString();
    }
}

void SerialCommControl::Prepare1()
{
    if (m_port->isOpen())
        discardInput();
}

void SerialCommControl::discardInput()
{
    // What QSerialPort took in between transactions, and what the driver
    // still holds. The driver alone is flushed when the port took nothing.
    if (m_port->bytesAvailable() > 0 || ::tcflush(int(m_port->handle()), TCIFLUSH) != 0)
        m_port->clear(QSerialPort::Input);
}

void SerialCommControl::Prepare2()
{
    if (!m_port->isOpen())
        return;
    drain();
    // Three idle character times of 10 bits each.
    std::this_thread::sleep_for(std::chrono::microseconds(3 * BitsPerCharacter * 1000000LL / m_baudRate));
}

qint16 SerialCommControl::PortOpen()
{
    PortClose();
    bool ok = false;
    const int speed = LineSpeed.trimmed().toInt(&ok);
    m_baudRate = ok && speed > 0 ? speed : 9600;

    m_port->setPortName(devicePath(PortName));
    m_port->setBaudRate(m_baudRate);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return m_port->open(QIODevice::ReadWrite) ? 0 : -1;
}

void SerialCommControl::PortClose()
{
    m_lost = false;
    if (m_port->isOpen())
        m_port->close();
}

QString SerialCommControl::devicePath(const QString &portName)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-8])$"));
    const QRegularExpressionMatch match = com.match(portName);
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    return portName;
}

bool SerialCommControl::lineFailed() const
{
    const QSerialPort::SerialPortError error = m_port->error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

void SerialCommControl::dropLine()
{
    // Nothing that was waiting to go out is sent when the line comes back.
    m_port->clear(QSerialPort::AllDirections);
    m_port->close();
    m_lost = true;
}

bool SerialCommControl::send(const QByteArray &frame)
{
    // The request goes to the driver at once. QSerialPort's own write
    // buffer would hand it over only from its write notifier, which costs
    // every transaction a wake-up of the event loop and another poll.
    const int fd = int(m_port->handle());
    const QDeadlineTimer limit(WriteLimitMs);
    const char *next = frame.constData();
    qsizetype left = frame.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, next, size_t(left));
        if (n > 0) {
            next += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // The driver's buffer is full: wait until it takes more.
        if (limit.hasExpired())
            return false;
        pollfd writable{ fd, POLLOUT, 0 };
        const int ready = ::poll(&writable, 1, int(limit.remainingTime()));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0 && (writable.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
    }
    return true;
}

qint64 SerialCommControl::lineTimeNs(qsizetype bytes) const
{
    return qint64(bytes) * BitsPerCharacter * 1000000000LL / qMax(1, m_baudRate);
}

bool SerialCommControl::drain()
{
    // Every byte is with the driver (nothing goes through QSerialPort's
    // write buffer); wait until the driver has sent them.
    while (tcdrain(int(m_port->handle())) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

QByteArray SerialCommControl::awaitReply(char addr, const QByteArray &code, bool write, qint64 sendingNs,
                                         bool *failed)
{
    // The reply is read from the port's descriptor itself, into a buffer
    // that keeps its room from one transaction to the next (the input was
    // discarded just before the request went out). QSerialPort's own wait
    // reads into a fresh 32 kB buffer and signals readyRead for every chunk
    // that comes, which costs more than the rest of a transaction.
    // The time-out counts from the request's last byte leaving the port:
    // the driver sends it within the frame's line time from now (waiting
    // for that with tcdrain would cost a real port a sleep every request).
    const QDeadlineTimer deadline(std::chrono::nanoseconds(qint64(qMax(0, TimeOut)) * 1000000 + sendingNs),
                                  Qt::PreciseTimer);
    QByteArray &buffer = m_received;
    buffer.truncate(0);
    const int fd = int(m_port->handle());
    for (;;) {
        for (QByteArray frame = LineFrame::takeReply(&buffer); !frame.isEmpty();
             frame = LineFrame::takeReply(&buffer)) {
            const QByteArray text = LineFrame::replyText(frame);
            if (text.size() == 1)
                return text;   // its BCC or layout is wrong
            // A reply from another address, or an acknowledgement of another
            // item or of the other kind of request (a read's carries data, a
            // write's none), is late for an earlier request: keep waiting.
            if (text.at(1) != addr)
                continue;
            if (text.at(0) == LineFrame::Ack && (text.mid(3, 4) != code || (text.size() == AckWriteText) != write))
                continue;
            return text;
        }
        if (deadline.hasExpired())
            return QByteArray();
        const qint64 left = deadline.remainingTimeNSecs();
        const timespec wait{ time_t(left / 1000000000), long(left % 1000000000) };
        pollfd readable{ fd, POLLIN, 0 };
        const int ready = ::ppoll(&readable, 1, &wait, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (ready > 0 && (readable.revents & (POLLERR | POLLNVAL)))) {
            *failed = true;
            return QByteArray();
        }
        if (ready == 0)
            continue;
        // Readable, or hung up: a hung-up line reads as its end or an error.
        char chunk[256];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            buffer.append(chunk, int(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            *failed = true;
            return QByteArray();
        }
    }
}
