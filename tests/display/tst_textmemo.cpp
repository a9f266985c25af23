// The texts the refresh keeps between polls: a kept text is handed on only
// while every number it is made of is unchanged, and a label skips only the
// very text it was given last.

#include "display/labeltext.h"
#include "display/textmemo.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/numbertexts.h"
#include "frame/restext.h"
#include "frame/valuetexts.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QtTest>

class TestTextMemo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void equalKeysGiveEqualTexts();
    void memoFollowsEveryNumber_data();
    void memoFollowsEveryNumber();
    void memoFollowsDecimalSeparator();
    void labelTextWritesFirstTextAlways();
};

void TestTextMemo::init()
{
    resetShared();
    setResTextLanguage(ResLanguage::English);
    QLocale::setDefault(QLocale::c());
    decimalSeparator();
}

void TestTextMemo::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// Every channel filled from two values of each number DispData reads, so
// that many channels share keys: wherever two keys are equal, so are the
// texts, for every item that has a key.
void TestTextMemo::equalKeysGiveEqualTexts()
{
    QRandomGenerator random(500);
    const auto pick = [&random](std::initializer_list<int> values) {
        return qint16(*(values.begin() + random.bounded(int(values.size()))));
    };
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        for (int item = 0; item < ItemCount; ++item)
            d.Para[ch][item] = pick({ -15, 999 });
        d.Para[ch][ItemInputType] = pick({ 1, 33 });
        d.Para[ch][ItemDecPoint] = pick({ 2, 7 });
        d.PvRaw[ch] = pick({ -15, 999 });
        d.Mv1Raw[ch] = pick({ -15, 999 });
        d.Mv2Raw[ch] = pick({ -15, 999 });
        d.ChStatus[ch] = pick({ StAlarm1, StProgMode | StProgRun });
        d.ProStep[ch] = pick({ -15, 999 });
        d.ProTime[ch] = pick({ -15, 999 });
        d.ChOption[ch] = pick({ OptAlarm1, OptCool | OptAlarm2 });
        d.ChOutType[ch] = pick({ 0, OutTypeNoCycle });
    }
    int pairs = 0;
    for (int item = 0; item < ItemCount; ++item) {
        DispKey keys[ChannelCount];
        QString texts[ChannelCount];
        bool keyed[ChannelCount];
        for (int ch = 0; ch < ChannelCount; ++ch) {
            keyed[ch] = DispDataKey(item, ch, &keys[ch]);
            texts[ch] = DispData(item, ch);
        }
        for (int a = 0; a < ChannelCount; ++a) {
            for (int b = a + 1; b < ChannelCount; ++b) {
                if (!keyed[a] || !keyed[b] || keys[a] != keys[b])
                    continue;
                ++pairs;
                QVERIFY2(texts[a] == texts[b], qPrintable(QStringLiteral("item %1, channels %2 and %3: %4 / %5")
                                                              .arg(item).arg(a).arg(b).arg(texts[a], texts[b])));
            }
        }
    }
    QVERIFY(pairs > 1000);   // the fill gives the comparison something to hold to
}

void TestTextMemo::memoFollowsEveryNumber_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("PV") << int(ItemPV) << 0 << "123.4" << "-0.5";
    QTest::newRow("input type") << int(ItemPV) << 1 << "123.4" << "1234";
    QTest::newRow("decimal point of a DC input") << int(ItemPV) << 2 << "12.34" << "1.234";
    QTest::newRow("cooling option") << int(ItemCoolP) << 3 << "0" << "2.5";
    QTest::newRow("no proportional cycle") << int(ItemCycle) << 4 << "20" << "0";
}

void TestTextMemo::memoFollowsEveryNumber()
{
    QFETCH(int, item);
    QFETCH(int, change);
    DataModel &d = shared();
    d.Para[5][ItemInputType] = change == 2 ? 30 : 1;
    d.Para[5][ItemDecPoint] = 2;
    d.PvRaw[5] = 1234;
    d.Para[5][ItemCoolP] = 25;
    d.Para[5][ItemCycle] = 20;
    TextMemo memo;
    QTEST(memo.dispData(item, 5), "before");
    switch (change) {
    case 0: d.PvRaw[5] = -5; break;
    case 1: d.Para[5][ItemInputType] = 0; break;
    case 2: d.Para[5][ItemDecPoint] = 3; break;
    case 3: d.ChOption[5] = OptCool; break;
    case 4: d.ChOutType[5] = OutTypeNoCycle; break;
    }
    QTEST(memo.dispData(item, 5), "after");
}

void TestTextMemo::memoFollowsDecimalSeparator()
{
    shared().Para[0][ItemInputType] = 1;
    shared().PvRaw[0] = 1234;
    TextMemo memo;
    QCOMPARE(memo.dispData(ItemPV, 0), QStringLiteral("123.4"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    decimalSeparator();   // the refresh asks once before each pass
    QCOMPARE(memo.dispData(ItemPV, 0), QStringLiteral("123,4"));
}

// A label shows its own text until the first write, even when that write
// is the empty text.
void TestTextMemo::labelTextWritesFirstTextAlways()
{
    QLabel label(QStringLiteral("xxxxx"));
    LabelText text(&label);
    text.set(QString());
    QCOMPARE(label.text(), QString());
    const QString value = QStringLiteral("12.5");
    text.set(value);
    QCOMPARE(label.text(), value);
    text.set(QStringLiteral("13"));
    QCOMPARE(label.text(), QStringLiteral("13"));
}

QTEST_MAIN(TestTextMemo)
#include "tst_textmemo.moc"
