#pragma once

// The program's shared state. It lives for the whole run in one place
// (shared()) and is read and written directly by the code that needs it,
// from the window thread only. Every value starts at zero, false or the
// empty text unless a start value is given below.

#include <QString>
#include <QtGlobal>

constexpr int ChannelCount = 80;   // channels 0 to 79, shown as 1 to 80
constexpr int ItemCount = 77;      // item numbers 0 to 76
constexpr int HistRows = 100;      // rows of the alarm history ring
// ChNoResp of a channel that the start-up read could not read: the line was
// lost. It counts as not connected until the link has read it.
constexpr qint16 ChNotRead = 2;

// Values of ReqState: the work of the request timer's next tick.
enum ReqStateValue : qint16 {
    ReqStartRead = 77,    // "M": start-up read of all addresses
    ReqPoll = 78,         // "N": one polling request and a display refresh
    ReqItemWrite = 79,    // "O": write one item and read it back
    ReqLoadsetWrite = 80, // "P": write 49 items of ReqCh
    ReqSendsetWrite = 81, // "Q": write the 30 all-channels page items of ReqCh
    ReqReread = 82,       // "R": re-read every setting of RereadCh
    ReqConnect = 83       // "S": try to connect again
};

// Bits of ChStatus.
constexpr int StOut1 = 0x0001;       // main control output on
constexpr int StOut2 = 0x0002;       // cooling control output on
constexpr int StAlarm1 = 0x0004;
constexpr int StAlarm2 = 0x0008;
constexpr int StAlarmMask = 0x03CC;  // every alarm bit, for the bar graph colour
constexpr int StOverscale = 0x0100;
constexpr int StUnderscale = 0x0200;
constexpr int StProgRun = 0x0400;    // program running; in fixed-value control: output off
constexpr int StATRun = 0x0800;
constexpr int StProgMode = 0x1000;
constexpr int StReread = 0x8000;     // the controller asks for a full re-read

// Bits of ChOption.
constexpr int OptCool = 0x0002;
constexpr int OptAlarm1 = 0x0004;
constexpr int OptAlarm2 = 0x0008;
constexpr int OptUnitText = 0x0100;  // unit labels show UnitText whatever the input type

// Bits of ChOutType.
constexpr int OutTypeWide = 0x0010;     // main output limits -5 to 105 %
constexpr int OutTypeNoCycle = 0x0018;  // main proportional cycle not applicable

struct DataModel
{
    // Address characters of the transaction being made.
    QString ComAddr;
    QString ComSubAddr;

    // Per-channel values received from the controllers (raw).
    qint16 PvRaw[ChannelCount] = {};
    qint16 Mv1Raw[ChannelCount] = {};    // tenths of a percent
    qint16 Mv2Raw[ChannelCount] = {};    // tenths of a percent
    qint16 ChStatus[ChannelCount] = {};
    qint16 ProStep[ChannelCount] = {};
    qint16 ChOption[ChannelCount] = {};
    qint16 ChOutType[ChannelCount] = {};
    qint16 ProTime[ChannelCount] = {};   // minutes

    // Presence, written by the start-up read; a channel that it could not
    // read because the line was lost is read by the link later.
    qint16 ChNoResp[ChannelCount] = {};  // 1: did not answer the identification; ChNotRead: not read yet
    qint16 ChUsed[ChannelCount] = {};    // instrument word; 0: nothing connected

    // Parameter table and value sets.
    qint16 Para[ChannelCount][ItemCount] = {};
    qint16 AllPara[ItemCount] = {};
    QString UnitText[ChannelCount];
    QString ItemCode[ItemCount];

    // The request slot: one request, no queue; a later request replaces one
    // not yet served. Post through the functions below so that ReqSerial
    // tells a pump step whether the slot was written while it ran.
    qint16 ReqState = 0;
    qint16 ReqCh = 0;
    QString ReqCode;
    qint16 ReqItem = 0;     // item number posted with a one-item write
    quint32 ReqSerial = 0;  // counts posts
    quint32 ReqTakenSerial = 0;  // ReqSerial of the last whole-channel write the link took up
    qint16 ItemNo = 0;      // item being edited; 10 once the program has started
    qint16 SelCh = 0;       // channel being edited
    bool ReqBusy = false;
    qint16 RereadCh = 0;
    bool RereadAfterWrite = false;

    // State of the controller link.
    bool CommErr = false;
    qint16 PollCh = 0;
    qint16 PollKind = 0;
    bool ChAtOn[ChannelCount] = {};
    bool CommDlgOpen = false;
    qint16 ScanFound = 0;
    qint16 TimeOutIdx = 0;
    bool EndFlag = false;

    // Editing ranges, set before an entry dialog opens.
    qint16 RangeNow = 0;    // the edited item's raw value
    qint16 RangeMax = 0;
    qint16 RangeMin = 0;
    bool RangeTenths = false;
    bool TimeEditHours = false;

    // Logging times: [0] hours, [1] minutes, [2] seconds.
    qint16 LogNext[3] = {};
    qint16 LogInterval[3] = {};
    qint16 LogNow[3] = {};

    // Alarm history.
    QString HistFile;
    QString HistText[4][HistRows + 1];   // [column][row], rows 1 to 100
    qint16 HistRow = 1;
    bool AlarmMem[7][320] = {};

    // Trend chart: running when its settings were last stored.
    qint16 ChartRunFlag = 0;
};

// The one instance for the whole run.
DataModel &shared();

// Puts every variable back to its start value (tests and a fresh start).
void resetShared();

// Requesters fill the slot through these, without letting events run.
void postItemWrite(int ch, int item);          // ReqItemWrite, code of item
void postChannelWrite(qint16 state, int ch);   // ReqLoadsetWrite or ReqSendsetWrite
void postReread(int ch);                       // ReqReread
void postState(qint16 state);                  // any other state
