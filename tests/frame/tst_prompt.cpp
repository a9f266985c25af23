// Where message boxes and dialogs stand and how wide they are.

#include "frame/opuningdisp.h"
#include "frame/prompt.h"
#include "frame/restext.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// Two ways of looking at a box are used: the dialog tests install a handler that answers in place
// of the user, while the message box test lets a real box open and closes it from a timer.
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
};

namespace {

// Pairs of row name and window title; the titles are UTF-8 and have to be decoded with fromUtf8.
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
    layout->addWidget(new QLabel(QStringLiteral("OK"), dialog));
    return dialog;
}

// The centre of r within a pixel or two.
bool centredOn(const QRect &r, const QRect &on)
{
    const QPoint d = r.center() - on.center();
    return qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
}

} // namespace

// An empty handler takes away the automatic answer, which would otherwise still hold for the next
// test and its captured local variable. The splash window is unloaded only if a test has loaded
// it, as instance() is what brings it up.
void TestPrompt::cleanup()
{
    Prompt::answerDialogs({});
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
    window.setGeometry(300, 200, 700, 500);
    window.show();
    // The window's frame is compared later, so it has to be on the screen first; before that its
    // frame size isn't settled.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog *dialog = smallDialog(&window, title);
    QRect placed;
    // The handler receives the dialog after it has been sized and placed, which makes this the
    // moment to record its frame. The value it returns becomes the result of Prompt::exec.
    Prompt::answerDialogs([&placed](QDialog *d) {
        placed = d->frameGeometry();
        return int(QDialog::Accepted);
    });
    QCOMPARE(Prompt::exec(dialog), int(QDialog::Accepted));
    QVERIFY2(placed.width() >= Prompt::titleWidth(dialog, title), qPrintable(QString::number(placed.width())));
    // Room for the bare text is not enough: the frame has to be strictly wider than the title
    // drawn in the dialog's font.
    QVERIFY(placed.width() > QFontMetrics(dialog->font()).horizontalAdvance(title));
    QVERIFY2(centredOn(placed, window.frameGeometry()), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
    delete dialog;
}

// While the main window is still hidden, a dialog of it stands on the
// splash window.
void TestPrompt::dialogOfHiddenWindowOnSplash()
{
    QMainWindow hidden;
    // Never shown, only given a place, so the dialog has a parent whose position must not be used.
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
    // The centre is compared with the splash window, although the dialog's parent is the hidden
    // window.
    QVERIFY(centredOn(placed, splash.frameGeometry()));
    delete dialog;
}

void TestPrompt::messageBoxOnItsWindow_data()
{
    addTitles();
}

// A real message box, closed as soon as it stands on the screen.
void TestPrompt::messageBoxOnItsWindow()
{
    QFETCH(QString, title);
    QMainWindow window;
    window.setGeometry(250, 150, 800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRect placed;
    int needed = 0;
    // Prompt::message doesn't return until the box is closed, so the timer is started first and
    // fires inside the box's own event loop.
    QTimer::singleShot(100, [&] {
        QWidget *box = QApplication::activeModalWidget();
        // Without a box the rectangle stays invalid, and the isValid check below reports it.
        if (!box)
            return;
        placed = box->frameGeometry();
        // The needed width is measured on the box itself, so it has to be taken before the box is
        // closed.
        needed = Prompt::titleWidth(box, title);
        // Closing works because No is the box's only button with a rejecting role, which Qt then
        // uses as its escape button; a message box without one ignores the close.
        box->close();
    });
    Prompt::message(&window, QMessageBox::Warning, title, QStringLiteral("Yes?"),
                    QMessageBox::Yes | QMessageBox::No);
    QVERIFY(placed.isValid());
    QVERIFY2(placed.width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(placed.width()).arg(needed)));
    const QPoint d = placed.center() - window.frameGeometry().center();
    // A message box settles its own height when shown: centred across, near
    // the middle down.
    QVERIFY2(qAbs(d.x()) <= 2 && qAbs(d.y()) <= placed.height() / 2,
             qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
}

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
