// The all-channels page: its tick boxes enable their item's value and
// change button, also when the stored ticks are restored at start-up, and
// the display refresh fills its 30 values.

#include "display/allchannelspage.h"
#include "display/displayrefresh.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"
#include "frame/valuetexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestAllChannelsPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void restoredTicksEnableTheirItems();
    void refreshFillsTheValues();
};

void TestAllChannelsPage::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestAllChannelsPage::restoredTicksEnableTheirItems()
{
    QTemporaryDir dir;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));
    resetShared();
    SettingsStore::setValue(QStringLiteral("LogSetting 0"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("LogSetting 29"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("LogSetting 44"), QStringLiteral("2"));   // grayed: not ticked
    SettingsStore::setValue(QStringLiteral("LogSetting_data 29"), QStringLiteral("-35"));

    AllChannelsPage page;
    MainControls controls;
    page.attach(controls);
    StoredOptions::restore(controls);

    for (int k : StoredOptions::pageIndices()) {
        const bool ticked = k == 0 || k == 29;
        QCOMPARE(page.changeButton(k)->isEnabled(), ticked);
        QCOMPARE(page.valueLabel(k)->isEnabled(), ticked);
    }
    QCOMPARE(shared().AllPara[39], qint16(-35));

    // Unticking by the program runs the handler too.
    page.optionCheck(0)->setChecked(false);
    QVERIFY(!page.changeButton(0)->isEnabled());
    QVERIFY(!page.valueLabel(0)->isEnabled());
    // Items without a row have no controls.
    QVERIFY(!page.valueLabel(1));
    QVERIFY(!page.optionCheck(41));
}

void TestAllChannelsPage::refreshFillsTheValues()
{
    resetShared();
    DataModel &d = shared();
    d.AllPara[10] = 1234;
    d.AllPara[30] = 2;    // decimal point place: an option text
    d.AllPara[54] = -7;
    QTabWidget tabs;
    for (int i = 0; i < 5; ++i)
        tabs.addTab(new QWidget, QString());
    auto *page = new AllChannelsPage;
    tabs.addTab(page, QString());
    tabs.setCurrentIndex(DisplayRefresh::AllChannels);
    DisplayRefresh refresh;
    refresh.setPageTabs(&tabs);
    refresh.setAllChannelsPage(page);

    refresh.SelectDispItem();
    for (int k : StoredOptions::pageIndices())
        QCOMPARE(page->valueLabel(k)->text(), DispAllData(k + 10));
    QCOMPARE(page->valueLabel(0)->text(), QStringLiteral("1234"));
    QCOMPARE(page->valueLabel(44)->text(), QStringLiteral("-7"));
}

QTEST_MAIN(TestAllChannelsPage)
#include "tst_allchannelspage.moc"
