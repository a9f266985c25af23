#pragma once

// The controller link: connects through the communication control, runs the
// request pump (Timer4, one step per 1 ms tick by ReqState) and holds the
// program in the main loop until EndFlag is set. Other parts ask it for work
// only through the request slot of the data model (frame/datamodel.h).
//
// The steps that read and write the controllers are the functions of
// startupread.h, pollcycle.h, itemwrite.h, bulkwrite.h and reread.h; each
// transaction's reply goes through handleReply(). While a channel that the
// start-up read could not read is left, every other poll step is one
// transaction of its read instead (lateread.h); the logging resume of a run
// that was logging waits until that read has settled every channel, so that
// the channels read late are logged too.

#include "lateread.h"
#include "replyhandling.h"

#include "frame/prompt.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class CommControl;
class LinkView;
class SubDisp_comm;

class ControllerLink : public QObject
{
    Q_OBJECT
public:
    // The pump's steps. standard() gives the link's own; tests may replace them.
    struct Steps
    {
        std::function<void(ControllerLink &)> Setdata_read;
        std::function<bool(ControllerLink &)> Poll_next;   // false: nothing to poll
        std::function<void(ControllerLink &)> Item_write;
        std::function<void(ControllerLink &)> Loadset_write;
        std::function<void(ControllerLink &)> Sendset_write;
        std::function<void(ControllerLink &)> ReadPara_setflg;
        static Steps standard();
    };

    ControllerLink(CommControl &com, LinkView &view, QObject *parent = nullptr);
    // For an owner that may release the control while the link lives (the
    // main window at a confirmed quit): source gives it, or null once gone.
    ControllerLink(std::function<CommControl *()> source, LinkView &view, QObject *parent = nullptr);
    ~ControllerLink() override;

    // The communication control; only while it exists.
    CommControl &TK500Com() { return *m_comSource(); }
    LinkView &view() { return m_view; }

    // Connects, starts the request pump and runs the main loop, which lets
    // window events run (sleeping until there are some) and shows
    // Text_readmsg while CommErr is set. When EndFlag is found set it closes
    // the port and ends the program; it returns only when that end returns.
    // The boxes of Prompt::later wait from here until the start-up read has
    // returned (the connection and the read never wait for an answer).
    void communicate();

    // One step of the request pump. A tick that falls due while a step runs
    // (steps may let events run or open modal boxes) starts nothing.
    void Timer4_Timer();
    bool stepRunning() const { return m_stepRunning; }

    // After a status or auto-tuning read of ch: asks for a full re-read when
    // the controller wants one or auto-tuning has just ended.
    void statecomchk(int ch);

    // Timer3 (2000 ms): started when the key-operation notice is shown; its
    // tick hides Text_readmsg3 and stops it.
    void startTimer3();
    void Timer3_Timer();

    // Configures the control from the stored port, speed and time-out and
    // looks for an answering controller; "ok" or the empty text. Without an
    // acknowledged reply it opens SubDisp_comm.
    QString Comm_open();
    QString Comm_connect(const QString &port, const QString &speed);

    // The communication-settings dialog, loaded on first touch.
    SubDisp_comm *commDialog();

    // The reply handling of every transaction (see ReplyHandling).
    ReplyHandling::Outcome handleReply(const QString &reply, int ch, int item, bool isRead,
                                       ReplyHandling::Form form = ReplyHandling::Form::Full,
                                       ReplyHandling::KeyRefusal keys = ReplyHandling::KeyRefusal::Record);

    // Milliseconds of the reply time-out index 1 to 14; 0 for any other index.
    static int timeOutMs(int index);
    // The controller address character of channel ch (code ch + 32).
    static QString addressOf(int ch);

    QTimer &Timer4() { return m_timer4; }
    QTimer &Timer3() { return m_timer3; }

    void setSteps(const Steps &steps) { m_steps = steps; }
    // Ends the program at once (the communication-settings dialog's shut
    // down and the main loop's end); Program::endNow unless replaced.
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }

private:
    void startupStep();
    // The logging resume after the start-up read; it waits while channels
    // are not read yet (m_resumeOwed), and resumeLateLogging runs it once
    // the late read has settled them.
    void resumeLogging();
    void resumeLateLogging();
    // Whether the store holds "log_start" 1.
    static bool loggingStored();
    void endProgram();

    std::function<CommControl *()> m_comSource;
    LinkView &m_view;
    ReplyHandling m_replies;
    Steps m_steps;
    std::function<void()> m_programEnd;
    QPointer<SubDisp_comm> m_commDialog;
    QTimer m_timer4;
    QTimer m_timer3;
    bool m_stepRunning = false;
    // From communicate until the start-up read has returned.
    std::optional<Prompt::LaterHold> m_startupHold;
    LateRead m_lateRead;
    bool m_lateReadTurn = false;   // the next poll step reads a channel not read yet instead
    bool m_resumeOwed = false;     // the logging resume waits for the late read
};
