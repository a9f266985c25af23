// Where message boxes and dialogs stand and how wide they are.

#include "frame/opuningdisp.h"
#include "frame/prompt.h"
#include "frame/restext.h"

#include <QApplication>
#include <QScreen>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// Measures where Prompt puts real windows on the screen and checks its placement arithmetic on
// plain numbers. Dialogs run through Prompt::exec with a handler that notes the frame and answers
// in the operator's place, while a message box is measured and closed by a timer. Owner windows
// are shown and exposed first, since a hidden owner leads to a different place. The placement
// table needs no window and covers the edges that a real desktop may not offer.
class TestPrompt : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void dialogOnItsWindow_data();
    void dialogOnItsWindow();
    void dialogOfHiddenWindowOnSplash();
    void messageBoxOnItsWindow_data();
    void messageBoxOnItsWindow();
    void placement_data();
    void placement();
    void plainWindowOpensOnItsWindow();
    void windowWithoutOwnerCentredOnceFramed();
};

namespace {

// Row name and UTF-8 title. Tests also take entries 0 and 2 by index, so the order matters.
const char *const Titles[][2] = {
    { "English", "Communication condition setting display" },
    { "Japanese", "通信条件設定画面" },
    { "English, quit question", "TKV-500 Monitoring software" },
    { "Japanese, quit question", "TKV-500 モニタソフトウェア" },
};

void addTitles()
{
    QTest::addColumn<QString>("title");
    for (const auto &t : Titles)
        QTest::newRow(t[0]) << QString::fromUtf8(t[1]);
}

// A small dialog, narrower than its title.
QDialog *smallDialog(QWidget *parent, const QString &title)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    // The short label needs little room, so a dialog as wide as its title got that width from
    // Prompt, not from its layout.
    layout->addWidget(new QLabel(QStringLiteral("OK"), dialog));
    return dialog;
}

// The centre of r within a pixel or two.
bool centredOn(const QRect &r, const QRect &on)
{
    // QRect::center() rounds to whole pixels, so rectangles of odd and even size can differ
    // slightly even when centred.
    const QPoint d = r.center() - on.center();
    return qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
}

// The frame around a shown window.
QMargins frameOf(const QWidget *window)
{
    const QRect f = window->frameGeometry();
    const QRect g = window->geometry();
    // right() and bottom() lie one pixel inside the edge in both rectangles, so the differences
    // are still the true border widths. The window has to be framed already, otherwise the margins
    // are zero.
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

} // namespace

void TestPrompt::cleanup()
{
    // The handlers hold a reference to a local QRect of the test that set them, so none may stay
    // installed after it.
    Prompt::answerDialogs({});
    // A splash left standing would still be there for later tests, which expect their windows on
    // an owner or on the screen.
    if (OpuningDisp::isLoaded())
        OpuningDisp::unload();
}

void TestPrompt::dialogOnItsWindow_data()
{
    addTitles();
}

void TestPrompt::dialogOnItsWindow()
{
    QFETCH(QString, title);
    QMainWindow window;
    window.setGeometry(50, 40, 700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog *dialog = smallDialog(&window, title);
    QRect placed;
    // The frame is read inside the handler, while the dialog stands in place; the value returned
    // becomes the result of Prompt::exec.
    Prompt::answerDialogs([&placed](QDialog *d) {
        placed = d->frameGeometry();
        return int(QDialog::Accepted);
    });
    QCOMPARE(Prompt::exec(dialog), int(QDialog::Accepted));
    QVERIFY2(placed.width() >= Prompt::titleWidth(dialog, title), qPrintable(QString::number(placed.width())));
    // A second check that does not rely on titleWidth: the frame has to be wider than the bare
    // title text in the dialog's font.
    QVERIFY(placed.width() > QFontMetrics(dialog->font()).horizontalAdvance(title));
    QVERIFY2(centredOn(placed, window.frameGeometry()), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
    delete dialog;
}

// While the main window is still hidden, a dialog of it stands on the
// splash window.
void TestPrompt::dialogOfHiddenWindowOnSplash()
{
    QMainWindow hidden;
    // The window is never shown. Its own centre would be 99,49, so a dialog that went by this
    // rectangle would not be centred on the splash.
    hidden.setGeometry(0, 0, 200, 100);
    OpuningDisp &splash = OpuningDisp::instance();
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QDialog *dialog = smallDialog(&hidden, QString::fromUtf8(Titles[0][1]));
    QRect placed;
    Prompt::answerDialogs([&placed](QDialog *d) {
        placed = d->frameGeometry();
        return int(QDialog::Accepted);
    });
    Prompt::exec(dialog);
    QVERIFY(centredOn(placed, splash.frameGeometry()));
    delete dialog;
}

void TestPrompt::messageBoxOnItsWindow_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("window");
    for (const auto &t : Titles)
        QTest::newRow(t[0]) << QString::fromUtf8(t[1]) << QStringLiteral("Yes?") << QRect(120, 100, 500, 400);
    // A window at the screen's left edge, narrower than its box.
    QTest::newRow("box wider than its window at the left edge")
        << QString::fromUtf8(Titles[0][1])
        << QStringLiteral("The file could not be read. Check the folder, the name and the drive, then try again. "
                          "Nothing was loaded: the settings shown are the ones the controllers hold.")
        << QRect(0, 0, 300, 200);
    // The window runs from x = -250 to 249, so the box has to be kept on the screen instead of
    // following the window's centre blindly.
    QTest::newRow("window half off the screen") << QString::fromUtf8(Titles[2][1]) << QStringLiteral("Yes?")
                                                << QRect(-250, 300, 500, 400);
}

// A real message box, closed as soon as it stands on the screen: it stands
// where the placement puts a box of its final size.
void TestPrompt::messageBoxOnItsWindow()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QRect, window);
    QMainWindow owner;
    owner.setGeometry(window);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QRect placed;
    QRect expected;
    int needed = 0;
    // Started before the message call, which blocks: the timer fires inside the box's own event
    // loop.
    QTimer::singleShot(100, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        placed = box->frameGeometry();
        // placement() takes the client size and the margins apart but returns the corner of the
        // whole frame, so the expected rectangle is completed with the frame's size.
        expected = QRect(Prompt::placement(box->size(), frameOf(box), owner.frameGeometry(),
                                           box->screen()->availableGeometry()),
                         placed.size());
        needed = Prompt::titleWidth(box, title);
        // Everything is measured before this line, because closing ends the call that owns the
        // box. A QMessageBox can be closed this way only if it has an escape button, and here No
        // serves as one.
        box->close();
    });
    Prompt::message(&owner, QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(placed.isValid());
    QVERIFY2(placed.width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(placed.width()).arg(needed)));
    QCOMPARE(placed, expected);
    QVERIFY(owner.screen()->availableGeometry().contains(placed));
}

void TestPrompt::placement_data()
{
    // size is the client area without its frame, while topLeft is the corner of the frame. The box
    // is centred on the rectangle "on" and then kept inside "available".
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("on");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    const QRect screen(0, 0, 1400, 900);
    const QMargins none;
    // 300 + (700 - 200) / 2 = 550 and 200 + (500 - 100) / 2 = 400.
    QTest::newRow("centred on its window") << QSize(200, 100) << none << QRect(300, 200, 700, 500) << screen
                                           << QPoint(550, 400);
    QTest::newRow("centred on the screen") << QSize(400, 300) << none << screen << screen << QPoint(500, 300);
    // Centring gives x = (444 - 500) / 2 = -28, which is moved to the left edge at 0; y = 50 needs
    // no change.
    QTest::newRow("window at 0,0, box wider than it")
        << QSize(500, 200) << none << QRect(0, 0, 444, 300) << screen << QPoint(0, 50);
    QTest::newRow("window half off the left") << QSize(400, 200) << none << QRect(-300, 100, 600, 400) << screen
                                              << QPoint(0, 200);
    QTest::newRow("window half off the top") << QSize(400, 200) << none << QRect(400, -300, 600, 400) << screen
                                             << QPoint(500, 0);
    // Centring gives 1150,750. The largest corner that fits is 1400 - 500 = 900 and 900 - 300 =
    // 600.
    QTest::newRow("window half off the lower right")
        << QSize(500, 300) << none << QRect(1100, 700, 600, 400) << screen << QPoint(900, 600);
    // Nothing fits here: the right-hand limit is 1400 - 1600 = -200, left of the screen. The left
    // and top edges win, so the title stays in reach.
    QTest::newRow("larger than the screen") << QSize(1600, 1000) << none << QRect(100, 100, 800, 600) << screen
                                            << QPoint(0, 0);
    QTest::newRow("wider than the screen") << QSize(1600, 200) << none << QRect(100, 100, 800, 600) << screen
                                           << QPoint(0, 300);
    // The top edge is that of the available area, 30, and not 0.
    QTest::newRow("larger than an area below a panel")
        << QSize(1600, 1000) << none << screen << QRect(0, 30, 1400, 870) << QPoint(0, 30);
    QTest::newRow("on a second screen") << QSize(300, 200) << none << QRect(1500, 100, 800, 600)
                                        << QRect(1400, 0, 1920, 1080) << QPoint(1750, 300);
    // Centring gives x = 1300 + (200 - 300) / 2 = 1250, which lies on the first screen; the box is
    // held at this screen's left edge, 1400.
    QTest::newRow("second screen, window over its left edge")
        << QSize(300, 200) << none << QRect(1300, 100, 200, 600) << QRect(1400, 0, 1920, 1080) << QPoint(1400, 300);

    // A title bar of 20 and borders of 1, 1 and 5 around the client area.
    const QMargins frame(1, 20, 1, 5);
    // The frame makes the box 300 x 200, so the corner is 300 + 200 = 500 and 200 + 150 = 350.
    QTest::newRow("framed, centred on its window")
        << QSize(298, 175) << frame << QRect(300, 200, 700, 500) << screen << QPoint(500, 350);
    // The framed box is 540 x 425, which limits the corner to 1400 - 540 = 860 and 900 - 425 =
    // 475. Without the borders in the sum, they would hang off the screen.
    QTest::newRow("framed, on a window at the lower right: the frame's bottom edge on the screen's")
        << QSize(538, 400) << frame << QRect(700, 500, 1061, 800) << screen << QPoint(860, 475);
    // The height of 225 leaves 175 to share; half of it is rounded down to 87, hence y = 387.
    QTest::newRow("framed, on a window at the lower right: the frame's right edge on the screen's")
        << QSize(600, 200) << frame << QRect(1000, 300, 700, 400) << screen << QPoint(798, 387);
    QTest::newRow("framed, half off the top: the title bar on the screen")
        << QSize(400, 200) << frame << QRect(400, -300, 600, 400) << screen << QPoint(499, 0);
    QTest::newRow("framed, larger than the screen") << QSize(1500, 1000) << frame << QRect(100, 100, 800, 600)
                                                    << screen << QPoint(0, 0);
    // 1398 + 2 and 845 + 25 fill the area exactly, so an exact fit must not be shifted.
    QTest::newRow("framed, the frame as large as the area below a panel")
        << QSize(1398, 845) << frame << screen << QRect(0, 30, 1400, 870) << QPoint(0, 30);
}

void TestPrompt::placement()
{
    QFETCH(QSize, size);
    QFETCH(QMargins, frame);
    QFETCH(QRect, on);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    QCOMPARE(Prompt::placement(size, frame, on, available), topLeft);
}

// A modeless plain window opens on its parent's window, once; shown again
// while open it stays where the operator left it.
void TestPrompt::plainWindowOpensOnItsWindow()
{
    QMainWindow main;
    main.setGeometry(150, 100, 500, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget window(&main, Qt::Window);
    window.setWindowTitle(QString::fromUtf8(Titles[0][1]));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("OK")));
    window.resize(260, 120);
    // present() returns while the window stays open, so the test waits for it to be exposed before
    // measuring.
    Prompt::present(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(centredOn(window.frameGeometry(), main.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2").arg(window.x()).arg(window.y())));
    QVERIFY(window.width() >= Prompt::titleWidth(&window, window.windowTitle()));
    // Far from the centred position, so a second centring by the next present() would show in
    // pos().
    window.move(10, 20);
    Prompt::present(&window);
    QCOMPARE(window.pos(), QPoint(10, 20));
}

// A window that belongs to no shown window is placed before anything tells
// its frame: once framed it is centred on the screen with its frame.
void TestPrompt::windowWithoutOwnerCentredOnceFramed()
{
    QWidget window(nullptr, Qt::Window);
    window.setWindowTitle(QString::fromUtf8(Titles[0][1]));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("OK")));
    Prompt::present(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    // Measured afresh on each call, because the frame may arrive only after the window is exposed.
    // With a title bar of 20 and a bottom border of 5, centring the client area alone would leave
    // the frame about 7 pixels too high.
    const auto off = [&] { return window.frameGeometry().center() - area.center(); };
    QTRY_VERIFY2(qAbs(off().x()) <= 1 && qAbs(off().y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(off().x()).arg(off().y())));
}

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
