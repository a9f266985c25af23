// The main window's frame: menu tree, captions in both languages, the page
// container, the status bar and the two link notices; the splash window's
// texts.

#include "display/statuspanel.h"
#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "operations/timeoutmenu.h"
#include "support/framefixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>

#include <memory>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

namespace {

// objectNames of a menu's entries in order, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList names;
    for (const QAction *a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

} // namespace

// Each test builds a FrameFixture before its first call of MainDisp::instance(). State that must
// be in force while the window loads, such as the language or the poll counters, is set between
// the two.
class TestMainDisp : public QObject
{
    Q_OBJECT
private slots:
    void menuTree();
    void captions_data();
    void captions();
    void pageContainerAndStatusBar();
    void setPageKeepsCaptionAndSelection();
    void loadHandlerState();
    void opensCentredOnItsScreen();
    void smallestSizeShowsEveryControl();
    void fitsItsScreen_data();
    void fitsItsScreen();
    void windowsOpenInFrontInsideTheScreen_data();
    void windowsOpenInFrontInsideTheScreen();
};

void TestMainDisp::menuTree()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    QStringList top;
    for (const QAction *a : w.menuBar()->actions())
        top << a->objectName();
    QCOMPARE(top, QStringList({ "mnuFile", "mnuSetting", "mnuUser", "numhelp" }));

    // Works for submenus too: a submenu carries the same object name on its QMenu as on its entry
    // in the parent menu, so mnuTime appears in the list of mnuSetting and can also be looked up
    // here.
    auto menu = [&w](const char *name) { return w.findChild<QMenu *>(QLatin1String(name)); };
    QCOMPARE(entries(menu("mnuFile")), QStringList({ "mnupsel", "mnuFilePrint", "-", "mnuEnd" }));
    QCOMPARE(entries(menu("mnuSetting")), QStringList({ "mnuCHname", "mnuTime" }));
    QStringList times;
    for (int k = 1; k <= 14; ++k)
        times << QStringLiteral("mnuTime1_%1").arg(k);
    QCOMPARE(entries(menu("mnuTime")), times);
    QCOMPARE(entries(menu("mnuUser")), QStringList({ "mnuSave", "-", "numhyst" }));
    QCOMPARE(entries(menu("mnuSave")), QStringList({ "mnuSave_CH", "mnuSave_ALL" }));
    QCOMPARE(entries(menu("numhelp")), QStringList({ "numhelp2", "-", "numabout" }));
    // The time-out entries count from 1. Both ways to reach an entry must give the same action,
    // and the numbers just outside, 0 and 15, give null.
    for (int k = 1; k <= 14; ++k) {
        QCOMPARE(w.mnuTime1(k), w.menuAction(QStringLiteral("mnuTime1_%1").arg(k)));
        QVERIFY(w.mnuTime1(k)->isCheckable());
    }
    QVERIFY(!w.mnuTime1(0));
    QVERIFY(!w.mnuTime1(15));
}

void TestMainDisp::captions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("wait");
    // The language travels as an int column and is cast back to ResLanguage in captions().
    QTest::newRow("English") << int(ResLanguage::English) << "TKV-500 Monitoring software"
                             << "Wait for a moment.";
    QTest::newRow("Japanese") << int(ResLanguage::Japanese) << QString::fromUtf8("TKV-500 モニタソフトウェア")
                              << QString::fromUtf8("しばらくお待ちください");
}

void TestMainDisp::captions()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, wait);
    FrameFixture fx;
    const auto lang = ResLanguage(language);
    // Set before instance() is first called, so that the window takes its captions with this
    // language in force.
    setResTextLanguage(lang);

    MainDisp &w = MainDisp::instance();
    QCOMPARE(w.windowTitle(), title);
    // Object name of each menu or entry with the number of its text in the resource table.
    const QList<QPair<const char *, int>> menus = {
        { "mnuFile", 3 },    { "mnupsel", 25 },   { "mnuFilePrint", 26 },  { "mnuEnd", 4 },
        { "mnuSetting", 5 }, { "mnuCHname", 6 },  { "mnuTime", 48 },       { "mnuUser", 7 },
        { "mnuSave", 8 },    { "mnuSave_CH", 9 }, { "mnuSave_ALL", 10 },   { "numhyst", 15 },
        { "numhelp", 11 },   { "numhelp2", 12 },  { "numabout", 13 },
    };
    for (const auto &m : menus) {
        // An empty text is ruled out first; otherwise a number without a text would match an entry
        // without a caption and the comparison below would pass.
        QVERIFY2(!ResText(m.second, lang).isEmpty(), m.first);
        QCOMPARE(w.menuAction(QLatin1String(m.first))->text(), ResText(m.second, lang));
    }
    // The time-out entries are the same in both languages.
    QCOMPARE(w.mnuTime1(1)->text(), QStringLiteral("100 msec(&Q)"));
    QCOMPARE(w.mnuTime1(10)->text(), QStringLiteral("1000 msec(&P)"));
    QCOMPARE(w.mnuTime1(14)->text(), QStringLiteral("4000 msec(&F)"));
    // A table and not 300 + i, because the sixth page takes its caption from 560.
    const int pages[] = { 300, 301, 302, 303, 304, 560 };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(w.SSTab2()->tabText(i), ResText(pages[i], lang));
    QCOMPARE(w.panelText(2), ResText(18, lang));
    QCOMPARE(w.panelText(3), ResText(20, lang));
    QCOMPARE(w.Text_readmsg()->text(), ResText(451, lang));
    QCOMPARE(w.Text_readmsg3()->text(), ResText(452, lang));
    // The comparisons above show only that the window and the resource table agree. The literals
    // pin the table itself for English; for Japanese it is enough that the text is not the English
    // one, which a fallback would give.
    if (lang == ResLanguage::English) {
        QCOMPARE(w.menuAction(QStringLiteral("mnuFile"))->text(), QStringLiteral("File(&F)"));
        QCOMPARE(w.SSTab2()->tabText(5), QStringLiteral("All channels"));
        QCOMPARE(w.panelText(2), QStringLiteral("Logging standby"));
    } else {
        QVERIFY(w.menuAction(QStringLiteral("mnuFile"))->text() != ResText(3, ResLanguage::English));
    }

    OpuningDisp &splash = OpuningDisp::instance();
    auto label = [&splash](const char *name) { return splash.findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(splash.windowTitle(), title);
    QCOMPARE(label("Label1"), ResText(2, lang));
    QCOMPARE(label("Label3"), wait);
    // Label2 and Label4 are compared with literals outside any language branch, so they have to
    // read the same in both rows. Label2 has a capital S in Software where the English window
    // title has a small one.
    QCOMPARE(label("Label2"), QStringLiteral("TKV-500 Monitoring Software"));
    QCOMPARE(label("Label4"), QStringLiteral("QPL-TKV07R"));
    QCOMPARE(splash.findChild<QAction *>(QStringLiteral("mnuEnd"))->text(), ResText(4, lang));
    QVERIFY(splash.findChild<QLabel *>(QStringLiteral("Image1")));
}

void TestMainDisp::pageContainerAndStatusBar()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    QCOMPARE(w.SSTab2()->objectName(), QStringLiteral("SSTab2"));
    QCOMPARE(w.SSTab2()->count(), 6);
    // The shared controls structure must point at the same widget, not merely at one of the same
    // name.
    QCOMPARE(w.controls().SSTab2.data(), w.SSTab2());
    QCOMPARE(w.Text_readmsg()->objectName(), QStringLiteral("Text_readmsg"));
    QCOMPARE(w.Text_readmsg3()->objectName(), QStringLiteral("Text_readmsg3"));
    // isHidden() and not !isVisible(): the window has not been shown here, so isVisible() would be
    // false for every child and prove nothing. isHidden() is true only for a widget that is itself
    // hidden.
    QVERIFY(w.Text_readmsg()->isHidden());
    QVERIFY(w.Text_readmsg3()->isHidden());
    // The notices stand outside the pages.
    QVERIFY(!w.SSTab2()->isAncestorOf(w.Text_readmsg()));

    QVERIFY(w.findChild<QStatusBar *>(QStringLiteral("StatusBar1")));
    // Panels count from 1. The text is read back through the window and from the panel widget
    // itself, so a text that was stored but not passed on to the panel would fail.
    for (int panel = 1; panel <= 4; ++panel) {
        w.setPanelText(panel, QStringLiteral("p%1").arg(panel));
        QCOMPARE(w.panelText(panel), QStringLiteral("p%1").arg(panel));
        QCOMPARE(w.findChild<StatusPanel *>(QStringLiteral("StatusBar1_%1").arg(panel))->text(),
                 QStringLiteral("p%1").arg(panel));
    }
    // A number past the last panel is dropped on writing and reads as an empty string.
    w.setPanelText(5, QStringLiteral("ignored"));
    QCOMPARE(w.panelText(5), QString());
}

void TestMainDisp::setPageKeepsCaptionAndSelection()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    // The page to be replaced is the selected one, the case in which taking out a tab would move
    // the selection. It is selected before the spy is attached, so this change is not counted.
    w.SSTab2()->setCurrentIndex(2);
    QSignalSpy changes(w.SSTab2(), &QTabWidget::currentChanged);
    // The QPointer turns null when the placeholder is destroyed. No events are processed before
    // the check below, so setPage() has to delete the old page at once; deleteLater() would not be
    // enough.
    QPointer<QWidget> placeholder = w.page(2);
    auto *page = new QWidget;
    w.setPage(2, page);
    QCOMPARE(w.page(2), page);
    QCOMPARE(w.SSTab2()->tabText(2), ResText(302));
    QCOMPARE(w.SSTab2()->currentIndex(), 2);
    QCOMPARE(changes.count(), 0);
    QVERIFY(placeholder.isNull());
    // Out of range: nothing replaced.
    auto *stray = new QWidget;
    // Pages are numbered 0 to 5, so 6 is the first number out of range. The widget is not taken
    // over then and stays with the caller, hence the delete.
    w.setPage(6, stray);
    QCOMPARE(w.SSTab2()->count(), 6);
    delete stray;
}

void TestMainDisp::loadHandlerState()
{
    FrameFixture fx;
    // Values other than 0, so that the zeros found below show that loading the window has reset
    // them.
    shared().PollCh = 7;
    shared().PollKind = 3;
    MainDisp &w = MainDisp::instance();
    QVERIFY(w.TK500Com);
    // Program refers to the control that the window holds. After unload() it must give null, or
    // later code would use a control that went with the window.
    QCOMPARE(Program::commControl(), w.TK500Com.get());
    QCOMPARE(shared().PollCh, qint16(0));
    QCOMPARE(shared().PollKind, qint16(0));
    QCOMPARE(shared().ItemCode[0], QStringLiteral("0080"));
    // Loading does not show the window; that is left to the caller.
    QVERIFY(!w.isVisible());
    MainDisp::unload();
    QVERIFY(!MainDisp::isLoaded());
    QVERIFY(!Program::commControl());
}

void TestMainDisp::opensCentredOnItsScreen()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Centred, or at the top-left of a screen smaller than the window.
    const QRect area = w.screen()->availableGeometry();
    // The frame's corner is compared, not that of the contents. The margins of the frame are known
    // only once the window system has shown the window, which is why the wait comes first.
    const QPoint d = w.frameGeometry().topLeft() - Prompt::placement(w.size(), Prompt::frameMargins(&w), area, area);
    QVERIFY2(qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
}

// Shrunk as far as it goes, the window still shows every control of every
// page whole: each lies inside its parent, and the page inside the window.
void TestMainDisp::smallestSizeShowsEveryControl()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Far below the minimum, so Qt holds the window at minimumSize().
    w.resize(1, 1);
    QTRY_COMPARE(w.size(), w.minimumSize());
    // Made smaller from outside, as a screen without a window manager lets
    // anyone do, it grows back.
    w.windowHandle()->resize(w.minimumSize() - QSize(300, 200));
    // A resize of the QWindow goes round the limit that QWidget::resize() applies, and the
    // correction arrives through events, so the size is polled.
    QTRY_COMPARE(w.size(), w.minimumSize());
    QTabWidget *tabs = w.SSTab2();
    // Faults are collected over all pages and reported together at the end, at most 20 of them.
    QStringList cut;
    for (int i = 0; i < MainDisp::PageCount; ++i) {
        tabs->setCurrentIndex(i);
        QWidget *page = tabs->widget(i);
        // Lets the page that has just become current be laid out before it is measured.
        QCoreApplication::processEvents();
        const QRect shown(page->mapTo(&w, QPoint()), page->size());
        if (!w.rect().contains(shown))
            cut << QStringLiteral("page %1").arg(i);
        const QList<QWidget *> children = page->findChildren<QWidget *>();
        for (QWidget *c : children) {
            // Separate windows are not bound to their parent's area. isVisibleTo(page) leaves out
            // controls hidden on the page whatever the state of the window around it.
            if (c->isWindow() || !c->isVisibleTo(page) || !c->parentWidget())
                continue;
            // geometry() is in the parent's coordinates, so it is held against the parent's own
            // rectangle. In a parent 200 wide, a control at x 150 with width 60 ends at 209, past
            // 199, and is listed. As every level is checked, a control inside its parent is inside
            // the page as well.
            if (!c->parentWidget()->rect().contains(c->geometry()))
                cut << QStringLiteral("page %1: %2 %3 in %4 %5")
                           .arg(i)
                           .arg(c->objectName(), QLatin1String(c->metaObject()->className()),
                                c->parentWidget()->objectName())
                           .arg(QStringLiteral("%1x%2").arg(c->parentWidget()->width()).arg(c->parentWidget()->height()));
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 20).join(QLatin1Char('\n'))));
}

void TestMainDisp::fitsItsScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a desk's 1400 x 900: as the pages need, no scroll bar") << QStringLiteral("desk") << false;
    QTest::newRow("a panel PC's 1024 x 768: the available area, the pages scroll") << QStringLiteral("panel") << true;
}

// The window's frame lies inside its screen's available area. On a screen
// too small for the pages the window takes that area and every named
// control of every page can be scrolled into view; on a larger one the
// window is as large as its pages need and nothing scrolls.
void TestMainDisp::fitsItsScreen()
{
    QFETCH(QString, screen);
    QFETCH(bool, scrolls);
    QScreen *on = nullptr;
    // The names desk and panel come from the configuration that main() writes. On another platform
    // no screen matches and the row is skipped.
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == screen)
            on = s;
    }
    if (!on)
        QSKIP("runs on the offscreen platform with the screens that main() gives it");
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    // Screen and position are set before show(), so that the window opens on the wanted screen;
    // for the panel PC the corner is at 1400, 0.
    w.setScreen(on);
    w.move(on->geometry().topLeft());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect area = on->availableGeometry();
    QTRY_VERIFY2(area.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
    auto *scroll = qobject_cast<QScrollArea *>(w.centralWidget());
    QVERIFY(scroll);
    QTabWidget *tabs = w.SSTab2();
    if (!scrolls) {
        QCOMPARE(w.size(), w.minimumSize());
        // expandedTo() takes the larger value in each direction, so the result equals the size
        // only if neither width nor height is below the hint. A size of 900 x 600 with a hint of
        // 950 x 500 gives 950 x 600 and fails.
        QCOMPARE(tabs->size().expandedTo(tabs->minimumSizeHint()), tabs->size());
    } else {
        QCOMPARE(w.frameGeometry().size(), area.size());
    }
    QStringList unreachable;
    for (int i = 0; i < MainDisp::PageCount; ++i) {
        tabs->setCurrentIndex(i);
        QWidget *page = tabs->widget(i);
        QCoreApplication::processEvents();
        // Checked anew on each page, since one scroll area holds the whole tab widget.
        QCOMPARE(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(), scrolls);
        const QList<QWidget *> children = page->findChildren<QWidget *>();
        for (QWidget *c : children) {
            // A control larger than the viewport can never be shown whole, so it is passed over,
            // as are unnamed and hidden ones.
            if (c->objectName().isEmpty() || !c->isVisibleTo(page) || c->width() > scroll->viewport()->width()
                || c->height() > scroll->viewport()->height())
                continue;
            // With margins of 0 the area scrolls just as far as needed. The position is then taken
            // relative to the viewport, which already includes the scrolling.
            scroll->ensureWidgetVisible(c, 0, 0);
            const QRect shown(c->mapTo(scroll->viewport(), QPoint()), c->size());
            if (!scroll->viewport()->rect().contains(shown))
                unreachable << QStringLiteral("page %1: %2").arg(i).arg(c->objectName());
        }
    }
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.mid(0, 20).join(QLatin1Char('\n'))));
}

void TestMainDisp::windowsOpenInFrontInsideTheScreen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QPoint>("at");
    // Each entry is tried from two positions. From 700, 500 the main window may reach past the
    // screen's edge, where centring on it could put the opened window partly outside.
    for (const char *entry : { "numhyst", "mnuSave_CH", "mnuSave_ALL", "mnuCHname", "numabout" }) {
        QTest::addRow("%s, the main window at the top left", entry) << QString::fromLatin1(entry) << QPoint(0, 0);
        QTest::addRow("%s, the main window at 700, 500", entry) << QString::fromLatin1(entry) << QPoint(700, 500);
    }
}

// A window that a menu entry opens stands wholly inside the screen with its
// frame, centred on the main window's frame where the screen leaves room,
// and in front of the main window without being modal.
void TestMainDisp::windowsOpenInFrontInsideTheScreen()
{
    QFETCH(QString, entry);
    QFETCH(QPoint, at);
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.move(at);
    QTRY_COMPARE(w.frameGeometry().topLeft(), at);
    // The opened window is recognised as the visible top-level widget that was not in this list
    // before the entry was triggered.
    const QWidgetList before = QApplication::topLevelWidgets();
    QAction *action = w.menuAction(entry);
    QVERIFY(action);
    action->trigger();
    // Declared after the fixture and so destroyed before it, also when a failed check returns
    // early.
    std::unique_ptr<QWidget> opened;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && !before.contains(top))
            opened.reset(top);
    }
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
    const QRect area = w.screen()->availableGeometry();
    const auto framed = [&] { return QStringLiteral("%1,%2 %3x%4").arg(opened->frameGeometry().x()).arg(opened->frameGeometry().y())
                                  .arg(opened->frameGeometry().width()).arg(opened->frameGeometry().height()); };
    QTRY_VERIFY2(area.contains(opened->frameGeometry()), qPrintable(framed()));
    // Only with the main window wholly on the screen is there surely room to centre. One pixel is
    // allowed for rounding: in a frame 401 wide the centre is 200, while a window 100 wide placed
    // at 150 has its centre at 199.
    if (area.contains(w.frameGeometry())) {
        const QPoint off = opened->frameGeometry().center() - w.frameGeometry().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(framed()));
    }
    // The window system keeps a dialog of a window in front of it.
    QVERIFY(opened->windowHandle());
    // The transient parent and the dialog type tell the window system to keep the window in front;
    // being non-modal, it leaves the main window usable.
    QCOMPARE(opened->windowHandle()->transientParent(), w.windowHandle());
    QCOMPARE(opened->windowHandle()->type(), Qt::Dialog);
    QCOMPARE(opened->windowModality(), Qt::NonModal);
}

// Two screens side by side, as the offscreen platform is told: a desk's
// and a panel PC's. Every other test runs on the first.
int main(int argc, char **argv)
{
    // Lives until main() returns, so the configuration file outlasts the application object.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    // Only the plain platform name is extended. A value that already has options, or another
    // platform, stays as it is.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({ "screens": [
            { "name": "desk", "x": 0, "y": 0, "width": 1400, "height": 900 },
            { "name": "panel", "x": 1400, "y": 0, "width": 1024, "height": 768 } ] })");
        // Closed before the application starts, so that the whole text is on disk when the
        // platform plugin reads it.
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    // Built after the variable is set, because the platform and its options are read when the
    // QApplication is constructed. This order is why the test has its own main().
    QApplication app(argc, argv);
    TestMainDisp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_maindisp.moc"
