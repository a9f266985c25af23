/*
 * Checks the fixed table that links item numbers to four-character codes and to name messages. The
 * code table is tested twice: item by item through ItemTable::code, and as a whole after
 * fillItemCodes has copied it to the shared data. The name tests tie item numbers to message
 * numbers, including the items that have no name, and the step tests cover the paired item numbers
 * of the steps.
 */
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"

#include <QtTest>

class TestItemTable : public QObject
{
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void fillsEveryItem();
    void settingsItemNames();
    void stepItems();
    void outsideCodes();
};

void TestItemTable::codes_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("code");
    // The item table as the controllers define it; "" = no code.
    const char *const expected[ItemCount] = {
        "0080", "0081", "0082", "0083", "0085", "0086", "00A0", "00A1", "00A2", "00A3", // 0-9
        "0001", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "000B", "000C", // 10-19
        "",     "",     "",     "0012", "",     "",     "0015", "0016", "0018", "0019", // 20-29
        "001A", "001B", "001C", "001D", "001E", "",     "",     "",     "0022", "0023", // 30-39
        "0024", "0025", "0026", "0029", "002A", "0037", "",     "",     "",     "",     // 40-49
        "0042", "0044", "0045", "0047", "0048", "",     "000A", "006F", "0084", "1110", // 50-59
        "1111", "1120", "1121", "1130", "1131", "1140", "1141", "1150", "1151", "1160", // 60-69
        "1161", "1170", "1171", "1180", "1181", "1190", "1191",                         // 70-76
    };
    // The position in the array is the item number, so an entry added or dropped in the middle
    // would shift all the later ones.
    for (int item = 0; item < ItemCount; ++item)
        QTest::addRow("item %d", item) << item << QString::fromLatin1(expected[item]);
}

void TestItemTable::codes()
{
    QFETCH(int, item);
    QFETCH(QString, code);
    QCOMPARE(ItemTable::code(item), code);
}

void TestItemTable::fillsEveryItem()
{
    resetShared();
    ItemTable::fillItemCodes();
    const DataModel &d = shared();
    // A set drops duplicates, so its size proves the codes differ: 77 items less the 13 empty ones
    // leave 64.
    QSet<QString> codes;
    QList<int> empty;
    for (int item = 0; item < ItemCount; ++item) {
        if (d.ItemCode[item].isEmpty()) {
            empty.append(item);
            continue;
        }
        QCOMPARE(d.ItemCode[item].size(), 4);
        codes.insert(d.ItemCode[item]);
    }
    QCOMPARE(codes.size(), 64);   // 64 distinct codes
    QCOMPARE(empty, (QList<int>{ 20, 21, 22, 24, 25, 35, 36, 37, 46, 47, 48, 49, 55 }));
    QCOMPARE(d.ItemCode[60], QStringLiteral("1111"));
    QCOMPARE(d.ItemCode[75], QStringLiteral("1190"));
    // These two codes are used outside the table; if an item had one of them, the two uses could
    // not be told apart by code.
    QVERIFY(!codes.contains(CodeIdentify) && !codes.contains(CodeRereadPrepare));
    // An item number below 0 or past the end gives an empty code, the same answer as an item
    // without a code.
    QCOMPARE(ItemTable::code(-1), QString());
    QCOMPARE(ItemTable::code(ItemCount), QString());
}

void TestItemTable::settingsItemNames()
{
    // The 32 settings items carry messages 101 to 132 in item order, so that
    // the item list (message 101 + position) and the item numbers agree.
    const QList<int> items = { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 26, 27, 28, 29, 30,
                               31, 32, 33, 34, 38, 39, 40, 41, 42, 43, 44, 50, 51, 52, 53, 54 };
    // The message follows the position in the list, not the item number: item 19 is at position 9
    // and has message 110, and item 23 comes next with 111.
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(ItemTable::nameMessage(items.at(i)), 101 + i);
    QCOMPARE(ItemTable::nameMessage(ItemOutOff), 313);
    // 0 means that the item has no name message. It is returned for known items without a name,
    // for the unused number 20, and for -1 and 77, which lie just outside the table.
    for (int item : std::initializer_list<int>{ ItemPV, ItemStatus, ItemUnit, Item000A, Item006F, ItemProTime, 20, -1, 77 })
        QCOMPARE(ItemTable::nameMessage(item), 0);

    setResTextLanguage(ResLanguage::English);
    QCOMPARE(ItemTable::name(ItemLock), QStringLiteral("Setting value lock designation"));
    QCOMPARE(ItemTable::name(ItemPV), QString());
    setResTextLanguage(ResLanguage::Japanese);
    QCOMPARE(ItemTable::name(ItemSV), ResText(101, ResLanguage::Japanese));
    // There is no cleanup function here, so the language is put back by hand.
    setResTextLanguage(ResLanguage::System);
}

void TestItemTable::stepItems()
{
    // Set value and time alternate from item 59 on: step k has its set value at 57 + 2k and its
    // time at 58 + 2k, so step 9 gives 75 and 76, the last items of the table.
    QCOMPARE(ItemStepSV(1), 59);
    QCOMPARE(ItemStepTime(1), 60);
    QCOMPARE(ItemStepSV(9), 75);
    QCOMPARE(ItemStepTime(9), 76);
    for (int k = 1; k <= StepCount; ++k) {
        // Both items of a step share one message, 568 for step 1.
        QCOMPARE(ItemTable::nameMessage(ItemStepSV(k)), 567 + k);
        QCOMPARE(ItemTable::nameMessage(ItemStepTime(k)), 567 + k);
    }
}

void TestItemTable::outsideCodes()
{
    QCOMPARE(QString(CodeIdentify), QStringLiteral("0000"));
    QCOMPARE(QString(CodeRereadPrepare), QStringLiteral("0070"));
}

QTEST_APPLESS_MAIN(TestItemTable)
#include "tst_itemtable.moc"
