#pragma once

// A scripted controller on a real pseudo-terminal. The test opens
// slavePath() as its serial port; the peer reads each request frame
// (STX .. ETX, BCC) on its own thread, records it and answers it with the
// next step of the script, or from its responder when it has one. When the
// script has run out, it stays silent.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

#include <termios.h>

class PtyPeer
{
public:
    struct Step
    {
        QByteArray reply;   // exact bytes; empty: silence
        int delayMs = 0;    // before the reply is written
    };

    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    void answer(const QByteArray &reply, int delayMs = 0);
    void stayQuiet();
    // Answers each request frame with what responder returns (called on the
    // peer's thread; empty: silence), in place of the script.
    using Responder = std::function<QByteArray(const QByteArray &request)>;
    void setResponder(Responder responder);
    // As an unplugged adapter: the line hangs up and its device goes away,
    // once the request being served (if any) has been answered. Callable
    // from the responder.
    void hangUp() { m_hangUp = true; }
    bool hungUp() const { return m_closed; }

    QList<QByteArray> requests() const;   // every complete request so far
    QByteArray received() const;          // every byte so far
    int replies() const;                  // replies written so far
    // The line settings that whoever opened the port has made.
    bool lineSettings(termios *settings) const;

private:
    void run();
    void serve(const QByteArray &request);

    int m_master = -1;
    int m_slave = -1;   // kept open so that the line does not hang up between port openings
    QString m_slavePath;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hangUp{false};
    std::atomic<bool> m_closed{false};
    std::thread m_thread;

    mutable QMutex m_mutex;
    QList<Step> m_script;
    Responder m_responder;
    QList<QByteArray> m_requests;
    QByteArray m_received;
    int m_replies = 0;
};
