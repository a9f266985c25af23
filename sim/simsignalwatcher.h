#pragma once

// Turns SIGINT and SIGTERM into a Qt signal on the event loop.

#include <QObject>

class QSocketNotifier;

class SimSignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SimSignalWatcher(QObject *parent = nullptr);

signals:
    void terminated();

private:
    QSocketNotifier *m_notifier = nullptr;
};
