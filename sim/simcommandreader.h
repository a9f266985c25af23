#pragma once

// Reads commands from a file descriptor (standard input), one a line, and
// answers each with "ok" or "error: ..." on standard output. The end of the
// input only stops the reading.

#include <QByteArray>
#include <QObject>

class QSocketNotifier;
class SimInstallation;

class SimCommandReader : public QObject
{
    Q_OBJECT
public:
    SimCommandReader(SimInstallation *installation, int fd, QObject *parent = nullptr);

private:
    void readInput();

    SimInstallation *m_installation;
    QSocketNotifier *m_notifier;
    int m_fd;
    QByteArray m_buffer;
};
