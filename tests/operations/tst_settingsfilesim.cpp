// The settings windows against tkv500-sim: what Save writes of a channel
// the start-up read took from the simulator, and what Move and both Loads
// make the link write, checked in the simulator's request log.

#include "operations/channelsetfile.h"
#include "operations/subdispallsaveload.h"
#include "operations/subdispsaveload.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/maincontrols.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "link/bulkwrite.h"
#include "link/startupread.h"
#include "support/quotedmessages.h"
#include "support/simlinkfixture.h"

#include <QComboBox>
#include <QtTest>

#include <memory>

namespace {

// The cast to quint16 gives a negative value its two's complement form in four digits, the form
// the request log holds: -125 becomes FF83, 35 becomes 0023.
QString hex4(qint16 v)
{
    return QStringLiteral("%1").arg(quint16(v), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// One simulator process serves the whole run, while init resets the shared data model and reads
// the channels again before each test. A test may therefore change d.Para freely.
class TestSettingsFileSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void saveWritesTheSimulatorsValues();
    void saveChangeLoadRoundTrip();
    void moveWritesTheSourcesValues();
    void allChannelsLoadWritesTheAnsweringChannels();

private:
    // The write requests of the log since it was last cleared, as
    // "channel code data".
    QStringList writes();
    // "channel code data" of the settings write of ch with values.
    static QStringList loadsetWrites(int ch, const qint16 *para);
    SubDisp_SaveLoad *channelWindow(int left, int right = 0);

    QTemporaryDir m_dir;
    SimLinkFixture m_fx;
    MainControls m_controls;
    // Texts of the message boxes in the order they appeared; tests compare the whole list, so an
    // unexpected extra box fails them too.
    QStringList m_messages;
    // Paths handed to file dialogs, first in first out. A test queues a path before the click that
    // opens the dialog; with the list empty the dialog gets an empty name.
    QStringList m_files;
};

void TestSettingsFileSim::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    // Channels 0 to 2 answer, 3 does not; channel 2's output is off.
    QVERIFY(m_fx.start(R"({"defaults": false, "channels": [
        {"channel": 0, "inputType": 0, "option": "000E", "items": {"0001": 250, "0004": 35, "000B": -20}},
        {"channel": 1, "inputType": 30, "option": "0006",
         "items": {"0018": 1500, "0019": -500, "001A": 1, "0001": -125, "1110": 1000, "1111": 90}},
        {"channel": 2, "inputType": 0, "option": "0000", "items": {"0037": 1}},
        {"channel": 3, "answer": false}]})", QStringLiteral("19200")));
    // The start-up read asks 77 silent addresses.
    m_fx.com.TimeOut = 50;
}

void TestSettingsFileSim::cleanupTestCase()
{
    m_fx.stop();
}

// The order matters: the model is reset and the item codes filled before Setdata_read, which
// brings the simulator's values into d.Para.
void TestSettingsFileSim::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store.ini")));
    Program::setFolder(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("Setdata"));
    shared().HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    // Channel 3 is left out because the scenario makes it silent.
    for (int ch = 0; ch < 3; ++ch)
        QVERIFY(m_fx.sim.command(QStringLiteral("clear %1").arg(ch)));
    Setdata_read(m_fx.link);
    shared().ReqState = ReqPoll;
    m_controls.loadSubDispSaveLoad = [this] { SubDisp_SaveLoad::load(m_controls, m_fx.view); };
    m_messages.clear();
    m_files.clear();
    // A box that offers Yes is answered Yes, so confirmations are accepted and the action goes on;
    // other boxes get OK.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m.text;
        return m.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Prompt::answerFiles([this](const Prompt::File &) { return m_files.isEmpty() ? QString() : m_files.takeFirst(); });
    // Comes last, since the start-up read has just put its own requests in the log.
    m_fx.sim.clearRequests();
}

// Both answer functions capture this, so they are taken out again after each test. Deleting a
// window that was never opened is a null delete and does nothing.
void TestSettingsFileSim::cleanup()
{
    delete SubDisp_SaveLoad::existing();
    delete SubDisp_AllSaveLoad::existing();
    Prompt::answerMessages(nullptr);
    Prompt::answerFiles(nullptr);
}

// Keeps the requests with command P and then empties the log, polls included, so each call covers
// the time since the previous one. An entry reads like "1 0001 FF83".
QStringList TestSettingsFileSim::writes()
{
    QStringList list;
    for (const QJsonObject &o : m_fx.sim.requests()) {
        if (o.value("command").toString() == QLatin1String("P"))
            list << QStringLiteral("%1 %2 %3")
                            .arg(o.value("channel").toInt())
                            .arg(o.value("code").toString(), o.value("data").toString());
    }
    m_fx.sim.clearRequests();
    return list;
}

// The list follows the order of LoadsetItems, and the tests compare lists, so the order of the
// writes is checked as well as their values. For channel 1 with a set value of -125 one entry is
// "1 0001 FF83".
QStringList TestSettingsFileSim::loadsetWrites(int ch, const qint16 *para)
{
    QStringList list;
    for (const int item : LoadsetItems())
        list << QStringLiteral("%1 %2 %3").arg(ch).arg(ItemTable::code(item), hex4(para[item]));
    return list;
}

// Opens the window by its menu handler and picks the channels by combo box index, which equals the
// channel number. Left is the channel saved, loaded or moved from; right matters to Move, as its
// target.
SubDisp_SaveLoad *TestSettingsFileSim::channelWindow(int left, int right)
{
    SubDisp_SaveLoad::mnuSave_CH_Click(m_controls, m_fx.view);
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::existing();
    w->SaveLoad_CHname(0)->setCurrentIndex(left);
    w->SaveLoad_CHname(1)->setCurrentIndex(right);
    return w;
}

// Compares the saved file byte for byte with a stored one, so a change to channel 1 in the
// scenario needs a matching change in channel.dat. Saving must not write to the controller.
void TestSettingsFileSim::saveWritesTheSimulatorsValues()
{
    const QString path = m_dir.filePath(QStringLiteral("Setdata/ch.dat"));
    m_files << path;
    channelWindow(1)->Command1_Click(2);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QFile expected(QStringLiteral(TKV500_SOURCE_DIR "/tests/operations/data/channel.dat"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), expected.readAll());
    QVERIFY(writes().isEmpty());
}

void TestSettingsFileSim::saveChangeLoadRoundTrip()
{
    DataModel &d = shared();
    const QString path = m_dir.filePath(QStringLiteral("Setdata/round.dat"));
    m_files << path;
    SubDisp_SaveLoad *w = channelWindow(1);
    w->Command1_Click(2);
    // Taken before the controller's values change, as the reference for the end of the round trip.
    const QList<qint16> saved = ChannelSetFile::values(1);

    // The controller's values change (at its keys, say) and are read again.
    QVERIFY(m_fx.sim.command(QStringLiteral("set 1 0001 0064")));
    // The data is hexadecimal, as on the line: 0064 in the command above is the 100 checked in
    // Para below.
    QVERIFY(m_fx.sim.command(QStringLiteral("set 1 0004 0050")));
    QVERIFY(m_fx.sim.command(QStringLiteral("set 1 1111 0005")));
    // postReread asks for the read, and the timer tick, called by hand here, carries it out.
    postReread(1);
    m_fx.link.Timer4_Timer();
    QCOMPARE(d.Para[1][ItemSV], qint16(100));
    // Called to empty the log, so that the list compared after the load starts with the load.
    writes();

    m_files << path;
    w->Command1_Click(3);
    QCOMPARE(m_messages, QStringList{ quotedEnglish(509) });
    // The status text stands from the click until the tick that sends the writes, so it is checked
    // on both sides of that tick.
    QCOMPARE(m_fx.view.status[4], quotedEnglish(453));
    m_fx.link.Timer4_Timer();
    QCOMPARE(writes(), loadsetWrites(1, d.Para[1]));
    QVERIFY(m_fx.view.status[4].isEmpty());

    // What the controller now holds is what was saved.
    postReread(1);
    m_fx.link.Timer4_Timer();
    // The values compared here come from a fresh read of the controller, not from what Load put in
    // Para. The set value has gone from -125 to 100 and back.
    QCOMPARE(ChannelSetFile::values(1), saved);
    QCOMPARE(d.Para[1][ItemSV], qint16(-125));
}

void TestSettingsFileSim::moveWritesTheSourcesValues()
{
    DataModel &d = shared();
    // Source and target must differ in the output switch, or a switch copied by mistake would not
    // show at the end.
    QCOMPARE(d.Para[2][ItemOutOff], qint16(1));
    QCOMPARE(d.Para[0][ItemOutOff], qint16(0));
    qint16 source[ItemCount];
    std::copy(d.Para[0], d.Para[0] + ItemCount, source);

    // A target in auto-tuning is refused, and nothing is written.
    d.ChStatus[2] |= StATRun;
    SubDisp_SaveLoad *w = channelWindow(0, 2);
    w->Command1_Click(0);
    QCOMPARE(m_messages, QStringList{ quotedEnglish(503) });
    m_fx.link.Timer4_Timer();
    QVERIFY(writes().isEmpty());

    // Takes away the tuning bit alone; the other status bits from the start-up read stay.
    d.ChStatus[2] &= ~StATRun;
    w->Command1_Click(0);
    m_fx.link.Timer4_Timer();
    QCOMPARE(writes(), loadsetWrites(2, source));
    // The target keeps its own output switch, in Para as on the controller.
    QCOMPARE(d.Para[2][ItemOutOff], qint16(1));
    // Reads the target back, so the last two checks see the controller's values and not the copy
    // Move made.
    postReread(2);
    m_fx.link.Timer4_Timer();
    QCOMPARE(d.Para[2][ItemOutOff], qint16(1));
    QCOMPARE(d.Para[2][ItemSV], source[ItemSV]);
}

void TestSettingsFileSim::allChannelsLoadWritesTheAnsweringChannels()
{
    DataModel &d = shared();
    const QString path = m_dir.filePath(QStringLiteral("Setdata/all.dat"));
    m_files << path;
    SubDisp_AllSaveLoad *w = SubDisp_AllSaveLoad::instance(m_controls, m_fx.view);
    w->Command1_Click(0);
    qint16 saved[3][ItemCount];
    for (int ch = 0; ch < 3; ++ch)
        std::copy(d.Para[ch], d.Para[ch] + ItemCount, saved[ch]);
    // Overwrites the set values of all channels, so that a load that did nothing could not pass.
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.Para[ch][ItemSV] = 1;

    m_files << path;
    // The writes go out on the timer's ticks, so it has to run during the click. The load is
    // complete when the click returns, and the timer can stop before the checks.
    m_fx.link.Timer4().start();
    w->Command1_Click(1);
    m_fx.link.Timer4().stop();
    QCOMPARE(m_messages, QStringList{ quotedEnglish(534) });
    QStringList expected;
    for (int ch = 0; ch < 3; ++ch)
        expected << loadsetWrites(ch, saved[ch]);
    QStringList written = writes();
    // The pump polled between the writes; only the writes are compared.
    QCOMPARE(written, expected);
    // Channel 3 was saved with 0 and set to 1 above. Load puts the 0 back in Para although the
    // channel, being silent, gets no write.
    QCOMPARE(d.Para[3][ItemSV], qint16(0));
    QVERIFY(!w->isLoading());
}

QTEST_MAIN(TestSettingsFileSim)
#include "tst_settingsfilesim.moc"
