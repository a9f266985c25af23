/*
 * Runs the communication with the controllers as a state machine on the shared data. communicate
 * opens the line and processes events until EndFlag is set; meanwhile each Timer4 tick carries out
 * the one step that ReqState names and then picks the next state, normally polling. While no
 * controller has answered, the state stays at ReqConnect and the connection is tried again; the
 * first answer leads to the start-up read, which shows the main window and resumes logging. Steps
 * may let events run, so ticks do not nest, and a request posted during a step takes precedence
 * over the step's own follow-up state.
 */
#include "controllerlink.h"

#include "bulkwrite.h"
#include "commcontrol.h"
#include "itemwrite.h"
#include "linkview.h"
#include "pollcycle.h"
#include "reread.h"
#include "startupread.h"
#include "subdispcomm.h"

#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/settingsstore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>

namespace {
const QString Blank = QStringLiteral(" ");
const QString ProbeCode = QStringLiteral("0080");   // the PV
constexpr int ProbeMode = 2;
constexpr int LastScanOffset = 94;                  // address character codes 33 to 126
} // namespace

ControllerLink::Steps ControllerLink::Steps::standard()
{
    Steps s;
    s.Setdata_read = ::Setdata_read;
    s.Poll_next = ::Poll_next;
    s.Item_write = ::Item_write;
    s.Loadset_write = ::Loadset_write;
    s.Sendset_write = ::Sendset_write;
    s.ReadPara_setflg = ::ReadPara_setflg;
    return s;
}

// Only the address of com is kept, so com must outlive the link.
ControllerLink::ControllerLink(CommControl &com, LinkView &view, QObject *parent)
    : ControllerLink([control = &com] { return control; }, view, parent)
{
}

ControllerLink::ControllerLink(std::function<CommControl *()> source, LinkView &view, QObject *parent)
    : QObject(parent)
    , m_comSource(std::move(source))
    , m_view(view)
    , m_replies(view)
    , m_steps(Steps::standard())
    , m_programEnd(&Program::endNow)
{
    m_timer4.setObjectName(QStringLiteral("Timer4"));
    // A tick that arrives while a step is still running returns at once, so the short interval
    // only sets the pause between steps.
    m_timer4.setInterval(1);
    m_timer4.setTimerType(Qt::PreciseTimer);
    connect(&m_timer4, &QTimer::timeout, this, &ControllerLink::Timer4_Timer);

    m_timer3.setObjectName(QStringLiteral("Timer3"));
    m_timer3.setInterval(2000);
    connect(&m_timer3, &QTimer::timeout, this, &ControllerLink::Timer3_Timer);
}

ControllerLink::~ControllerLink()
{
    delete m_commDialog;
}

void ControllerLink::communicate()
{
    shared().EndFlag = false;
    // What the program reports by itself until the start-up read has
    // returned opens after it, on the main window, while polling goes on.
    m_startupHold.emplace();
    // Must come before Comm_open: until Active is set, Transact sends nothing and every probe
    // would look unanswered.
    TK500Com().Active = true;
    const QString r = Comm_open();
    postState(r.isEmpty() ? ReqConnect : ReqStartRead);
    m_timer4.start();

    // The wait sleeps until an event arrives; Timer4 supplies them steadily, so a set EndFlag is
    // noticed soon after the current step returns.
    while (!shared().EndFlag) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (shared().CommErr)
            m_view.setTextReadmsgVisible(true);
    }

    // The program ends here; no step runs after this.
    m_timer4.stop();
    // The source gives null once the control has been released, and then there is no port left to
    // close.
    if (CommControl *com = m_comSource())
        com->PortClose();
    endProgram();
}

void ControllerLink::Timer4_Timer()
{
    // A step running, or the control released at the quit.
    if (m_stepRunning || !m_comSource())
        return;
    m_stepRunning = true;
    const auto done = qScopeGuard([this] { m_stepRunning = false; });
    // What the step reports waits until it has returned, also when the step
    // lets events run (the start-up read) or opens a dialog.
    const Prompt::LaterHold hold;

    const qint16 state = shared().ReqState;
    // Taken before the step runs. If the step starts at serial 7 and a post makes it 8, the
    // follow-up state below is not written and the posted request stays in ReqState.
    const quint32 serial = shared().ReqSerial;
    // A request posted while the step ran is served next, not replaced.
    const auto slotUnchanged = [serial] { return shared().ReqSerial == serial; };

    switch (state) {
    case ReqStartRead:
        startupStep();
        if (slotUnchanged())
            shared().ReqState = ReqPoll;
        // Releases what communicate held back; the hold of this tick still stands until the
        // function returns.
        m_startupHold.reset();
        break;
    case ReqPoll:
        // While late reads are pending, they and the polls take alternate ticks, so the channels
        // already found keep being refreshed.
        if (m_lateReadTurn && LateRead::pending()) {
            m_lateReadTurn = false;
            m_lateRead.next(*this);
            if (m_resumeOwed && !LateRead::pending())
                resumeLateLogging();
            break;
        }
        m_lateReadTurn = true;
        // With no channel to poll there is nothing new to show either.
        if (m_steps.Poll_next(*this))
            m_view.SelectDispItem();
        break;
    case ReqItemWrite:
        m_steps.Item_write(*this);
        if (slotUnchanged()) {
            DataModel &d = shared();
            // The re-read gets its own tick. RereadCh is set from ReqCh here, before the state
            // that uses it.
            if (d.RereadAfterWrite) {
                d.RereadCh = d.ReqCh;
                d.ReqState = ReqReread;
            } else {
                d.ReqState = ReqPoll;
            }
        }
        break;
    case ReqLoadsetWrite:
        // Notes which request is being served before its first item is sent; the write itself ends
        // by clearing ReqBusy.
        shared().ReqTakenSerial = serial;
        m_steps.Loadset_write(*this);
        if (slotUnchanged())
            shared().ReqState = ReqPoll;
        break;
    case ReqSendsetWrite:
        shared().ReqTakenSerial = serial;
        m_steps.Sendset_write(*this);
        if (slotUnchanged())
            shared().ReqState = ReqPoll;
        break;
    case ReqReread:
        m_steps.ReadPara_setflg(*this);
        if (slotUnchanged())
            shared().ReqState = ReqPoll;
        break;
    case ReqConnect:
        if (!Comm_open().isEmpty()) {
            // The start-up read comes before anything else; no requester can
            // post before it has shown the main window.
            shared().ReqState = ReqStartRead;
        } else {
            // ReqState is left at ReqConnect, so the next tick tries again.
            QCoreApplication::processEvents();
        }
        break;
    default:
        shared().ReqState = ReqPoll;
        break;
    }
}

// The order matters: the values are read before the main window appears, and one poll fills the
// display before the chart and logging start.
void ControllerLink::startupStep()
{
    m_steps.Setdata_read(*this);
    m_view.unloadOpuningDisp();
    m_view.showMainDisp();
    m_steps.Poll_next(*this);
    m_view.SelectDispItem();
    if (shared().ChartRunFlag != 0)
        m_view.auto_run();
    resumeLogging();
}

void ControllerLink::resumeLogging()
{
    const auto setChecks = [this] {
        for (int ch = 0; ch < ChannelCount; ++ch) {
            const bool present = shared().ChNoResp[ch] == 0;
            m_view.setLogCheck1(ch, present, present);
        }
    };

    if (loggingStored()) {
        const int check1 = SettingsStore::value(QStringLiteral("Check1"), QStringLiteral("1")).toInt();
        // The made-up name is only the default for a missing Log_Filename. A Check1 text that is
        // not a number reads as 0 and gives an empty default.
        const QString defaultName = check1 == 1 ? m_view.LogFileName_make() : QString();
        m_view.setSavenameText(SettingsStore::value(QStringLiteral("Log_Filename"), defaultName));
        setChecks();
        // Channels that the lost line kept back are logged too: Start waits
        // until the late read has settled them (their boxes are ticked as
        // each is found).
        if (LateRead::pending())
            m_resumeOwed = true;
        else
            m_view.resumeLogging();
    } else {
        setChecks();
    }
}

void ControllerLink::resumeLateLogging()
{
    m_resumeOwed = false;
    // Not when the operator has stopped logging meanwhile (Stop stores 0).
    if (loggingStored())
        m_view.resumeLogging();
}

// A missing key reads as 0, and a text that is not a number fails the conversion; both count as
// not logging.
bool ControllerLink::loggingStored()
{
    bool ok = false;
    const int logStart = SettingsStore::value(QStringLiteral("log_start"), QStringLiteral("0")).toInt(&ok);
    return ok && logStart == 1;
}

// Asks for a re-read when the status carries StReread, and when item 11 leaves 1. ChAtOn remembers
// that it was 1, so the values 1, 1, 0, 0 post a single re-read, at the first 0.
void ControllerLink::statecomchk(int ch)
{
    DataModel &d = shared();
    if (d.ChStatus[ch] & StReread)
        postReread(ch);
    if (d.Para[ch][11] == 1) {
        d.ChAtOn[ch] = true;
    } else if (d.ChAtOn[ch]) {
        d.ChAtOn[ch] = false;
        postReread(ch);
    }
}

// Starting a running timer begins its 2 seconds anew, so the message stays for the full time after
// the latest call.
void ControllerLink::startTimer3()
{
    m_timer3.start();
}

void ControllerLink::Timer3_Timer()
{
    m_view.setTextReadmsg3Visible(false);
    m_timer3.stop();
}

QString ControllerLink::Comm_open()
{
    QString speed = SettingsStore::value(QStringLiteral("Speed"), QStringLiteral("9600"));
    // Compared as text: "4800" is replaced by "9600", in the store and in the dialog as well.
    if (speed != QLatin1String("19200") && speed != QLatin1String("9600")) {
        speed = QStringLiteral("9600");
        SettingsStore::setValue(QStringLiteral("Speed"), speed);
        commDialog()->setRateText(speed);
    }
    const QString port = SettingsStore::value(QStringLiteral("Port"), QStringLiteral("COM1"));
    SettingsStore::setValue(QStringLiteral("Port"), port);
    commDialog()->setPortText(port);
    return Comm_connect(port, speed);
}

QString ControllerLink::Comm_connect(const QString &port, const QString &speed)
{
    DataModel &d = shared();
    CommControl &com = TK500Com();
    QString result;
    // PortName and LineSpeed are read only when the port is opened, so it is closed before they
    // change.
    com.PortClose();

    const int ms = timeOutMs(d.TimeOutIdx);
    // An index outside 1 to 14 gives 0 and leaves both the time-out and the menu ticks as they
    // are.
    if (ms > 0) {
        for (int k = 1; k <= 14; ++k)
            m_view.setMnuTime1Checked(k, k == d.TimeOutIdx);
        com.TimeOut = ms;
    }
    com.PortName = port;
    com.LineSpeed = speed;

    QString reply;
    // While the connection dialog is open, a call only takes over the settings: no port is opened,
    // nothing is probed and the result is empty.
    if (!d.CommDlgOpen) {
        com.PortOpen();
        reply = com.Transact(addressOf(0), Blank, Blank, ProbeCode, QString(), ProbeMode);
        // Address 0 was tried above; this goes through the other 94 until something answers. Each
        // silent address costs a full time-out, so at 200 ms a scan without any answer blocks for
        // about 95 * 0.2 = 19 seconds.
        for (int i = 1; i <= LastScanOffset && reply.isEmpty() && d.ScanFound == 0; ++i) {
            reply = com.Transact(addressOf(i), Blank, Blank, ProbeCode, QString(), ProbeMode);
            if (!reply.isEmpty())
                d.ScanFound = 1;
        }
    }

    if (!reply.isEmpty() && reply.at(0) == QChar(0x06)) {
        result = QStringLiteral("ok");
    } else if (!d.CommDlgOpen) {
        // A refused or garbled scan reply must not keep later attempts from
        // scanning again.
        d.ScanFound = 0;
        SubDisp_comm *dialog = commDialog();
        dialog->setPortText(SettingsStore::value(QStringLiteral("Port"), QStringLiteral("COM1")));
        dialog->setRateText(SettingsStore::value(QStringLiteral("Speed"), QStringLiteral("9600")));
        // Set before the dialog runs its own event loop, so that a call made from there neither
        // probes nor opens a second dialog.
        d.CommDlgOpen = true;
        com.PortClose();
        Prompt::exec(dialog);
        if (m_commDialog && m_commDialog->outcome() == SubDisp_comm::Outcome::Open)
            m_commDialog->Command1_Click();   // closed some other way: counts as OK
        delete m_commDialog;                  // unloaded; the next touch loads it again
    }
    // Still empty after the dialog, whatever was chosen there; the caller connects again with the
    // settings then stored.
    return result;
}

// Creates the dialog on first use, also when Comm_open merely sets a text in it. Its shutDown
// signal sets EndFlag, which ends the loop in communicate, and ends the program.
SubDisp_comm *ControllerLink::commDialog()
{
    if (!m_commDialog) {
        m_commDialog = new SubDisp_comm(m_view.dialogParent());
        connect(m_commDialog, &SubDisp_comm::shutDown, this, [this] {
            shared().EndFlag = true;
            endProgram();
        });
    }
    return m_commDialog;
}

ReplyHandling::Outcome ControllerLink::handleReply(const QString &reply, int ch, int item, bool isRead,
                                                   ReplyHandling::Form form, ReplyHandling::KeyRefusal keys)
{
    return m_replies.handleReply(reply, ch, item, isRead, form, keys);
}

// Index 3 gives 300 ms and 11 gives 1500 ms; 0 means that the index names no time-out.
int ControllerLink::timeOutMs(int index)
{
    if (index >= 1 && index <= 10)
        return 100 * index;
    switch (index) {
    case 11:
        return 1500;
    case 12:
        return 2000;
    case 13:
        return 3000;
    case 14:
        return 4000;
    default:
        return 0;
    }
}

// Channel 0 has the blank (code 32) as its address and channel 79 the character "o" (code 111).
QString ControllerLink::addressOf(int ch)
{
    return QString(QChar(ch + 32));
}

void ControllerLink::endProgram()
{
    if (m_programEnd)
        m_programEnd();
}
