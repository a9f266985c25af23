#pragma once

// The ends of the program that nobody answers: SIGTERM (a system shutdown,
// the end of a session), SIGHUP (the terminal or the session gone), SIGINT
// (Ctrl-C), and the session manager's end of session. Each ends the program
// through its event loop, also while a nested loop or a modal box runs:
// once the main window shows, as Quit does once its question is answered
// Yes (the options stored and on disk, the port closed), without asking;
// before that, during the start-up, as the splash window's End does. The
// session manager's request to save (the session may still go on) stores
// the options as Quit does before its question.
//
// A signal handler only writes a byte to a socket pair; the end runs on the
// event loop when that byte is read. One watcher at a time; main() keeps it
// for the whole run.

#include <QObject>

class QSessionManager;
class QSocketNotifier;

class ShutdownWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ShutdownWatcher(QObject *parent = nullptr);
    // Gives the signals back their former handling.
    ~ShutdownWatcher() override;

protected:
    // The session manager's end arrives as the application's Quit event.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitData(QSessionManager &manager);
    void end();

    QSocketNotifier *m_notifier = nullptr;
    bool m_ending = false;
};
