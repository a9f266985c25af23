// End to end against tkv500-sim: logging started by the operator keeps
// running across a quit and a restart. The second run resumes by itself
// after its start-up read and appends a new header block to the same file.
// A restart with nobody at the screen, whose log folder is not there yet and
// whose chart cannot run, goes on polling behind its boxes and logs once the
// folder is there. A restart whose line is lost during the start-up read
// logs every channel once the line is back and the late read has read them.

#include "app/maindisp.h"
#include "chart/chartcanvas.h"
#include "chart/chartfile.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "link/lateread.h"
#include "link/lineframe.h"
#include "link/serialcommcontrol.h"
#include "operations/pvlogging.h"
#include "support/chartfixture.h"
#include "support/programfixture.h"
#include "support/ptypeer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

QList<QByteArray> fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    lines.removeLast();   // after the last CR LF
    return lines;
}

// The program's serial control with the time-out that the test gives each
// channel (0: the control's own).
class PeerCommControl : public SerialCommControl
{
public:
    explicit PeerCommControl(std::function<int(int ch)> timeOutFor) : m_timeOutFor(std::move(timeOutFor)) {}

    QString Transact(const QString &addr, const QString &subAddr, const QString &command, const QString &code,
                     const QString &data, int mode) override
    {
        const int own = TimeOut;
        const int ms = m_timeOutFor(addr.isEmpty() ? -1 : addr.front().unicode() - 32);
        if (ms > 0)
            TimeOut = ms;
        const QString reply = SerialCommControl::Transact(addr, subAddr, command, code, data, mode);
        TimeOut = own;
        return reply;
    }

private:
    std::function<int(int)> m_timeOutFor;
};

// Controllers 0 to 3 on a pseudo-terminal: every read acknowledged with 0001.
QByteArray controllersAnswer(const QByteArray &frame)
{
    LineFrame::Request r;
    if (!LineFrame::decodeRequest(frame, &r) || r.addr < 32 || r.addr > 35)
        return QByteArray();
    return LineFrame::ackRead(r.addr, r.subAddr, r.code, "0001");
}

} // namespace

class TestLoggingResume : public QObject
{
    Q_OBJECT
private slots:
    void resumesAfterRestart();
    void namesOutsideTheCodePage();
    void unattendedRestartPollsBehindItsBoxes();
    void lineLostAtStartLogsTheChannelsReadLater_data();
    void lineLostAtStartLogsTheChannelsReadLater();
};

void TestLoggingResume::resumesAfterRestart()
{
    ProgramFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    SettingsStore::setValue(QStringLiteral("Chname04"), QStringLiteral("Kiln"));
    QDateTime now(QDate(2003, 5, 7), QTime(9, 5, 3));
    PvLogging::setClock([&now] { return now; });

    // First run: Start on the logging page; continue-saving is ticked and no
    // file chosen, so the file gets its generated name.
    QString path;
    bool started = false;
    QVERIFY(fx.runUntilPolling([&] {
        MainDisp &w = MainDisp::instance();
        w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        started = w.pvLogging()->logging() && w.panelText(2) == QLatin1String("Logging");
        path = w.controls().Savename_text->text();
    }));
    QVERIFY(started);
    QCOMPARE(path, fx.folder() + QStringLiteral("/Logging/2003_5_7_9_5_3.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));

    // Second run: nothing pressed.
    now = now.addSecs(3600);
    bool resumed = false;
    QString shownPath;
    QVERIFY(fx.runUntilPolling([&] {
        MainDisp &w = MainDisp::instance();
        resumed = w.pvLogging()->logging() && w.panelText(2) == QLatin1String("Logging")
                  && !w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->isEnabled();
        shownPath = w.controls().Savename_text->text();
    }));
    PvLogging::setClock({});
    QVERIFY(resumed);
    QCOMPARE(shownPath, path);

    const QList<QByteArray> lines = fileLines(path);
    QCOMPARE(lines.size(), 6);
    for (int block : { 0, 3 }) {
        QCOMPARE(lines[block], QByteArray("\"Process variable data\"\r"));
        QCOMPARE(lines[block + 1], QByteArray("\"Date  : \",\"Time  :\",\"Ch01\",\"Kiln\",\r"));
        QCOMPARE(lines[block + 2].count(','), 4);
    }
    QVERIFY(lines[2].contains("9:05:03"));
    QVERIFY(lines[5].contains("10:05:03"));
}

void TestLoggingResume::namesOutsideTheCodePage()
{
    // Names written into the store by hand, English environment: kanji with
    // a tab (outside Windows-1252), and a comma. The names line holds "?"
    // and a blank where they were, never the converter's 0x1A, which a
    // reader in text mode takes for the end of the file; the store keeps
    // the hand-written texts as they were written.
    ProgramFixture fx;
    QVERIFY(fx.sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    const QByteArray handWritten = "Chname01=\xe6\xb8\xa9\xe5\xba\xa6\\tOfen\xc3\xa9\nChname04=Oven,Left\n";
    {
        QFile store(fx.settingsFile());
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("[TKV-500%20Monitor]\n" + handWritten + "Port=" + fx.sim.link().toUtf8()
                    + "\nSpeed=19200\nTime_Count=1\n");
    }
    SettingsStore::setFileName(fx.folder() + QStringLiteral("/other.ini"));
    SettingsStore::setFileName(fx.settingsFile());
    PvLogging::setClock([] { return QDateTime(QDate(2003, 5, 7), QTime(9, 5, 3)); });

    QString path;
    QVERIFY(fx.runUntilPolling([&] {
        MainDisp &w = MainDisp::instance();
        w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        path = w.controls().Savename_text->text();
    }));
    PvLogging::setClock({});

    QFile log(path);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = log.readAll();
    QVERIFY(!bytes.contains('\x1a'));
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1], QByteArray("\"Date  : \",\"Time  :\",\"?? Ofen\xe9\",\"Oven,Left\",\r"));
    QCOMPARE(lines[2].count(','), 4);

    SettingsStore::sync();
    QFile store(fx.settingsFile());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    for (const QByteArray &line : handWritten.split('\n'))
        QVERIFY2(stored.contains(line + '\n'), stored.constData());
}

void TestLoggingResume::unattendedRestartPollsBehindItsBoxes()
{
    // Quit while logging to a share and while the chart ran; at the restart
    // the share is not mounted yet and the pens file has been emptied.
    ProgramFixture fx;
    resetChartValues();
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    const QString share = fx.folder() + QStringLiteral("/share");
    const QString path = share + QStringLiteral("/plant.csv");
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Check1"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Log_Filename"), path);
    const auto writeChartFile = [](ChartFile::Kind kind, const QByteArray &bytes) {
        QFile file(ChartFile::path(kind));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    writeChartFile(ChartFile::Sv, ChartFixture::fileBytes({ { ChartFile::RunRecord, 1 } }));
    writeChartFile(ChartFile::Pv, QByteArray());
    QDateTime now(QDate(2003, 5, 7), QTime(9, 5, 3));
    PvLogging::setClock([&now] { return now; });

    // Nobody answers a box for a while: the requests that the simulator
    // takes meanwhile show whether polling goes on behind it.
    QMap<int, qsizetype> requestsBehind;
    bool answering = false;
    fx.onMessage = [&](const Prompt::Message &m) {
        const int id = m.text.startsWith(ResText(812)) ? 812 : m.text == ResText(714) ? 714 : 0;
        if (id == 0)
            return;
        answering = true;
        const qsizetype before = fx.sim.requests().size();
        // The count is checked once the run is over.
        (void)QTest::qWaitFor([&] { return fx.sim.requests().size() >= before + 20; }, ProgramFixture::DeadlineMs);
        requestsBehind[id] = fx.sim.requests().size() - before;
        answering = false;
    };

    enum class Phase { Boxes, Mounted } phase = Phase::Boxes;
    QStringList stateWhileBoxes;
    const bool done = fx.run([&] {
        if (answering)
            return false;
        if (phase == Phase::Boxes) {
            if (requestsBehind.size() < 2)
                return false;
            MainDisp &w = MainDisp::instance();
            stateWhileBoxes << (w.pvLogging()->logging() ? "logging" : "standby") << w.panelText(2)
                            << (w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->isEnabled() ? "Start enabled"
                                                                                                        : "Start disabled")
                            << QStringLiteral("log_start %1").arg(SettingsStore::value(QStringLiteral("log_start")))
                            << QStringLiteral("chart %1").arg(w.Dorvik_ChartCtl1()->Running());
            QDir().mkpath(share);
            now = now.addSecs(10);
            phase = Phase::Mounted;
            return false;
        }
        return fileLines(path).size() >= 3;
    });
    FrameFixture::unloadWindows();
    resetShared();
    PvLogging::setClock({});

    QCOMPARE(requestsBehind.keys(), QList<int>({ 714, 812 }));
    for (qsizetype n : requestsBehind)
        QVERIFY2(n >= 20, qPrintable(QString::number(n)));
    QCOMPARE(stateWhileBoxes,
             QStringList({ "logging", "Logging", "Start disabled", "log_start 1", "chart 0" }));
    QVERIFY(done);
    const QList<QByteArray> lines = fileLines(path);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray("\"Process variable data\"\r"));
    QCOMPARE(lines[1], QByteArray("\"Date  : \",\"Time  :\",\"Ch01\",\"Ch04\",\r"));
    QVERIFY(lines[2].contains("9:05:13"));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));
    // The chart's stopped state is stored: the next start does not try again.
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        QFile file(ChartFile::path(kind));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(ChartFile::Records(file.readAll()).value16(ChartFile::RunRecord, -1), qint16(0));
    }
}

void TestLoggingResume::lineLostAtStartLogsTheChannelsReadLater_data()
{
    QTest::addColumn<int>("hangUpAt");   // the channel whose identification meets the lost line
    QTest::newRow("at channel 0") << 0;
    QTest::newRow("at channel 1") << 1;
}

void TestLoggingResume::lineLostAtStartLogsTheChannelsReadLater()
{
    // A restart of a run that was logging, the chart running with channel
    // 3's PV pen. Channels 0 to 3 answer on a serial line whose adapter is
    // pulled during the start-up read (the line hangs up, its device goes
    // away) and plugged in again.
    QFETCH(int, hangUpAt);
    ProgramFixture fx;
    resetChartValues();
    const QString port = fx.folder() + QStringLiteral("/tty");
    const QString path = fx.folder() + QStringLiteral("/plant.csv");
    SettingsStore::setValue(QStringLiteral("Port"), port);
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Check1"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Log_Filename"), path);
    constexpr quint32 PenColour = 0x3366CC;   // channel 3's PV pen, no other pen's
    QMap<int, qint32> records{ { ChartFile::XLongRecord, 0 }, { ChartFile::PeriodRecord, 1 },
                               { ChartFile::HighRecord, 2 },  { ChartFile::LowRecord, 0 },
                               { ChartFile::RunRecord, 1 },   { ChartFile::DivisionRecord, 4 } };
    for (int c = 0; c < ChannelCount; ++c)
        records[ChartFile::colourRecord(c)] = qint32(c == 3 ? PenColour : ChartValues::defaultColour(c));
    for (ChartFile::Kind kind : { ChartFile::Sv, ChartFile::Pv }) {
        if (kind == ChartFile::Pv)
            records[ChartFile::flagRecord(3)] = 1;
        QFile file(ChartFile::path(kind));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ChartFixture::fileBytes(records));
    }
    QDateTime now(QDate(2003, 5, 7), QTime(9, 5, 3));
    PvLogging::setClock([&now] { return now; });

    auto peer = std::make_unique<PtyPeer>();
    QVERIFY(peer->isOpen());
    QVERIFY(QFile::link(peer->slavePath(), port));
    PtyPeer *first = peer.get();
    const char pulledAt = ControllerLink::addressOf(hangUpAt).at(0).toLatin1();
    first->setResponder([&port, first, pulledAt](const QByteArray &frame) {
        LineFrame::Request r;
        if (LineFrame::decodeRequest(frame, &r) && r.addr == pulledAt && r.code == QByteArray(CodeIdentify.data())) {
            QFile::remove(port);
            first->hangUp();
            return QByteArray();
        }
        return controllersAnswer(frame);
    });
    // A controller's reply may take as long as the peer's thread needs on a
    // loaded machine; while the line is gone each request waits out a short
    // time, which keeps the rest of the read short.
    MainDisp::setAttachHook([&peer](MainDisp &window) {
        window.TK500Com = std::make_unique<PeerCommControl>([&peer](int ch) {
            if (peer->hungUp())
                return 10;
            return ch >= 0 && ch <= 3 ? 2000 : 0;
        });
        Program::setCommControl(window.TK500Com.get());
    });

    enum class Phase { Lost, Back, Rows } phase = Phase::Lost;
    bool loggingWhileLost = true;
    bool lateBoxes = false;           // the late channels' boxes enabled and ticked
    bool penDrawn = false;
    const bool done = fx.run([&] {
        MainDisp &w = MainDisp::instance();
        PvLogging &logging = *w.pvLogging();
        switch (phase) {
        case Phase::Lost:
            if (!first->hungUp() || shared().ReqState != ReqPoll || !LateRead::pending())
                return false;
            loggingWhileLost = logging.logging();
            peer = std::make_unique<PtyPeer>();
            QFile::link(peer->slavePath(), port);
            peer->setResponder(controllersAnswer);
            phase = Phase::Back;
            return false;
        case Phase::Back:
            // The resume runs in the step that settles the last channel.
            if (LateRead::pending())
                return false;
            // Enabled itself: while logging runs their frame is disabled.
            lateBoxes = true;
            for (int ch = hangUpAt; ch < 4; ++ch) {
                const QCheckBox *box = w.controls().log_Check1[ch];
                lateBoxes = lateBoxes && box->isEnabledTo(box->parentWidget()) && box->isChecked();
            }
            if (!logging.logging())
                return true;
            now = now.addSecs(10);
            phase = Phase::Rows;
            return false;
        case Phase::Rows: {
            const QImage &image = w.Dorvik_ChartCtl1()->picCanbus()->image();
            for (int y = 0; y < image.height() && !penDrawn; ++y) {
                for (int x = 0; x < image.width() && !penDrawn; ++x)
                    penDrawn = image.pixel(x, y) == (rgbFromBgr(PenColour) | 0xFF000000u);
            }
            return penDrawn && fileLines(path).size() >= 4;
        }
        }
        return false;
    });
    PvLogging::setClock({});
    QVERIFY(done);

    const QList<QByteArray> lines = fileLines(path);
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines[0], QByteArray("\"Process variable data\"\r"));
    QCOMPARE(lines[1], QByteArray("\"Date  : \",\"Time  :\",\"Ch01\",\"Ch02\",\"Ch03\",\"Ch04\",\r"));
    QVERIFY(lines[2].contains("9:05:03"));
    QVERIFY(lines[3].contains("9:05:13"));
    for (int row : { 2, 3 })
        QCOMPARE(lines[row].count(','), 6);
    for (const Prompt::Message &m : fx.messages)
        QVERIFY2(m.text != ResText(621), "621 shown");
    QVERIFY(!loggingWhileLost);
    QVERIFY(lateBoxes);
    QVERIFY(penDrawn);
    // What Quit stored: every answering channel's box ticked.
    for (int ch = 0; ch < 4; ++ch)
        QCOMPARE(SettingsStore::value(QStringLiteral("LogName %1").arg(ch)), QStringLiteral("1"));
}

QTEST_MAIN(TestLoggingResume)
#include "tst_loggingresume.moc"
