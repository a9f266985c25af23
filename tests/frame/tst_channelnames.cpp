// Channel names: the storage rule, the 12-byte cut and the refresh of every
// list and caption that shows names.

#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs ChannelNames against a temporary settings file and a set of plain widgets. init() resets
// the shared model, picks English and names the settings file after the running test function, so
// names stored by one function stay out of the others. The table tests call the naming and cutting
// functions directly. The others store names, call ChName_set on a MainControls and read the
// captions, lists and recorded signals back. The language has to be set before a name is measured
// or cut, because it decides how many bytes a character takes.
class TestChannelNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyAndDefault_data();
    void keyAndDefault();
    void cutToTwelveBytes_data();
    void cutToTwelveBytes();
    void refreshesListsAndCaptions();
    void keepsTheSelection();
    void longNamesAreCutInTheBoxes();
    void controlCharactersReadAsBlanks();
    void onlyAttachedControls();

private:
    // Stand-in controls of the pages and of the one-channel settings form.
    struct Controls
    {
        Controls();
        // Parent of the widgets the constructor and the load hook create, which are deleted along
        // with it.
        QWidget owner;
        MainControls c;
        int loads = 0;
        // Positions reported by the list's index signal, in order; an empty list means the handler
        // did not run.
        QList<int> tb3Positions;
    };

    QTemporaryDir m_dir;
};

TestChannelNames::Controls::Controls()
{
    // A tab bar makes its first tab current, so a test that selects no tab works with index 0.
    c.TabStrip1 = new QTabBar(&owner);
    for (int k = 0; k < 4; ++k)
        c.TabStrip1->addTab(QString::number(k));
    for (int j = 0; j < GroupSize; ++j) {
        c.Frame_All[j] = new QGroupBox(&owner);
        c.label_setdata[j] = new QLabel(&owner);
    }
    for (int k = 0; k < 4; ++k)
        c.Option1[k] = new QRadioButton(&owner);
    for (int i = 0; i < ChannelCount; ++i) {
        c.log_Check1[i] = new QCheckBox(&owner);
        c.BarGr1[i] = new QWidget(&owner);
    }
    c.tb3_CHName = new QComboBox(&owner);
    QObject::connect(c.tb3_CHName.data(), qOverload<int>(&QComboBox::currentIndexChanged), &owner,
                     [this](int position) { tb3Positions.append(position); });
    // The two save/load lists do not exist until this hook runs, so a refresh that fills them has
    // to call it first. Later calls find them in place and only count.
    c.loadSubDispSaveLoad = [this] {
        ++loads;
        if (!c.SaveLoad_CHname[0]) {
            c.SaveLoad_CHname[0] = new QComboBox(&owner);
            c.SaveLoad_CHname[1] = new QComboBox(&owner);
        }
    };
}

void TestChannelNames::init()
{
    resetShared();
    setResTextLanguage(ResLanguage::English);
    // currentTestFunction() gives the function without its row, so all rows of keyAndDefault share
    // keyAndDefault.ini. They don't disturb each other because each row uses its own channel.
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
}

void TestChannelNames::cleanup()
{
    // Some tests switch to Japanese, so the language is put back after each one.
    setResTextLanguage(ResLanguage::System);
}

void TestChannelNames::keyAndDefault_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    // Channels count from 0 but keys and default names from 1, padded to two digits: 9 gives
    // Chname10 and Ch10.
    QTest::newRow("first") << 0 << "Chname01" << "Ch01";
    QTest::newRow("tenth") << 9 << "Chname10" << "Ch10";
    QTest::newRow("last") << 79 << "Chname80" << "Ch80";
}

void TestChannelNames::keyAndDefault()
{
    QFETCH(int, ch);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QCOMPARE(ChannelNames::key(ch), key);
    QCOMPARE(ChannelNames::name(ch), name);
    // Stored under the lower-case key and read back through the normal one, so the lookup has to
    // ignore case.
    SettingsStore::setValue(key.toLower(), QStringLiteral("Zone"));
    QCOMPARE(ChannelNames::name(ch), QStringLiteral("Zone"));
    // An empty stored name stays empty.
    SettingsStore::setValue(key, QString());
    QCOMPARE(ChannelNames::name(ch), QString());
}

void TestChannelNames::cutToTwelveBytes_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("cut");

    QTest::newRow("12 single bytes") << false << "ABCDEFGHIJKL" << 12 << "ABCDEFGHIJKL";
    QTest::newRow("13 single bytes") << false << "ABCDEFGHIJKLM" << 13 << "ABCDEFGHIJKL";
    // Eleven letters and two digits make 13 bytes because é counts as one, so just the final 2 is
    // lost.
    QTest::newRow("accented, one byte each") << false << QString::fromUtf8("Température12") << 13
                                             << QString::fromUtf8("Température1");
    QTest::newRow("6 double bytes") << true << QString::fromUtf8("温度センサー") << 12
                                    << QString::fromUtf8("温度センサー");
    QTest::newRow("7 double bytes") << true << QString::fromUtf8("温度センサー１") << 14
                                    << QString::fromUtf8("温度センサー");
    // Eleven letters leave one byte and the last character needs two. It is dropped whole and the
    // result is 11 bytes long, which is why the test accepts any length up to MaxBytes.
    QTest::newRow("never half a character") << true << QString::fromUtf8("ABCDEFGHIJK温") << 13
                                            << "ABCDEFGHIJK";
    // Half-width katakana and their separate voicing marks take one byte each: 8 + 4 digits = 12.
    QTest::newRow("half-width katakana") << true << QString::fromUtf8("ｵﾝﾄﾞｾﾝｻｰ1234") << 12
                                         << QString::fromUtf8("ｵﾝﾄﾞｾﾝｻｰ1234");
}

void TestChannelNames::cutToTwelveBytes()
{
    QFETCH(bool, japanese);
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QString, cut);
    setResTextLanguage(japanese ? ResLanguage::Japanese : ResLanguage::English);
    QCOMPARE(ChannelNames::byteLength(text), bytes);
    QCOMPARE(ChannelNames::cut(text), cut);
    QVERIFY(ChannelNames::byteLength(ChannelNames::cut(text)) <= ChannelNames::MaxBytes);
}

void TestChannelNames::refreshesListsAndCaptions()
{
    Controls t;
    MainControls &c = t.c;
    SettingsStore::setValue(ChannelNames::key(40), QStringLiteral("Kiln A"));
    SettingsStore::setValue(ChannelNames::key(20), QStringLiteral("Dryer"));
    // Channels 2 and 5 drop out of the save/load lists, leaving 80 - 2 = 78 entries, and position
    // 2 moves on to Ch04. In those lists a position is therefore not a channel number.
    shared().ChNoResp[2] = 1;
    shared().ChNoResp[5] = 1;
    // Tab 2 starts the frames at channel 2 x 20 = 40, and button 1 starts the setting rows at 1 x
    // 20 = 20. Different values show that each group follows its own control.
    c.TabStrip1->setCurrentIndex(2);
    c.Option1[1]->setChecked(true);

    ChannelNames::ChName_set(c);

    QCOMPARE(t.loads, 1);
    for (int k = 0; k < 2; ++k) {
        QComboBox *list = c.SaveLoad_CHname[k];
        QCOMPARE(list->count(), 78);
        QCOMPARE(list->itemText(2), QStringLiteral("Ch04"));
        QCOMPARE(list->itemText(77), QStringLiteral("Ch80"));
        // A QComboBox selects the first item added to an empty list, so the refresh has to clear
        // that selection.
        QCOMPARE(list->currentIndex(), -1);
    }
    // This list keeps the channels that don't respond, so here the position equals the channel.
    QCOMPARE(c.tb3_CHName->count(), 80);
    QCOMPARE(c.tb3_CHName->itemText(2), QStringLiteral("Ch03"));
    QVERIFY(!c.log_Check1[2]->isEnabled());
    QVERIFY(!c.log_Check1[5]->isEnabled());
    QVERIFY(c.log_Check1[3]->isEnabled());
    QCOMPARE(c.log_Check1[5]->text(), QStringLiteral("Ch06"));
    QCOMPARE(c.BarGr1[79]->toolTip(), QStringLiteral("Ch80"));
    QCOMPARE(c.BarGr1[79]->property("NrPM").toInt(), 80);
    QCOMPARE(c.BarGr1[0]->property("NrPM").toInt(), 1);
    QCOMPARE(c.Frame_All[0]->title(), QStringLiteral("Kiln A"));
    QCOMPARE(c.Frame_All[19]->title(), QStringLiteral("Ch60"));
    QCOMPARE(c.label_setdata[0]->text(), QStringLiteral("Dryer"));

    // A later call never enables a box again; no option set keeps the
    // panels' group for the rows.
    shared().ChNoResp[2] = 0;
    for (int k = 0; k < 4; ++k) {
        // Radio buttons under one parent exclude each other, and the checked one of such a group
        // cannot be unchecked. Exclusion has to go first.
        c.Option1[k]->setAutoExclusive(false);
        c.Option1[k]->setChecked(false);
    }
    ChannelNames::ChName_set(c);
    QVERIFY(!c.log_Check1[2]->isEnabled());
    // Only channel 5 is still marked, so 79 entries remain: the lists follow the flag back, unlike
    // the logging boxes.
    QCOMPARE(c.SaveLoad_CHname[0]->count(), 79);
    QCOMPARE(c.label_setdata[0]->text(), QStringLiteral("Kiln A"));
}

void TestChannelNames::keepsTheSelection()
{
    Controls t;
    MainControls &c = t.c;
    // Nothing selected before: nothing after, and no handler call while
    // the list is cleared and filled.
    ChannelNames::ChName_set(c);
    QCOMPARE(c.tb3_CHName->currentIndex(), -1);
    QVERIFY(t.tb3Positions.isEmpty());

    c.tb3_CHName->setCurrentIndex(7);
    // Drops the call caused by selecting position 7 above, so that only those from the refresh are
    // counted.
    t.tb3Positions.clear();
    SettingsStore::setValue(ChannelNames::key(7), QStringLiteral("Renamed"));
    ChannelNames::ChName_set(c);
    QCOMPARE(c.tb3_CHName->currentIndex(), 7);
    QCOMPARE(c.tb3_CHName->currentText(), QStringLiteral("Renamed"));
    // The selection is chosen again as the operator would: one call.
    QCOMPARE(t.tb3Positions, QList<int>({ 7 }));
}

void TestChannelNames::longNamesAreCutInTheBoxes()
{
    setResTextLanguage(ResLanguage::Japanese);
    Controls t;
    MainControls &c = t.c;
    const QString stored = QString::fromUtf8("第一炉温度センサー");
    // Nine double-byte characters are 18 bytes; the first six fill the 12 allowed.
    SettingsStore::setValue(ChannelNames::key(0), stored);
    SettingsStore::setValue(ChannelNames::key(1), QStringLiteral("ABCDEFGHIJKLMNOP"));
    c.Option1[0]->setChecked(true);
    ChannelNames::ChName_set(c);

    const QString cut = QString::fromUtf8("第一炉温度セ");
    QCOMPARE(c.tb3_CHName->itemText(0), cut);
    QCOMPARE(c.SaveLoad_CHname[0]->itemText(0), cut);
    QCOMPARE(c.log_Check1[0]->text(), cut);
    QCOMPARE(c.Frame_All[0]->title(), cut);
    QCOMPARE(c.label_setdata[1]->text(), QStringLiteral("ABCDEFGHIJKL"));
    QCOMPARE(ChannelNames::boxText(1), QStringLiteral("ABCDEFGHIJKL"));
    // The readers of names take the stored text unchanged.
    QCOMPARE(ChannelNames::name(0), stored);
}

void TestChannelNames::controlCharactersReadAsBlanks()
{
    // Written into the store by hand: a name never splits a row of a file.
    SettingsStore::setValue(ChannelNames::key(0), QStringLiteral("Oven\tLeft\r\nB\x1a"));
    // Each control character becomes one blank, so CR LF leaves two. The result is 13 bytes long,
    // and the box text loses the last blank to the 12-byte cut.
    QCOMPARE(ChannelNames::name(0), QStringLiteral("Oven Left  B "));
    QCOMPARE(ChannelNames::boxText(0), QStringLiteral("Oven Left  B"));
}

void TestChannelNames::onlyAttachedControls()
{
    // Nothing attached: nothing to do, nothing fails.
    MainControls none;
    ChannelNames::ChName_set(none);

    // Only the logging boxes.
    QWidget owner;
    MainControls c;
    // One filled slot among null ones: the refresh has to test each pointer, not just the first of
    // an array.
    c.log_Check1[10] = new QCheckBox(&owner);
    ChannelNames::ChName_set(c);
    QCOMPARE(c.log_Check1[10]->text(), QStringLiteral("Ch11"));
}

QTEST_MAIN(TestChannelNames)
#include "tst_channelnames.moc"
