/*
 * Collects bytes from a descriptor whenever it becomes readable, cuts them into lines and answers
 * each command on standard output in the order received.
 */
#include "simcommandreader.h"

#include "simcommand.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

SimCommandReader::SimCommandReader(SimInstallation *installation, int fd, QObject *parent)
    : QObject(parent),
      m_installation(installation),
      m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)),
      m_fd(fd)
{
    connect(m_notifier, &QSocketNotifier::activated, this, &SimCommandReader::readInput);
}

void SimCommandReader::readInput()
{
    char buffer[1024];
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        // At end of input the descriptor stays readable, so the notifier would go on firing
        // without end.
        m_notifier->setEnabled(false);
        return;
    }
    m_buffer.append(buffer, int(n));
    int end;
    // A line whose newline has not arrived yet waits in m_buffer for the next read.
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QString error;
        if (SimCommand::apply(line, m_installation, &error))
            std::fputs("ok\n", stdout);
        else
            std::fprintf(stdout, "error: %s\n", error.toLocal8Bit().constData());
        std::fflush(stdout);
    }
}
