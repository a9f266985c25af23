// The start-up read and the polling cycle on a real line: the serial
// communication control against tkv500-sim, checked by the simulator's
// request log.

#include "link/pollcycle.h"
#include "link/startupread.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/simlinkfixture.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Holds one long test: the start-up read and 27 polls run on one line, and then the complete
// request log is compared with a list built from the expected rules.
class TestStartupPollSim : public QObject
{
    Q_OBJECT
private slots:
    void startupAndPollOrder();
};

void TestStartupPollSim::startupAndPollOrder()
{
    setResTextLanguage(ResLanguage::English);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    resetShared();
    ItemTable::fillItemCodes();
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));
    shared().HistFile = dir.filePath(QStringLiteral("history.txt"));

    // Channels 0, 1 and 5 answer: 1 runs in program mode, 5 has a cooling output.
    SimLinkFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"defaults": false, "channels": [
                   {"channel": 0, "option": "0000"},
                   {"channel": 1, "option": "0000", "programMode": true},
                   {"channel": 5, "option": "0002"}]})"), QStringLiteral("19200")));
    fx.com.TimeOut = 50;   // 77 silent addresses wait for it once each

    Setdata_read(fx.link);
    const int polls = 8 * 3 + 3;
    for (int i = 0; i < polls; ++i)
        Poll_next(fx.link);
    fx.stop();

    const DataModel &d = shared();
    QCOMPARE(d.ChOption[5], qint16(OptCool));
    QVERIFY(d.ChStatus[1] & StProgMode);
    QCOMPARE(d.HistRow, qint16(1));   // nothing refused: the simulator knows every code read

    // Start-up: the 80 identifications, each answering channel followed by
    // its two words and 56 settings; then the polls.
    QStringList expected;
    const QList<int> settings = [] {
        QList<int> items;
        for (int n = 0; n < ItemCount; ++n) {
            const bool skipped = n == 1 || n == 2 || (n >= 4 && n <= 9) || (n >= 20 && n <= 22) || n == 24
                                 || n == 25 || (n >= 35 && n <= 37) || (n >= 46 && n <= 49) || n == 55;
            if (!skipped)
                items << n;
        }
        return items;
    }();
    QCOMPARE(settings.size(), 56);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        expected << QStringLiteral("%1 1 0000").arg(ch);
        if (ch != 0 && ch != 1 && ch != 5)
            continue;
        expected << QStringLiteral("%1 3 00A2").arg(ch) << QStringLiteral("%1 3 00A1").arg(ch);
        for (int n : settings)
            expected << QStringLiteral("%1 3 %2").arg(ch).arg(ItemTable::code(n));
    }
    QCOMPARE(expected.size(), 80 + 3 * 58);

    // Polls: each kind over 0, 1, 5; channel 1 in program mode from its
    // first status read on, channel 5 reads its cooling output.
    const int step = d.ProStep[1];
    const QString stepSv = step >= 1 && step <= 9 ? ItemTable::code(ItemStepSV(step)) : QStringLiteral("0080");
    const QList<QStringList> kinds{
        { "0080", "0080", "0080" }, { "0085", "0085", "0085" }, { "0003", "0003", "0003" },
        { "0081", "0081", "0081" }, { "0080", "0080", "0082" }, { "0085", "0086", "0085" },
        { "0001", stepSv, "0001" }, { "0085", "0084", "0085" }, { "0080", "0080", "0080" },
    };
    const int channels[] = { 0, 1, 5 };
    for (int i = 0; i < polls; ++i)
        expected << QStringLiteral("%1 3 %2").arg(channels[i % 3]).arg(kinds[i / 3][i % 3]);

    QStringList actual;
    for (const QJsonObject &o : fx.sim.requests()) {
        QCOMPARE(o.value("command").toString(), QStringLiteral(" "));
        QCOMPARE(o.value("data").toString(), QString());
        actual << QStringLiteral("%1 %2 %3")
                      .arg(o.value("channel").toInt())
                      .arg(o.value("mode").toInt())
                      .arg(o.value("code").toString());
    }
    QCOMPARE(actual, expected);
}

QTEST_MAIN(TestStartupPollSim)
#include "tst_startuppollsim.moc"
