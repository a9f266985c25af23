// The option frames of the selection dialogs: captions in both languages,
// the arrangement of the options, and which frame and option an item and
// value show.

#include "operations/optionframes.h"

#include "frame/itemtable.h"
#include "frame/restext.h"
#include "support/quotedmessages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QtTest>

namespace {
// The tests that loop over frames or build them all take this list, so a frame left out here would
// escape them. The frame of DirRev has the object name Select_hc.
const QList<OptionFrames::Frame> AllFrames = { OptionFrames::Lock, OptionFrames::DecPoint, OptionFrames::Alarm,
                                               OptionFrames::Out, OptionFrames::Keep, OptionFrames::Sensor,
                                               OptionFrames::DirRev };
} // namespace

// Builds OptionFrames on a parent widget that is never shown and finds boxes and buttons either
// through option() and frame() or by object name. Captions follow the language only when
// loadTexts() runs, so the tests set the language first and load the texts after it.
class TestOptionFrames : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void inputTypeCaptions_data();
    void inputTypeCaptions();
    void optionCaptions_data();
    void optionCaptions();
    void frameCaptions_data();
    void frameCaptions();
    void arrangement_data();
    void arrangement();
    void alarmFrameHasNoOption10();
    void showItem_data();
    void showItem();
    void framesShareOneSize();
};

void TestOptionFrames::cleanup()
{
    // The language holds for the whole process; putting it back after each row keeps a Japanese
    // row from affecting the next test.
    setResTextLanguage(ResLanguage::System);
}

void TestOptionFrames::inputTypeCaptions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");   // empty: as in English
    const auto row = [](int index, const char *english, const char *japanese) {
        // The row is named after its index. The texts go through fromUtf8() because the Japanese
        // ones contain characters outside ASCII.
        QTest::addRow("%d", index) << index << QString::fromUtf8(english) << QString::fromUtf8(japanese);
    };
    // The index is the value of the input type item, so the order matters. Indexes 0 to 14 are in
    // Celsius, and the same sensor in Fahrenheit stands 15 further on: 0 and 15 are both K, 14 and
    // 29 both JPt100.
    row(0, "-200 to 1370 deg.C K", "-200 to 1370 ℃ K");
    row(1, "-199.9 to 400.0 deg.C K", "-199.9 to 400.0 ℃ K");
    row(2, "-200 to 1000 deg.C J", "-200 to 1000 ℃ J");
    row(3, "0 to 1760 deg.C R", "0 to 1760 ℃ R");
    row(4, "0 to 1760 deg.C S", "0 to 1760 ℃ S");
    row(5, "0 to 1820 deg.C B", "0 to 1820 ℃ B");
    row(6, "-200 to 800 deg.C E", "-200 to 800 ℃ E");
    row(7, "-199.9 to 400.0 deg.C T", "-199.9 to 400.0 ℃ T");
    row(8, "-200 to 1300 deg.C N", "-200 to 1300 ℃ N");
    row(9, "0 to 1390 deg.C PL-2", "0 to 1390 ℃ PL-Ⅱ");
    row(10, "0 to 2315 deg.C C(W/Re5-26)", "0 to 2315 ℃ C(W/Re5-26)");
    row(11, "-199.9 to 850.0 deg.C Pt100", "-199.9 to 850.0 ℃ Pt100");
    row(12, "-199.9 to 500.0 deg.C JPt100", "-199.9 to 500.0 ℃ JPt100");
    row(13, "-200 to 850 deg.C Pt100", "-200 to 850 ℃ Pt100");
    row(14, "-200 to 500 deg.C JPt100", "-200 to 500 ℃ JPt100");
    row(15, "-320 to 2500 deg.F K", "-320 to 2500 °F K");
    row(16, "-199.9 to 750.0 deg.F K", "-199.9 to 750.0 °F K");
    row(17, "-320 to 1800 deg.F J", "-320 to 1800 °F J");
    row(18, "0 to 3200 deg.F R", "0 to 3200 °F R");
    row(19, "0 to 3200 deg.F S", "0 to 3200 °F S");
    row(20, "0 to 3300 deg.F B", "0 to 3300 °F B");
    row(21, "-320 to 1500 deg.F E", "-320 to 1500 °F E");
    row(22, "-199.9 to 750.0 deg.F T", "-199.9 to 750.0 °F T");
    row(23, "-320 to 2300 deg.F N", "-320 to 2300 °F N");
    row(24, "0 to 2500 deg.F PL-2", "0 to 2500 °F PL-Ⅱ");
    row(25, "0 to 4200 deg.F C(W/Re5-26)", "0 to 4200 °F C(W/Re5-26)");
    row(26, "-199.9 to 999.9 deg.F Pt100", "-199.9 to 999.9 °F Pt100");
    row(27, "-199.9 to 900.0 deg.F JPt100", "-199.9 to 900.0 °F JPt100");
    row(28, "-300 to 1500 deg.F Pt100", "-300 to 1500 °F Pt100");
    row(29, "-300 to 900 deg.F JPt100", "-300 to 900 °F JPt100");
    // From here on the captions are plain currents and voltages that read the same in both
    // languages, so the second text is left empty.
    row(30, "DC 4 to 20mA", "");
    row(31, "DC 0 to 20mA", "");
    row(32, "DC 0 to 1V", "");
    row(33, "DC 0 to 5V", "");
    row(34, "DC 1 to 5V", "");
    row(35, "DC 0 to 10V", "");
}

void TestOptionFrames::inputTypeCaptions()
{
    QFETCH(int, index);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QWidget parent;
    // Only the sensor frame is requested. The parent is declared first, so it outlives the frames
    // object.
    OptionFrames frames(&parent, { OptionFrames::Sensor });
    setResTextLanguage(ResLanguage::English);
    frames.loadTexts();
    QCOMPARE(frames.option(OptionFrames::Sensor, index)->text(), english);
    setResTextLanguage(ResLanguage::Japanese);
    // Loaded a second time on the same object: existing buttons must change their captions when
    // the language changes.
    frames.loadTexts();
    QCOMPARE(frames.option(OptionFrames::Sensor, index)->text(), japanese.isEmpty() ? english : japanese);
}

void TestOptionFrames::optionCaptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    // For captions taken from the message texts, given by number; the other helper is for captions
    // that are the same text in each language.
    const auto quoted = [](const char *option, int id) { QTest::newRow(option) << option << quotedEnglish(id); };
    const auto fixed = [](const char *option, const char *text) { QTest::newRow(option) << option << text; };
    quoted("Option_lock_0", 244);
    quoted("Option_lock_3", 247);
    // The index is the number of decimals: 0 gives "XXXX." and 2 gives "XX.XX".
    fixed("Option_dp_0", "XXXX.");
    fixed("Option_dp_1", "XXX.X");
    fixed("Option_dp_2", "XX.XX");
    fixed("Option_dp_3", "X.XXX");
    // The text numbers do not run in step with the options: options 1 to 6 use the odd numbers 201
    // to 211, while 7, 8, 9 and 11 use 202, 204, 206 and 210. There is no row for 10, as the frame
    // has no such button.
    quoted("Option_alarm_0", 200);
    quoted("Option_alarm_1", 201);
    quoted("Option_alarm_2", 203);
    quoted("Option_alarm_3", 205);
    quoted("Option_alarm_4", 207);
    quoted("Option_alarm_5", 209);
    quoted("Option_alarm_6", 211);
    quoted("Option_alarm_7", 202);
    quoted("Option_alarm_8", 204);
    quoted("Option_alarm_9", 206);
    quoted("Option_alarm_11", 210);
    quoted("Option_out_0", 336);
    quoted("Option_out_1", 337);
    quoted("Option_keep_0", 268);
    quoted("Option_keep_1", 269);
    quoted("Option_hc_0", 236);
    quoted("Option_hc_1", 237);
}

void TestOptionFrames::optionCaptions()
{
    QFETCH(QString, option);
    QFETCH(QString, caption);
    setResTextLanguage(ResLanguage::English);
    QWidget parent;
    OptionFrames frames(&parent, AllFrames);
    frames.loadTexts();
    // Searching by object name below the parent also checks that the button is named as expected
    // and belongs to the parent.
    auto *button = parent.findChild<QRadioButton *>(option);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
}

void TestOptionFrames::frameCaptions_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    // The English caption is a QString because most rows take it from quotedEnglish(), while the
    // Japanese one is a literal.
    const auto row = [](const char *frame, const QString &english, const char *japanese) {
        QTest::newRow(frame) << frame << english << QString::fromUtf8(japanese);
    };
    row("Select_lock", quotedEnglish(111), "設定値ロック指定");
    row("Select_dp", quotedEnglish(116), "小数点位置選択");
    row("Select_alarm", quotedEnglish(234), "警報動作選択");
    // The OUT/OFF key frame keeps its one caption in every language.
    row("Select_out", QString::fromUtf8("OUT/OFFｷｰ機能選択"), "OUT/OFFｷｰ機能選択");
    row("Select_keep", quotedEnglish(128), "警報HOLD機能選択");
    row("Select_sensor", quotedEnglish(129), "入力種類選択");
    row("Select_hc", quotedEnglish(130), "正/逆動作選択");
}

void TestOptionFrames::frameCaptions()
{
    QFETCH(QString, frame);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QWidget parent;
    OptionFrames frames(&parent, AllFrames);
    auto *box = parent.findChild<QGroupBox *>(frame);
    QVERIFY(box);
    setResTextLanguage(ResLanguage::English);
    frames.loadTexts();
    QCOMPARE(box->title(), english);
    // The box found before is used again, so the title has to change in place.
    setResTextLanguage(ResLanguage::Japanese);
    frames.loadTexts();
    QCOMPARE(box->title(), japanese);
}

void TestOptionFrames::arrangement_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("lock 3 below") << int(OptionFrames::Lock) << 3 << 3 << 0;
    QTest::newRow("dp 2 below") << int(OptionFrames::DecPoint) << 2 << 2 << 0;
    QTest::newRow("alarm 6 left bottom") << int(OptionFrames::Alarm) << 6 << 6 << 0;
    // The left column holds options 0 to 6, and 7 starts the right one.
    QTest::newRow("alarm 7 right top") << int(OptionFrames::Alarm) << 7 << 0 << 1;
    // Option 10 leaves no gap: 7, 8, 9 and 11 take rows 0, 1, 2 and 3.
    QTest::newRow("alarm 11 under 9") << int(OptionFrames::Alarm) << 11 << 3 << 1;
    QTest::newRow("out 1 beside") << int(OptionFrames::Out) << 1 << 0 << 1;
    QTest::newRow("keep 1 beside") << int(OptionFrames::Keep) << 1 << 0 << 1;
    QTest::newRow("hc 1 beside") << int(OptionFrames::DirRev) << 1 << 0 << 1;
    QTest::newRow("sensor 11 first column") << int(OptionFrames::Sensor) << 11 << 11 << 0;
    // The sensor frame is filled column by column with 12 options each: 12 is row 0 of column 1,
    // and 35 is 2 * 12 + 11, so row 11 of column 2.
    QTest::newRow("sensor 12 second column") << int(OptionFrames::Sensor) << 12 << 0 << 1;
    QTest::newRow("sensor 35 last") << int(OptionFrames::Sensor) << 35 << 11 << 2;
}

void TestOptionFrames::arrangement()
{
    QFETCH(int, frame);
    QFETCH(int, index);
    QFETCH(int, row);
    QFETCH(int, column);
    QWidget parent;
    OptionFrames frames(&parent, AllFrames);
    // The data table carries the frame as a plain int, so it is turned back into the enum here.
    const auto f = OptionFrames::Frame(frame);
    auto *grid = qobject_cast<QGridLayout *>(frames.frame(f)->layout());
    QVERIFY(grid);
    // Starting from -1 makes a button that is not in the grid fail the comparison, instead of
    // passing as row 0, column 0.
    int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(frames.option(f, index)), &r, &c, &rowSpan, &columnSpan);
    QCOMPARE(r, row);
    QCOMPARE(c, column);
}

void TestOptionFrames::alarmFrameHasNoOption10()
{
    QWidget parent;
    OptionFrames frames(&parent, AllFrames);
    // option() answers null for the missing number, so callers have to check the result before
    // using it.
    QVERIFY(!frames.option(OptionFrames::Alarm, AlarmActionPatternEndUnsettable));
    QVERIFY(!parent.findChild<QRadioButton *>(QStringLiteral("Option_alarm_10")));
    // Numbers 0 to 11 without 10 make 11 buttons.
    QCOMPARE(frames.frame(OptionFrames::Alarm)->findChildren<QRadioButton *>().size(), 11);
}

void TestOptionFrames::showItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");   // empty: none shown
    QTest::addColumn<int>("checked");     // -1: none on
    QTest::newRow("lock 2") << int(ItemLock) << 2 << "Select_lock" << 2;
    QTest::newRow("dp 3") << int(ItemDecPoint) << 3 << "Select_dp" << 3;
    QTest::newRow("alarm 1 action 11") << int(ItemA1Type) << 11 << "Select_alarm" << 11;
    // The value is valid for the item but has no button: the frame still appears, with no option
    // on.
    QTest::newRow("alarm 2 action 10, no button") << int(ItemA2Type) << 10 << "Select_alarm" << -1;
    QTest::newRow("out 1") << int(ItemOutOff) << 1 << "Select_out" << 1;
    QTest::newRow("keep 0") << int(ItemAlarmHold) << 0 << "Select_keep" << 0;
    QTest::newRow("input type 33") << int(ItemInputType) << 33 << "Select_sensor" << 33;
    // One past the last index, 35. A value off the table is treated like one without a button.
    QTest::newRow("input type 36, off the table") << int(ItemInputType) << 36 << "Select_sensor" << -1;
    QTest::newRow("hc negative") << int(ItemDirRev) << -1 << "Select_hc" << -1;
    // Items that are not chosen from options show no frame, and showItem() returns false.
    QTest::newRow("numeric item") << int(ItemSV) << 1 << QString() << -1;
    QTest::newRow("unit text") << int(ItemUnit) << 0 << QString() << -1;
}

void TestOptionFrames::showItem()
{
    QFETCH(int, item);
    QFETCH(int, value);
    QFETCH(QString, frame);
    QFETCH(int, checked);
    QWidget parent;
    OptionFrames frames(&parent, AllFrames);
    // Every frame had an option on from an earlier opening.
    for (OptionFrames::Frame f : AllFrames)
        frames.option(f, 1)->setChecked(true);

    // Option 1 is on in each frame at this point, so a row that expects -1 also proves that the
    // old mark is cleared, not merely that no new one is set.
    QCOMPARE(frames.showItem(item, value), !frame.isEmpty());
    // Uses isHidden() because the parent is never shown, and isVisible() would be false for all
    // boxes. With an empty frame name no box matches, so all must be hidden.
    for (auto *box : parent.findChildren<QGroupBox *>())
        QCOMPARE(!box->isHidden(), box->objectName() == frame);
    // For an item without a frame this must be -1 even though the hidden frames still had options
    // on beforehand.
    QCOMPARE(frames.chosenIndex(item), checked);
    if (!frame.isEmpty()) {
        const auto options = parent.findChild<QGroupBox *>(frame)->findChildren<QRadioButton *>();
        // Counts the options that are on, so a second one left on beside the expected one would
        // fail: 1 for a value with a button, 0 for one without.
        QCOMPARE(std::count_if(options.begin(), options.end(), [](auto *o) { return o->isChecked(); }),
                 checked < 0 ? 0 : 1);
    }
}

void TestOptionFrames::framesShareOneSize()
{
    QWidget parent;
    OptionFrames frames(&parent, AllFrames);
    setResTextLanguage(ResLanguage::Japanese);
    // The size hints depend on the captions, so the texts are loaded before any size is read.
    frames.loadTexts();
    // The sensor frame serves as the reference for the common size.
    const QSize size = frames.frame(OptionFrames::Sensor)->minimumSize();
    QVERIFY(size.width() >= frames.frame(OptionFrames::Sensor)->sizeHint().width());
    for (OptionFrames::Frame f : AllFrames) {
        QCOMPARE(frames.frame(f)->minimumSize(), size);
        // Each frame's natural width must fit into the common one, so that no caption is cut off
        // when the frames take turns.
        QVERIFY(frames.frame(f)->sizeHint().width() <= size.width());
    }
}

QTEST_MAIN(TestOptionFrames)
#include "tst_optionframes.moc"
