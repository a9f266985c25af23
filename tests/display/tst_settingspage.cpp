/*
 * Drives the settings page through its item list, group options and buttons, and compares the
 * labels, lamps and frames that result with the shared data model. Before a test, the model is
 * reset, filled with plain channels and a new page is built on an emptied settings file. A typical
 * test then alters a few model values, picks an item and a group of 20 channels, refreshes, and
 * reads the controls back by object name. The page shows one of three frame sets: 0 for numeric
 * values, 1 for coded choices, 2 for the output and auto-tuning switches. One test goes through
 * the real start-up and main window instead, and the last saves pictures without judging their
 * content.
 */
#include "display/settingspage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "app/maindisp.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "app/startup.h"
#include "frame/valuetexts.h"
#include "support/framefixture.h"

#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// List positions of the items used below.
constexpr int PosSetValue = 0;
// Positions are not item numbers, and the distance between the two varies: position 9 is item 19,
// but position 10 is item 23 and position 27 is item 50.
constexpr int PosAutoTuning = 1;
constexpr int PosCoolP = 3;
constexpr int PosCycle = 6;
constexpr int PosAlarm1 = 8;
constexpr int PosAlarm2 = 9;
constexpr int PosDecPoint = 15;
constexpr int PosA1Type = 21;
constexpr int PosA1Hys = 23;
constexpr int PosAlarmHold = 27;

// Takes a colour with red in the lowest byte, the reverse of QRgb. 0x00FFFF has red FF, green FF
// and blue 00, so it becomes yellow; 0x00C000 is green in either order.
QRgb bgr(unsigned v)
{
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A controller on channel ch: a DC input with one decimal in fixed-value
// control, with both alarms, a cooling output and PID control.
void presentChannel(int ch)
{
    // Writes only the fields listed here, so anything else in the channel keeps its value. Called
    // again on a channel that a test has altered, it brings back a connected channel whose alarm
    // and set values can be changed.
    DataModel &d = shared();
    d.ChUsed[ch] = 1;
    d.ChStatus[ch] = 0;
    d.ChOption[ch] = OptCool | OptAlarm1 | OptAlarm2;
    d.ChOutType[ch] = 0;
    d.Para[ch][ItemInputType] = 30;
    d.Para[ch][ItemDecPoint] = 1;
    d.Para[ch][ItemAT] = 0;
    d.Para[ch][ItemP] = 30;
    d.Para[ch][ItemA1Type] = 1;
    d.Para[ch][ItemA2Type] = 2;
    // The channel number is part of the value, so a row that reads the wrong channel shows a
    // different number: channel 60 holds 1060 here, channel 0 holds 1000.
    d.Para[ch][ItemSV] = qint16(1000 + ch);
    d.Para[ch][ItemA1] = qint16(50 + ch);
}

} // namespace

// QtTest runs the private slots in the order declared. A slot named with _data fills the table for
// the slot of the same name, which then runs once for each row of it.
class TestSettingsPage : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls these two by name around each test function, and around each data row of a
    // table-driven one, so no row sees the page or the model values left by the row before.
    void init();
    void cleanup();

    void startsWithoutGroup();
    void rowRules_data();
    void rowRules();
    void switches_data();
    void switches();
    void programModeSetValue();
    void groupNames();
    void selectCommand_data();
    void selectCommand();
    void listFollowsItemTable();
    void nothingSelectedKeepsItem();
    void buttonsReportTheirRow_data();
    void buttonsReportTheirRow();
    void layoutInTwips();
    void startUpChoosesFirstGroup();
    void screenshot();

private:
    // Controls carry the object name "name_index", for example Setdata_Para_13. The type is part
    // of the search, so asking for a QLabel where the control is a QPushButton finds nothing.
    template <typename T = QLabel>
    T *child(const char *name, int i) const
    {
        T *w = m_page->findChild<T *>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
        // qFatal ends the whole test program, not just the running test. It spares the callers a
        // null check.
        if (!w)
            qFatal("no control %s_%d", name, i);
        return w;
    }
    // A lamp is a label whose colour is the Window role of its palette. The colour can be read
    // while the lamp is hidden, which the switches test relies on.
    QRgb lamp(const char *name, int i) const
    {
        return child(name, i)->palette().color(QPalette::Window).rgb();
    }
    // Picks the item first, then the group, as a user would. The explicit refresh at the end is
    // needed because Qt reports a change only when there is one: if the item and group are already
    // chosen, neither handler runs and values just written to the model would not be drawn. With
    // group 2 chosen, groupBase(0) gives 40, the number of the group's first channel.
    void choose(int position, int group = 0)
    {
        m_page->selectCommand()->setCurrentIndex(position);
        m_page->option1(group)->setChecked(true);
        m_page->refreshGroup(m_page->groupBase(0));
    }

    // One directory serves the whole run; init deletes the file in it before each test. Declared
    // before the page, it is also destroyed after it.
    QTemporaryDir m_settings;
    std::unique_ptr<SettingsPage> m_page;
};

void TestSettingsPage::init()
{
    // The order counts. The reset comes before presentChannel, which sets only some fields, and
    // the language, locale and settings file are in place before the page is built, since its
    // captions are compared with English texts. Removing the file keeps channel names stored by
    // one test out of the next.
    resetShared();
    setResTextLanguage(ResLanguage::English);
    QLocale::setDefault(QLocale::c());
    SettingsStore::setFileName(m_settings.filePath(QStringLiteral("settings.ini")));
    QFile::remove(SettingsStore::fileName());
    for (int ch = 0; ch < ChannelCount; ++ch)
        presentChannel(ch);
    m_page = std::make_unique<SettingsPage>();
}

void TestSettingsPage::cleanup()
{
    // The page goes first, while the settings it was built with still hold. Resetting an empty
    // pointer does nothing, so a test may already have destroyed the page itself.
    m_page.reset();
    setResTextLanguage(ResLanguage::System);
    QLocale::setDefault(QLocale::system());
}

void TestSettingsPage::startsWithoutGroup()
{
    // The load handler chose the first item; start-up chooses the group.
    QCOMPARE(shared().ItemNo, qint16(ItemSV));
    // The list has 32 entries, so 31 is the last valid position.
    QCOMPARE(m_page->selectCommand()->count(), 32);
    QCOMPARE(m_page->selectCommand()->itemText(31), QStringLiteral("Anti-reset windup setting"));
    QCOMPARE(m_page->frameMain()->title(), QStringLiteral("Main setting value"));
    QCOMPARE(child<QPushButton>("Command_OUT", 19)->text(), QStringLiteral("Control OUT/OFF"));
    for (int k = 0; k < 4; ++k)
        QVERIFY(!m_page->groupOptionSet(k));
    // With no option set, groupBase hands back its argument. Once the first group is chosen, the
    // same call gives 0, which shows that the argument is only a fallback.
    QCOMPARE(m_page->groupBase(40), 40);
    QCOMPARE(child("label_setdata", 0)->text(), QStringLiteral("Name"));

    // Setting the option from the program runs its handler.
    m_page->option1(0)->setChecked(true);
    QVERIFY(m_page->groupOptionSet(0));
    QCOMPARE(m_page->groupBase(40), 0);
    QCOMPARE(child("label_setdata", 0)->text(), QStringLiteral("Ch01"));
    QCOMPARE(child("label_setdata", 19)->text(), QStringLiteral("Ch20"));
}

void TestSettingsPage::rowRules_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("alarm1");
    QTest::addColumn<int>("alarm2");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("outType");
    QTest::addColumn<int>("inputType");   // 30: the plain DC channel
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("used");
    QTest::addColumn<QString>("text");   // the explanatory text; empty: settable

    const int all = OptCool | OptAlarm1 | OptAlarm2;
    // The numbers follow the column order: position, both alarm types, option bits, output type,
    // input type, auto-tuning, connected. Swapping two of them still compiles, as they are all
    // int.
    auto row = [&](const char *name, int position, int a1, int a2, int option, int outType,
                   int inputType, int at, int used, const char *text) {
        QTest::newRow(name) << position << a1 << a2 << option << outType << inputType << at << used
                            << QString::fromUtf8(text);
    };
    row("alarm 1, no alarm action", PosAlarm1, 0, 2, all, 0, 0, 0, 1, "Unsettable:");
    row("alarm 1, pattern end output", PosAlarm1, 11, 2, all, 0, 0, 0, 1, "Unsettable: Pattern end output");
    row("alarm 1, high limit", PosAlarm1, 1, 2, all, 0, 0, 0, 1, "");
    row("alarm 1, process high", PosAlarm1, 3, 0, all, 0, 0, 0, 1, "");
    row("alarm 1, auto-tuning", PosAlarm1, 1, 2, all, 0, 0, 1, 1, "Unsettable: During auto-tuning");
    row("alarm 1, not connected", PosAlarm1, 1, 2, all, 0, 0, 0, 0, "Not connected");
    // Both reasons apply here, and the missing controller must win over auto-tuning.
    row("alarm 1, not connected, auto-tuning", PosAlarm1, 1, 2, all, 0, 0, 1, 0, "Not connected");
    row("alarm 1 hysteresis, pattern end", PosA1Hys, 11, 2, all, 0, 0, 0, 1, "Unsettable: Pattern end output");
    row("alarm 2, no alarm action", PosAlarm2, 1, 0, all, 0, 0, 0, 1, "Unsettable: No alarm 2 action");
    row("alarm 2, pattern end output", PosAlarm2, 1, 11, all, 0, 0, 0, 1, "Unsettable: Pattern end output");
    row("alarm 1 action without alarm 1", PosA1Type, 1, 2, OptCool | OptAlarm2, 0, 0, 0, 1, "Unsettable:");
    row("alarm 1 action with alarm 1", PosA1Type, 1, 2, OptAlarm1, 0, 0, 0, 1, "");
    // Types 0 and 11 both count as no alarm action for the hold item. It is unsettable only when
    // both alarms have one of these two, so all four combinations are listed; (0, 5) and (5, 11)
    // each leave one working alarm and stay settable.
    row("hold (0, 0)", PosAlarmHold, 0, 0, all, 0, 0, 0, 1, "Unsettable: No alarm action");
    row("hold (11, 11)", PosAlarmHold, 11, 11, all, 0, 0, 0, 1, "Unsettable: No alarm action");
    row("hold (0, 11)", PosAlarmHold, 0, 11, all, 0, 0, 0, 1, "Unsettable: No alarm action");
    row("hold (11, 0)", PosAlarmHold, 11, 0, all, 0, 0, 0, 1, "Unsettable: No alarm action");
    row("hold (0, 5)", PosAlarmHold, 0, 5, all, 0, 0, 0, 1, "");
    row("hold (5, 11)", PosAlarmHold, 5, 11, all, 0, 0, 0, 1, "");
    row("hold (1, 2)", PosAlarmHold, 1, 2, all, 0, 0, 0, 1, "");
    row("cooling band without cooling", PosCoolP, 1, 2, OptAlarm1 | OptAlarm2, 0, 0, 0, 1, "Unsettable:");
    row("cooling band with cooling", PosCoolP, 1, 2, all, 0, 0, 0, 1, "");
    // Two different output bits, 0x0010 and 0x0008, each mean a DC current output and block the
    // cycle item. The row with 0x0020 shows that a nonzero output type alone is not enough.
    row("cycle, DC current 0x0010", PosCycle, 1, 2, all, 0x0010, 0, 0, 1, "Unsettable: DC current output");
    row("cycle, DC current 0x0008", PosCycle, 1, 2, all, 0x0008, 0, 0, 1, "Unsettable: DC current output");
    row("cycle, output 0x0020", PosCycle, 1, 2, all, 0x0020, 0, 0, 1, "");
    // The limit lies between 29 and 30: 29 is refused and 30 accepted. The row with -1 checks that
    // a negative type counts as below the limit.
    row("decimal point, sensor 29", PosDecPoint, 1, 2, all, 0, 29, 0, 1, "Unsettable: Input is not correct.");
    row("decimal point, sensor -1", PosDecPoint, 1, 2, all, 0, -1, 0, 1, "Unsettable: Input is not correct.");
    row("decimal point, DC 30", PosDecPoint, 1, 2, all, 0, 30, 0, 1, "");
    row("set value, auto-tuning", PosSetValue, 1, 2, all, 0, 0, 1, 1, "Unsettable: During auto-tuning");
}

void TestSettingsPage::rowRules()
{
    QFETCH(int, position);
    QFETCH(int, alarm1);
    QFETCH(int, alarm2);
    QFETCH(int, option);
    QFETCH(int, outType);
    QFETCH(int, inputType);
    QFETCH(int, at);
    QFETCH(int, used);
    QFETCH(QString, text);

    // Row 3 of group "1 to 20" is channel 3; the other rows keep the plain
    // channel of presentChannel.
    constexpr int Row = 3;
    // The model is changed before choose, whose closing refresh draws the new values. Row and
    // channel number are the same here only because the first group starts at channel 0.
    DataModel &d = shared();
    d.Para[Row][ItemA1Type] = qint16(alarm1);
    d.Para[Row][ItemA2Type] = qint16(alarm2);
    d.ChOption[Row] = qint16(option);
    d.ChOutType[Row] = qint16(outType);
    d.Para[Row][ItemInputType] = qint16(inputType);
    d.Para[Row][ItemAT] = qint16(at);
    d.ChUsed[Row] = qint16(used);

    choose(position);
    const int item = shared().ItemNo;
    // Decides which frame set is expected, 1 for a coded item and 0 for a numeric one. Set 2 must
    // be hidden for all rows of this table, as none of them picks the auto-tuning position.
    const bool coded = SettingsPage::isCodedItem(item);
    QCOMPARE(m_page->frameMain()->title(), ResText(101 + position));
    // The page is never shown in this test, so isVisible would be false for all its controls.
    // isHidden tells whether a control was hidden explicitly, which is what the page decides.
    QVERIFY(!child<QGroupBox>("Frame_sub1", coded ? 1 : 0)->isHidden());
    QVERIFY(!child<QGroupBox>("Frame_sub2", coded ? 1 : 0)->isHidden());
    QVERIFY(child<QGroupBox>("Frame_sub1", coded ? 0 : 1)->isHidden());
    QVERIFY(child<QGroupBox>("Frame_sub1", 2)->isHidden());

    QCOMPARE(child("settin_inf", Row)->text(), text);
    if (coded) {
        // A coded item has one label for both uses: it holds the value when the row is settable
        // and the reason when it is not. A numeric item keeps its value in a label of its own.
        QCOMPARE(child("Select_comand", Row)->text(), text.isEmpty() ? DispData(item, Row) : text);
    } else {
        // The value stays shown beside the text, also without a controller.
        QCOMPARE(child("Setdata_Para", Row)->text(), DispData(item, Row));
        QVERIFY(!child("Setdata_Para", Row)->text().isEmpty());
        if (!text.isEmpty())
            QCOMPARE(child("Select_comand", Row)->text(), text);
    }
    // Both change buttons follow the same rule, whichever frame set is on view. Checking both
    // catches a button left behind in the hidden set.
    QCOMPARE(child<QPushButton>("Command_change", Row)->isHidden(), !text.isEmpty());
    QCOMPARE(child<QPushButton>("Command_change2", Row)->isHidden(), !text.isEmpty());

    // The neighbours are unaffected.
    QCOMPARE(child("settin_inf", Row + 1)->text(), QString());
    QVERIFY(!child<QPushButton>("Command_change", Row + 1)->isHidden());

    // A second refresh after the channel became settable shows the button again.
    presentChannel(Row);
    // Hiding must be undone by a refresh alone, without choosing the item or group again.
    m_page->refreshGroup(0);
    QCOMPARE(child("settin_inf", Row)->text(), QString());
    QVERIFY(!child<QPushButton>("Command_change", Row)->isHidden());
}

void TestSettingsPage::switches_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("used");
    QTest::addColumn<bool>("outShown");
    QTest::addColumn<unsigned>("outLamp");
    QTest::addColumn<bool>("atShown");
    QTest::addColumn<unsigned>("atLamp");

    // The lamp columns hold the expected colour even where the lamp is hidden. OUT is green while
    // the run bit is clear and white when it is set; AT is yellow during tuning and white
    // otherwise. In the program running row both bits are set, so the lamp is hidden and white.
    QTest::newRow("output on") << 0 << 30 << 0 << 1 << true << 0x00C000u << true << 0xFFFFFFu;
    QTest::newRow("output off") << StProgRun << 30 << 0 << 1 << true << 0xFFFFFFu << true << 0xFFFFFFu;
    QTest::newRow("program mode") << StProgMode << 30 << 0 << 1 << false << 0x00C000u << true << 0xFFFFFFu;
    QTest::newRow("program running") << (StProgMode | StProgRun) << 30 << 0 << 1
                                     << false << 0xFFFFFFu << true << 0xFFFFFFu;
    // A proportional band of 0 means ON/OFF control, which has nothing to tune, so the AT button
    // and lamp go while OUT stays.
    QTest::newRow("ON/OFF control") << 0 << 0 << 0 << 1 << true << 0x00C000u << false << 0xFFFFFFu;
    QTest::newRow("auto-tuning") << 0 << 30 << 1 << 1 << true << 0x00C000u << true << 0x00FFFFu;
    QTest::newRow("not connected") << 0 << 30 << 0 << 0 << false << 0x00C000u << false << 0xFFFFFFu;
}

void TestSettingsPage::switches()
{
    QFETCH(int, status);
    QFETCH(int, p);
    QFETCH(int, at);
    QFETCH(int, used);
    QFETCH(bool, outShown);
    QFETCH(unsigned, outLamp);
    QFETCH(bool, atShown);
    QFETCH(unsigned, atLamp);

    // Group 2 starts at channel 40, so row 12 shows channel 40 + 12 = 52, which is called 53
    // because names count from one.
    constexpr int Row = 12;   // channel 53 in group "41 to 60"
    constexpr int Ch = 52;
    DataModel &d = shared();
    d.ChStatus[Ch] = qint16(status);
    d.Para[Ch][ItemP] = qint16(p);
    d.Para[Ch][ItemAT] = qint16(at);
    d.ChUsed[Ch] = qint16(used);

    choose(PosAutoTuning, 2);
    QCOMPARE(shared().ItemNo, qint16(ItemAT));
    QVERIFY(!child<QGroupBox>("Frame_sub2", 2)->isHidden());
    QVERIFY(child<QGroupBox>("Frame_sub2", 0)->isHidden());
    QCOMPARE(!child<QPushButton>("Command_OUT", Row)->isHidden(), outShown);
    QCOMPARE(!child("Shape_OUT", Row)->isHidden(), outShown);
    QCOMPARE(lamp("Shape_OUT", Row), bgr(outLamp));
    QCOMPARE(!child<QPushButton>("Command_AT", Row)->isHidden(), atShown);
    QCOMPARE(!child("Shape_AT", Row)->isHidden(), atShown);
    QCOMPARE(lamp("Shape_AT", Row), bgr(atLamp));

    // The neighbour keeps everything.
    QVERIFY(!child<QPushButton>("Command_OUT", Row + 1)->isHidden());
    QVERIFY(!child<QPushButton>("Command_AT", Row + 1)->isHidden());
    QCOMPARE(lamp("Shape_OUT", Row + 1), bgr(0x00C000));

    // After an OUT/OFF click the item is 45, shown alike on the same set.
    d.ItemNo = ItemOutOff;
    d.ChStatus[Ch] = qint16(status ^ StProgRun);
    m_page->refreshGroup(40);
    // The XOR flipped the run bit, so the lamp must show the other of its two colours: a row that
    // expected green (0x00C000) now expects white.
    QCOMPARE(lamp("Shape_OUT", Row), bgr(outLamp == 0xFFFFFFu ? 0x00C000u : 0xFFFFFFu));
    QCOMPARE(child("settin_inf", Row)->text(),
             used == 0 ? QStringLiteral("Not connected")
                       : at == 1 ? QStringLiteral("Unsettable: During auto-tuning") : QString());
}

void TestSettingsPage::programModeSetValue()
{
    // Group "41 to 60": row 4 shows channel 45 (number 44).
    DataModel &d = shared();
    // Channel 4 has the same row number in the first group as channel 44 has in this one. Setting
    // both makes it possible to see below whether the page uses the row number or the channel
    // number.
    d.ChStatus[44] = StProgMode;
    d.ChStatus[4] = StProgMode;
    d.ChStatus[45] = StProgMode;
    choose(PosSetValue, 2);
    QCOMPARE(child("Setdata_Para", 4)->text(), DispData(ItemSV, 44));
    // A set value in program mode loses its button without any explanatory text, unlike the cases
    // in rowRules, where a hidden button comes with a reason.
    QCOMPARE(child("settin_inf", 4)->text(), QString());
    QVERIFY(child<QPushButton>("Command_change", 4)->isHidden());
    QVERIFY(child<QPushButton>("Command_change", 5)->isHidden());
    QVERIFY(!child<QPushButton>("Command_change", 6)->isHidden());

    // Only channel 5 in program mode: row 4 (channel 45) can be changed.
    d.ChStatus[44] = 0;
    m_page->refreshGroup(40);
    QVERIFY(!child<QPushButton>("Command_change", 4)->isHidden());

    // Another item of a channel in program mode keeps its button.
    d.ChStatus[44] = StProgMode;
    choose(PosAlarm1, 2);
    QVERIFY(!child<QPushButton>("Command_change", 4)->isHidden());
}

void TestSettingsPage::groupNames()
{
    // Names are stored under one-based numbers: 65 is base 60 plus row 4 plus 1. The key begins
    // with a small letter here and a capital one further down, and both are expected to be found.
    // The name is stored before the group is chosen, since choosing it fills the labels.
    SettingsStore::setValue(QStringLiteral("chname65"), QStringLiteral("Oven 5"));
    choose(PosSetValue, 3);
    QCOMPARE(m_page->groupBase(0), 60);
    QCOMPARE(child("label_setdata", 0)->text(), QStringLiteral("Ch61"));
    QCOMPARE(child("label_setdata", 4)->text(), QStringLiteral("Oven 5"));
    QCOMPARE(child("label_setdata", 19)->text(), QStringLiteral("Ch80"));
    QCOMPARE(child("Setdata_Para", 0)->text(), DispData(ItemSV, 60));
    QCOMPARE(child("Setdata_Para", 19)->text(), DispData(ItemSV, 79));

    // The channel-name routine names the rows of the group it is given.
    SettingsStore::setValue(QStringLiteral("Chname61"), QStringLiteral("Zone A"));
    // Group 3 is chosen, so groupBase ignores the 20 and gives 60; row 0 then takes the name with
    // number 61.
    m_page->setChannelNames(m_page->groupBase(20));
    QCOMPARE(child("label_setdata", 0)->text(), QStringLiteral("Zone A"));

    // The row's buttons and lamps read to assistive technology with the
    // channel's name, and follow a name written into the row's label from
    // outside (a rename) at the next refresh.
    const auto names = [this](int i) {
        QStringList seen;
        for (const char *name : { "Command_change", "Command_change2", "Command_OUT", "Shape_OUT", "Command_AT",
                                  "Shape_AT" })
            seen << child<QWidget>(name, i)->accessibleName();
        return seen;
    };
    // The OUT text is taken from the button rather than written out, as only the channel name in
    // front of it is being tested.
    const QStringList zoneA{ "Zone A ...", "Zone A ...", "Zone A " + child<QPushButton>("Command_OUT", 0)->text(),
                             "Zone A " + child<QPushButton>("Command_OUT", 0)->text(),
                             "Zone A AT ON/OFF", "Zone A AT ON/OFF" };
    QCOMPARE(names(0), zoneA);
    // The store still says "Zone A", so the new name can only reach the buttons if the refresh
    // reads the label.
    child("label_setdata", 0)->setText(QStringLiteral("Zone B"));
    m_page->refreshGroup(m_page->groupBase(0));
    QCOMPARE(names(0), QStringList(zoneA).replaceInStrings(QStringLiteral("Zone A"), QStringLiteral("Zone B")));
    QVERIFY(names(4).first().startsWith(QStringLiteral("Oven 5 ")));

    // Back to the first group.
    m_page->option1(0)->setChecked(true);
    QCOMPARE(child("label_setdata", 0)->text(), QStringLiteral("Ch01"));
    QCOMPARE(child("label_setdata", 9)->text(), QStringLiteral("Ch10"));
}

void TestSettingsPage::selectCommand_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("caption");

    // The item numbers have gaps, such as 19 to 23 between positions 9 and 10, so the page cannot
    // compute them by adding a constant. The rows lie on both sides of several gaps, and the set
    // column takes each of the values 0, 1 and 2.
    QTest::newRow("0: set value") << 0 << 10 << 0 << "Main setting value";
    QTest::newRow("1: auto-tuning") << 1 << 11 << 2 << "Auto-tuning";
    QTest::newRow("9: alarm 2") << 9 << 19 << 0 << "Alarm 2 setting";
    QTest::newRow("10: lock") << 10 << 23 << 1 << "Setting value lock designation";
    QTest::newRow("11: sensor correction") << 11 << 26 << 0 << "Sensor correction value setting";
    QTest::newRow("19: hysteresis") << 19 << 34 << 0 << "Main output ON/OFF action hysteresis setting";
    QTest::newRow("20: cooling hysteresis") << 20 << 38 << 0
                                            << "Cooling output ON/OFF action hysteresis setting";
    QTest::newRow("26: alarm 2 delay") << 26 << 44 << 0 << "Alarm 2 action delayed timer setting";
    QTest::newRow("27: alarm HOLD") << 27 << 50 << 1 << "Alarm HOLD function selection";
    QTest::newRow("31: anti-reset windup") << 31 << 54 << 0 << "Anti-reset windup setting";
}

void TestSettingsPage::selectCommand()
{
    QFETCH(int, position);
    QFETCH(int, item);
    QFETCH(int, set);
    QFETCH(QString, caption);

    // For position 0 this changes nothing, as a new page already stands there. That row therefore
    // checks the state left by building the page.
    m_page->selectCommand()->setCurrentIndex(position);
    QCOMPARE(int(shared().ItemNo), item);
    QCOMPARE(m_page->frameMain()->title(), caption);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(child<QGroupBox>("Frame_sub1", k)->isHidden(), k != set);
        QCOMPARE(child<QGroupBox>("Frame_sub2", k)->isHidden(), k != set);
    }

    // A command of another page changed the item; entering a page runs the
    // handler again, which takes the item from the list.
    shared().ItemNo = ItemOutOff;
    // Called directly because setting the same index again would send no signal.
    m_page->Select_Command_Click();
    QCOMPARE(int(shared().ItemNo), item);
}

void TestSettingsPage::listFollowsItemTable()
{
    // Each entry's name is the name of the item it stands for.
    for (int position = 0; position < 32; ++position) {
        const int item = SettingsPage::itemAtPosition(position);
        // The captions are messages 101 to 132 in list order. Moving an entry in the list without
        // its message, or the other way round, fails here.
        QCOMPARE(ItemTable::nameMessage(item), 101 + position);
        QCOMPARE(m_page->selectCommand()->itemText(position), ItemTable::name(item));
    }
    // Positions just outside the list give -1 at both ends. QComboBox itself reports -1 when
    // nothing is chosen, so that value does reach the lookup.
    QCOMPARE(SettingsPage::itemAtPosition(-1), -1);
    QCOMPARE(SettingsPage::itemAtPosition(32), -1);
}

void TestSettingsPage::nothingSelectedKeepsItem()
{
    m_page->selectCommand()->setCurrentIndex(PosAlarm1);
    // The OUT/OFF button set the item; with no entry chosen it stays, and
    // the coded set shows for it.
    shared().ItemNo = ItemOutOff;
    m_page->selectCommand()->setCurrentIndex(-1);
    QCOMPARE(shared().ItemNo, qint16(ItemOutOff));
    // With nothing chosen, the title keeps the last caption while the frames follow the item in
    // the model. The two can therefore disagree: the title says alarm 1, a numeric item, above the
    // coded set.
    QCOMPARE(m_page->frameMain()->title(), QStringLiteral("Alarm 1 setting"));
    QVERIFY(!child<QGroupBox>("Frame_sub1", 1)->isHidden());
    QVERIFY(child<QGroupBox>("Frame_sub1", 0)->isHidden());

    shared().ItemNo = ItemAT;
    m_page->Select_Command_Click();
    QCOMPARE(shared().ItemNo, qint16(ItemAT));
    QVERIFY(!child<QGroupBox>("Frame_sub2", 2)->isHidden());
}

void TestSettingsPage::buttonsReportTheirRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("signal");
    // The signals are kept as the text made by SIGNAL(), so a table row can carry them; QSignalSpy
    // accepts that form. The rows used, 0, 3, 10 and 19, include the first and last one and both
    // halves of the page.
    QTest::newRow("change") << "Command_change" << 3 << QByteArray(SIGNAL(commandChangeClicked(int)));
    QTest::newRow("change2") << "Command_change2" << 10 << QByteArray(SIGNAL(commandChange2Clicked(int)));
    QTest::newRow("AT") << "Command_AT" << 19 << QByteArray(SIGNAL(commandATClicked(int)));
    QTest::newRow("OUT") << "Command_OUT" << 0 << QByteArray(SIGNAL(commandOUTClicked(int)));
}

void TestSettingsPage::buttonsReportTheirRow()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QByteArray, signal);
    // The spy must exist before the click, as it records only what is sent after it was made.
    QSignalSpy spy(m_page.get(), signal.constData());
    auto *b = m_page->findChild<QPushButton *>(button + QLatin1Char('_') + QString::number(row));
    QVERIFY(b);
    b->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), row);
}

void TestSettingsPage::layoutInTwips()
{
    // 15 twips to a pixel; rows 10 to 19 in the right-hand frames.
    QCOMPARE(child<QGroupBox>("Frame_sub1", 0)->geometry(), QRect(96, 24, 289, 335));
    QCOMPARE(child<QGroupBox>("Frame_sub2", 1)->geometry(), QRect(480, 28, 289, 331));
    // Rows are 32 pixels apart, and the right-hand frames start again at the top with row 10. Row
    // 13 is thus the fourth there, at y = 12 + 32 * 3 = 108, measured within its own frame.
    QCOMPARE(child("Setdata_Para", 13)->geometry(), QRect(4, 12 + 32 * 3, 65, 25));
    QCOMPARE(child("Setdata_Para", 13)->parentWidget(), child<QGroupBox>("Frame_sub2", 0));
    QCOMPARE(child<QPushButton>("Command_AT", 9)->geometry(), QRect(192, 12 + 32 * 9, 89, 17));
    QCOMPARE(child<QPushButton>("Command_AT", 9)->parentWidget(), child<QGroupBox>("Frame_sub1", 2));
    QCOMPARE(child("label_setdata", 0)->geometry(), QRect(8, 42, 81, 17));
    // Name labels belong to the main frame, so their positions are measured from it. The right
    // column lies 384 pixels further on, the same distance as between the frames: 392 - 8 = 480 -
    // 96.
    QCOMPARE(child("label_setdata", 15)->geometry(), QRect(392, 42 + 32 * 5, 81, 17));
    QCOMPARE(child("label_setdata", 15)->parentWidget(), static_cast<QWidget *>(m_page->frameMain()));
}

void TestSettingsPage::startUpChoosesFirstGroup()
{
    // The main window brings a settings page of its own, so the one made by init is destroyed
    // before start-up. The tests below use the window's page and not the helpers, which look in
    // m_page.
    m_page.reset();
    FrameFixture fx;
    SettingsStore::setValue(ChannelNames::key(21), QStringLiteral("Dryer 2"));
    Startup::Hooks hooks;
    // Gives start-up a communication step that does nothing.
    hooks.communicate = [] {};
    Startup::Main(hooks);

    // The page sits on page 2 of the main window; the load handler chose
    // the first item, the start-up the first group.
    MainDisp &window = MainDisp::instance();
    auto *page = qobject_cast<SettingsPage *>(window.page(2));
    QVERIFY(page);
    QCOMPARE(window.SSTab2()->tabText(2), QStringLiteral("Setting display"));
    QCOMPARE(shared().ItemNo, qint16(ItemSV));
    QCOMPARE(page->frameMain()->title(), QStringLiteral("Main setting value"));
    QVERIFY(page->option1(0)->isChecked());
    QCOMPARE(page->groupBase(40), 0);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("label_setdata_0"))->text(), QStringLiteral("Ch01"));

    // The channel-name routine names the rows of the chosen group.
    page->option1(1)->setChecked(true);
    // ChannelNames::key counts from zero, so 20 is row 0 of the second group. This name is stored
    // after the group was chosen and needs ChName_set to appear; the one for 21 was stored
    // earlier.
    SettingsStore::setValue(ChannelNames::key(20), QStringLiteral("Dryer 1"));
    ChannelNames::ChName_set(window.controls());
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("label_setdata_0"))->text(), QStringLiteral("Dryer 1"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("label_setdata_1"))->text(), QStringLiteral("Dryer 2"));

    // Entering the page takes the item from the list again; the refresh
    // draws the group chosen.
    page->selectCommand()->setCurrentIndex(PosAlarm1);
    shared().ItemNo = ItemOutOff;
    // Changing the tab counts as entering the page, and that must put the item of the list, alarm
    // 1, back in place of the one written above.
    window.SSTab2()->setCurrentIndex(2);
    QCOMPARE(shared().ItemNo, qint16(ItemA1));
    // Makes channel 20 a connected one first, so that the missing alarm action is the only reason
    // left for its row to be unsettable.
    presentChannel(20);
    shared().Para[20][ItemA1Type] = 0;
    window.SelectDispItem();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("settin_inf_0"))->text(), QStringLiteral("Unsettable:"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("Setdata_Para_1"))->text(), DispData(ItemA1, 21));
}

void TestSettingsPage::screenshot()
{
    DataModel &d = shared();
    // The values run from -150 in steps of 37, so rows 0 to 4 are negative (row 4 is -2) and row
    // 19 reaches 553. The pictures thus show both signs and different widths.
    for (int ch = 0; ch < 20; ++ch)
        d.Para[ch][ItemA1] = qint16(-150 + 37 * ch);
    d.Para[1][ItemA1Type] = 0;
    d.Para[2][ItemA1Type] = 11;
    d.Para[1][ItemA2Type] = 11;     // neither alarm can hold
    d.Para[5][ItemAT] = 1;
    d.ChUsed[7] = 0;
    d.Para[11][ItemInputType] = 1;   // K 0.1 deg.C: one decimal
    // Rows 12, 14 and 15 differ on the auto-tuning picture: no OUT switch in program mode, no AT
    // switch with a band of 0, and a white OUT lamp.
    d.ChStatus[12] = StProgMode;
    d.Para[14][ItemP] = 0;
    d.ChStatus[15] = StProgRun;
    SettingsStore::setValue(QStringLiteral("Chname04"), QStringLiteral("Furnace zone"));

    m_page->option1(0)->setChecked(true);
    m_page->resize(m_page->minimumSize());
    m_page->show();
    // Fails if the window does not appear in time, before any picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QString folder = QStringLiteral(TKV500_BUILD_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));

    choose(PosAlarm1);
    // Only the saving is checked; the contents are for a person to look at.
    QVERIFY(m_page->grab().save(folder + QStringLiteral("/settingspage_alarm1.png")));
    choose(PosAutoTuning);
    QVERIFY(m_page->grab().save(folder + QStringLiteral("/settingspage_autotuning.png")));
    choose(PosAlarmHold);
    QVERIFY(m_page->grab().save(folder + QStringLiteral("/settingspage_alarmhold.png")));
}

// Supplies main with an application object, which widgets need. The moc output is included below
// it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
