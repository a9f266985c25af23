// The time-out, help, version and quit menus of the main window.

#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/restext.h"
#include "operations/aboutdialog.h"
#include "operations/helpmenu.h"
#include "operations/historyviewer.h"
#include "operations/timeoutmenu.h"
#include "support/framefixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Receives the URLs the program hands to the desktop.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // setUrlHandler() calls this by its name, "open", so it has to remain a slot or otherwise
    // invokable and take a single QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

// Most tests build a FrameFixture, trigger an action of the one MainDisp and then look at the
// shared data, the recorded messages or the window that opened. URL handlers and viewers are
// installed for the whole process, so a test that sets one takes it out again before its checks.
class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    void timeOutEntry_data();
    void timeOutEntry();
    void timeOutEntryOutsideRange();
    void helpOpensTheGuideOfTheLanguage_data();
    void helpOpensTheGuideOfTheLanguage();
    void helpFileMissing();
    void helpWithoutViewer_data();
    void helpWithoutViewer();
    void guidesInstalledBesideTheProgram();
    void versionBox();
    void alarmHistoryMenu();
};

namespace {

// Returns all marked entries, so that comparing with a list of one number also proves that no
// other entry is marked. Entries count from 1.
QList<int> checkedEntries(MainDisp &w)
{
    QList<int> checked;
    for (int k = 1; k <= TimeOutMenu::Entries; ++k) {
        if (w.mnuTime1(k)->isChecked())
            checked << k;
    }
    return checked;
}

} // namespace

void TestMenus::timeOutEntry_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("caption");
    // Steps of 100 up to entry 10, then wider ones: entry 11 is 1500 and entry 14 is 4000. Entry k
    // is found at index k - 1, here and in the captions, so both arrays must keep the same order.
    const int ms[] = { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000, 3000, 4000 };
    const char *captions[] = { "100 msec(&Q)", "200 msec(&W)", "300 msec(&E)", "400 msec(&R)", "500 msec(&T)",
                               "600 msec(&Y)", "700 msec(&U)", "800 msec(&I)", "900 msec(&O)", "1000 msec(&P)",
                               "1500 msec(&A)", "2000 msec(&S)", "3000 msec(&D)", "4000 msec(&F)" };
    for (int k = 1; k <= 14; ++k)
        QTest::addRow("%d", k) << k << ms[k - 1] << QString::fromLatin1(captions[k - 1]);
}

void TestMenus::timeOutEntry()
{
    QFETCH(int, k);
    QFETCH(int, ms);
    QFETCH(QString, caption);
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    QCOMPARE(w.mnuTime1(k)->text(), caption);
    QCOMPARE(TimeOutMenu::milliseconds(k), ms);

    // Start from another entry marked, as the link leaves it.
    const int other = k == 3 ? 4 : 3;
    // Starts from entry 4 when k is 3 and from entry 3 otherwise, so the mark has to move in each
    // row.
    w.mnuTime1(other)->trigger();
    QCOMPARE(checkedEntries(w), QList<int>({ other }));

    w.mnuTime1(k)->trigger();
    QCOMPARE(checkedEntries(w), QList<int>({ k }));
    // The shared data keeps the entry number while the link gets the time: for k = 12 these are 12
    // and 2000.
    QCOMPARE(shared().TimeOutIdx, qint16(k));
    QCOMPARE(w.TK500Com->TimeOut, ms);

    // Choosing the marked entry again keeps the same state.
    w.mnuTime1(k)->trigger();
    // A checkable action on its own flips when triggered, so a second choice could clear the mark;
    // it has to stay.
    QCOMPARE(checkedEntries(w), QList<int>({ k }));
    QCOMPARE(shared().TimeOutIdx, qint16(k));
    QCOMPARE(w.TK500Com->TimeOut, ms);
}

void TestMenus::timeOutEntryOutsideRange()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    // Gives a known state, entry 11 with 1500 ms, that the refused numbers below must leave as it
    // is.
    w.mnuTime1(11)->trigger();
    for (int k : { 0, 15, -1 }) {
        // Called directly, since the menu has no entry with these numbers: 0 and 15 lie just
        // outside 1 to 14.
        TimeOutMenu::mnuTime1_Click(w, k);
        QCOMPARE(checkedEntries(w), QList<int>({ 11 }));
        QCOMPARE(shared().TimeOutIdx, qint16(11));
        QCOMPARE(w.TK500Com->TimeOut, 1500);
    }
}

void TestMenus::helpOpensTheGuideOfTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << int(ResLanguage::English) << "QPLTKV07R_E.html";
    QTest::newRow("Japanese") << int(ResLanguage::Japanese) << "QPLTKV07R_J.html";
}

void TestMenus::helpOpensTheGuideOfTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    FrameFixture fx;
    setResTextLanguage(ResLanguage(language));
    // Both guides are written, so the file opened depends on the language and not on which one
    // happens to exist.
    for (const char *name : { "QPLTKV07R_E.html", "QPLTKV07R_J.html" }) {
        QFile guide(fx.folder() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.write("<html></html>");
    }
    UrlSink sink;
    // File URLs now go to the sink, and no browser starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    MainDisp::instance().menuAction(QStringLiteral("numhelp2"))->trigger();
    // Unset before the first comparison: a failed QCOMPARE returns at once, and the handler would
    // then point to a sink that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(HelpMenu::helpFileName(), file);
    QCOMPARE(sink.urls.size(), 1);
    QCOMPARE(sink.urls.first(), QUrl::fromLocalFile(fx.folder() + QLatin1Char('/') + file));
    QVERIFY(fx.messages.isEmpty());
}

void TestMenus::helpFileMissing()
{
    FrameFixture fx;
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    // One answer for the one message expected.
    fx.answers = { QMessageBox::Ok };
    MainDisp::instance().menuAction(QStringLiteral("numhelp2"))->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // The file is looked for before the desktop is asked, so a missing guide yields a message and
    // no URL.
    QVERIFY(sink.urls.isEmpty());
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().icon, QMessageBox::Warning);
    QCOMPARE(fx.messages.first().title, ResText(1));
    QVERIFY(fx.messages.first().text.contains(QStringLiteral("QPLTKV07R_E.html")));
}

void TestMenus::helpWithoutViewer_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(ResLanguage::English);
    QTest::newRow("Japanese") << int(ResLanguage::Japanese);
}

// The guide is there but no viewer can be started for it: the operator is
// told that, and where the file is, not that it is missing.
void TestMenus::helpWithoutViewer()
{
    QFETCH(int, language);
    FrameFixture fx;
    setResTextLanguage(ResLanguage(language));
    // Native separators, because the message is later searched for the path in this form;
    // QUrl::fromLocalFile() accepts it as well.
    const QString path = QDir::toNativeSeparators(fx.folder() + QLatin1Char('/') + HelpMenu::helpFileName());
    QFile guide(path);
    QVERIFY(guide.open(QIODevice::WriteOnly));
    guide.write("<html></html>");
    // Closed so that the file can be removed later; Windows does not delete a file that is open.
    guide.close();
    QList<QUrl> tried;
    // Returning false plays a viewer that could not be started. The function refers to the local
    // list, so it is replaced before this test returns.
    HelpMenu::setViewer([&tried](const QUrl &url) {
        tried.append(url);
        return false;
    });
    fx.answers = { QMessageBox::Ok, QMessageBox::Ok };
    MainDisp::instance().menuAction(QStringLiteral("numhelp2"))->trigger();
    // With the guide gone, the same menu entry must now take the missing file path, which gives a
    // second message to compare with the first.
    QVERIFY(guide.remove());
    MainDisp::instance().menuAction(QStringLiteral("numhelp2"))->trigger();
    HelpMenu::setViewer({});

    // Just one URL: the second choice finds no file and does not get as far as the viewer.
    QCOMPARE(tried, QList<QUrl>({ QUrl::fromLocalFile(path) }));
    QCOMPARE(fx.messages.size(), 2);
    const Prompt::Message noViewer = fx.messages.at(0);
    QCOMPARE(noViewer.icon, QMessageBox::Warning);
    QCOMPARE(noViewer.title, ResText(1));
    QVERIFY2(noViewer.text.contains(path), qPrintable(noViewer.text));
    // Not the text of a missing file.
    QVERIFY(noViewer.text != fx.messages.at(1).text);
}

void TestMenus::guidesInstalledBesideTheProgram()
{
    // The build puts the guides next to the executables.
    const QString folder = QCoreApplication::applicationDirPath();
    // Looks in the real program folder, not in the folder of a fixture, so this depends on the
    // build having copied the guides.
    for (const char *name : { "QPLTKV07R_E.html", "QPLTKV07R_J.html" }) {
        QFile guide(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY2(guide.open(QIODevice::ReadOnly), name);
        QVERIFY(guide.readAll().contains("QPL-TKV07R"));
    }
}

void TestMenus::versionBox()
{
    // The parts are joined without padding, so 10 stays 10 and 0 is still written.
    QCOMPARE(SubDisp_About::versionText(2, 10, 0), QStringLiteral("2.10.0"));
    QCOMPARE(SubDisp_About::versionText(1, 0, 2), QStringLiteral("1.0.2"));

    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    w.menuAction(QStringLiteral("numabout"))->trigger();
    // The QPointer turns null when the box is destroyed, which the end of the test relies on.
    QPointer<SubDisp_About> box = SubDisp_About::current();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowTitle(), ResText(256));
    auto label = [&box](const char *name) { return box->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(label("Label1"), ResText(1));
    QCOMPARE(label("Label3"), QStringLiteral("Version"));
    QCOMPARE(label("Label4"), SubDisp_About::versionText(SubDisp_About::VersionMajor, SubDisp_About::VersionMinor,
                                                         SubDisp_About::VersionRevision));
    QCOMPARE(label("Label6"), QStringLiteral("QPL-TKV07R"));

    // A second choice shows the same box.
    w.menuAction(QStringLiteral("numabout"))->trigger();
    // The pointers are equal, so the second choice made no second box.
    QCOMPARE(SubDisp_About::current(), box.data());

    box->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    // Waits with the event loop running, as the box may be deleted a little after the click.
    QTRY_VERIFY(box.isNull());
    QVERIFY(!SubDisp_About::current());
}

void TestMenus::alarmHistoryMenu()
{
    FrameFixture fx;
    MainDisp::instance().menuAction(QStringLiteral("numhyst"))->trigger();
    // Only the way from the menu to the window is checked here, not the contents of the grid.
    QVERIFY(SubDisp_History::existing());
    QVERIFY(SubDisp_History::existing()->isVisible());
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
