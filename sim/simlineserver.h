#pragma once

// The simulator's end of the line: a pseudo-terminal kept open for the
// simulator's whole life (its own slave end stays open too, so that the
// monitor may close and reopen the port at will), a symlink to it, and the
// request -> reply traffic, paced at the line speed.

#include "simframeassembler.h"

#include <QObject>
#include <QString>

class QSocketNotifier;
class SimInstallation;
class SimRequestLog;

class SimLineServer : public QObject
{
    Q_OBJECT
public:
    explicit SimLineServer(SimInstallation *installation, QObject *parent = nullptr);
    ~SimLineServer() override;

    bool open(QString *error);
    // The slave device, e.g. /dev/pts/3.
    QString deviceName() const { return m_deviceName; }
    // A symlink at path to the device; an old symlink there is replaced.
    bool makeLink(const QString &path, QString *error);
    void removeLink();

    // Replies take the line time of request plus reply at this speed (0: at once).
    void setBaud(int baud) { m_baud = baud; }
    void setLog(SimRequestLog *log) { m_log = log; }

private:
    void readLine();
    void send(const QByteArray &reply);

    SimInstallation *m_installation;
    SimRequestLog *m_log = nullptr;
    SimFrameAssembler m_assembler;
    QSocketNotifier *m_notifier = nullptr;
    int m_master = -1;
    int m_slave = -1;
    int m_baud = 0;
    QString m_deviceName;
    QString m_link;
};
