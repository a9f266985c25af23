// The all-channels page's Transmit and Load end to end against tkv500-sim:
// who receives which writes, in which mode and order, checked in the
// simulator's request log.

#include "display/allchannelspage.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "link/bulkwrite.h"
#include "link/lineframe.h"
#include "operations/allchannelscommands.h"
#include "support/simlinkfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Channel 1 has a cooling output, channel 2 none; channel 3 does not answer.
const char *const Scenario = R"({"channels": [
    {"channel": 1, "inputType": 0, "option": 2},
    {"channel": 2, "inputType": 0, "option": 0},
    {"channel": 3, "answer": false}]})";

} // namespace

class TestAllChannelsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void transmitSendsEachAnsweringChannelInModeFour();
    void loadRewritesTheAnsweringChannelsInOrder();

private:
    // The writes logged since the last call: "ch mode code data".
    QStringList newWrites();
    // Uses Para as it is at the call, so call it after the command has made its copies.
    QString expectedWrite(int ch, int mode, int item) const;

    QTemporaryDir m_dir;
    SimLinkFixture m_fx;
    std::unique_ptr<AllChannelsPage> m_page;
    std::unique_ptr<AllChannelsCommands> m_commands;
    QString m_chosen;
};

void TestAllChannelsSim::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    QVERIFY(m_fx.start(QString::fromLatin1(Scenario)));
    m_fx.stopPolling();
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store.ini")));
    Program::setFolder(m_dir.path());
    QDir(m_dir.path()).mkdir(QStringLiteral("Setdata"));
    Prompt::answerMessages([](const Prompt::Message &m) {
        return m.buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Prompt::answerFiles([this](const Prompt::File &) { return m_chosen; });
    Prompt::hearBeeps([] {});

    m_page = std::make_unique<AllChannelsPage>();
    m_commands = std::make_unique<AllChannelsCommands>(m_page.get(), m_fx.view, nullptr);
}

void TestAllChannelsSim::cleanupTestCase()
{
    m_commands.reset();
    m_page.reset();
    m_fx.stop();
    Prompt::answerMessages(nullptr);
    Prompt::answerFiles(nullptr);
    Prompt::hearBeeps(nullptr);
}

void TestAllChannelsSim::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    DataModel &d = shared();
    d.HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = ch == 1 || ch == 2 ? 0 : 1;
    d.ChOption[1] = OptCool;
    // Para holds what the controllers hold, so that no write is refused.
    for (int ch : { 1, 2 }) {
        postReread(ch);
        m_fx.serve();
    }
    QCOMPARE(d.ReqState, qint16(ReqPoll));
    m_fx.sim.clearRequests();
}

QStringList TestAllChannelsSim::newWrites()
{
    QStringList writes;
    for (const QJsonObject &o : m_fx.sim.requests()) {
        if (o.value("command").toString() == QLatin1String("P"))
            writes << QStringLiteral("%1 %2 %3 %4")
                          .arg(o.value("channel").toInt())
                          .arg(o.value("mode").toInt())
                          .arg(o.value("code").toString(), o.value("data").toString());
    }
    m_fx.sim.clearRequests();
    return writes;
}

// Formats a write the way newWrites does. For channel 1, mode 4 and a set value of 250 it gives "1
// 4 0001 00FA", since 250 is 00FA in four hex digits.
QString TestAllChannelsSim::expectedWrite(int ch, int mode, int item) const
{
    return QStringLiteral("%1 %2 %3 %4")
            .arg(ch)
            .arg(mode)
            .arg(shared().ItemCode[item], QString::fromLatin1(LineFrame::hex4(shared().Para[ch][item])));
}

void TestAllChannelsSim::transmitSendsEachAnsweringChannelInModeFour()
{
    DataModel &d = shared();
    const qint16 ownCoolP = d.Para[2][ItemCoolP];
    d.AllPara[ItemSV] = 250;
    d.AllPara[ItemCoolP] = 35;
    m_page->optionCheck(ItemSV - 10)->setChecked(true);
    m_page->optionCheck(ItemCoolP - 10)->setChecked(true);

    m_fx.link.Timer4().start();
    m_page->command2(2)->click();
    QTRY_COMPARE_WITH_TIMEOUT(d.ReqState, qint16(ReqPoll), 120000);
    m_fx.link.Timer4().stop();

    // The cooling channel takes both items, the plain one the set value
    // only; each is sent its 30 items in mode 4, channel after channel.
    QCOMPARE(d.Para[1][ItemSV], qint16(250));
    QCOMPARE(d.Para[1][ItemCoolP], qint16(35));
    QCOMPARE(d.Para[2][ItemSV], qint16(250));
    QCOMPARE(d.Para[2][ItemCoolP], ownCoolP);
    QStringList expected;
    for (int ch : { 1, 2 }) {
        for (int item : SendsetItems())
            expected << expectedWrite(ch, 4, item);
    }
    const QStringList writes = newWrites();
    QCOMPARE(writes, expected);
    QVERIFY(writes.contains(QStringLiteral("1 4 0001 00FA")));
    QVERIFY(writes.contains(QStringLiteral("2 4 0001 00FA")));
}

void TestAllChannelsSim::loadRewritesTheAnsweringChannelsInOrder()
{
    DataModel &d = shared();
    d.AllPara[ItemSV] = 321;
    m_chosen = m_dir.filePath(QStringLiteral("Setdata/page.dat"));
    m_page->command2(0)->click();
    d.AllPara[ItemSV] = 0;

    m_fx.link.Timer4().start();
    m_page->command2(1)->click();
    QTRY_COMPARE_WITH_TIMEOUT(d.ReqState, qint16(ReqPoll), 120000);
    m_fx.link.Timer4().stop();

    // The page set changed; the channels are written their own settings
    // again, 49 items each, one channel after the other; nothing goes to a
    // channel that does not answer.
    QCOMPARE(d.AllPara[ItemSV], qint16(321));
    QStringList expected;
    for (int ch : { 1, 2 }) {
        for (int item : LoadsetItems())
            expected << expectedWrite(ch, 3, item);
    }
    QCOMPARE(LoadsetItems().size(), 49);
    QCOMPARE(newWrites(), expected);
}

QTEST_MAIN(TestAllChannelsSim)
#include "tst_allchannelssim.moc"
