// Printer selection and window printing on the real print system: the
// window goes through CUPS to the cups-pdf queue and the PDF that arrives
// is measured. scripts/test.sh sets the print system up.

#include "app/maindisp.h"
#include "frame/restext.h"
#include "operations/prnselect.h"
#include "operations/windowprint.h"
#include "support/framefixture.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// The first cups-pdf queue the print system offers, else empty.
QString pdfQueue()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), { QStringLiteral("-v") });
    if (!lpstat.waitForFinished(10000))
        return QString();
    const QStringList lines = QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'));
    static const QRegularExpression device(QStringLiteral("^device for (\\S+): cups-pdf:"));
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = device.match(line);
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// Where cups-pdf puts the user's files.
QString pdfFolder()
{
    const passwd *pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : qgetenv("HOME").constData()) + QStringLiteral("/PDF");
}

QSet<QString> pdfFiles()
{
    QSet<QString> files;
    for (const QFileInfo &f : QDir(pdfFolder()).entryInfoList({ QStringLiteral("*.pdf") }, QDir::Files))
        files.insert(f.absoluteFilePath());
    return files;
}

// A print job title of this test run's own: other programs (another run of
// the tests among them) may print to the same queue at the same time. The
// queue names its files after the title, which is kept to letters and
// digits so that it stands unchanged in the name.
QString ownJobTitle()
{
    static int jobs = 0;
    return QStringLiteral("TKV500test%1n%2").arg(QCoreApplication::applicationPid()).arg(++jobs);
}

// Waits for the PDF of the job titled title, until its size has settled.
QString newPdf(const QString &title)
{
    QElapsedTimer clock;
    clock.start();
    QString found;
    qint64 size = -1;
    while (clock.elapsed() < 120000) {
        if (found.isEmpty()) {
            for (const QString &f : pdfFiles()) {
                if (QFileInfo(f).fileName().contains(title))
                    found = f;
            }
        }
        if (!found.isEmpty()) {
            const qint64 now = QFileInfo(found).size();
            if (now > 0 && now == size)
                return found;
            size = now;
        }
        QTest::qWait(300);
    }
    return found;
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Page size in points, from pdfinfo.
QSizeF pageSize(const QString &pdf)
{
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = re.match(run(QStringLiteral("pdfinfo"), { pdf }));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The page rendered at 72 dpi (one pixel a point) and the box of what is
// printed on it (every pixel that is not paper white).
QRect printedBox(const QString &pdf)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), pdf, base });
    const QImage page(base + QStringLiteral(".png"));
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 245)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// How a page came out. The print system puts a landscape page on the
// upright sheet turned by a quarter, as a printer does: then the PDF's page
// is upright and the picture on it turned.
struct PrintedPage
{
    bool landscape = false;
    bool turned = false;
    QSizeF picture;   // the picture's size as it reads on the page
};

// window: the printed window's size, whose ratio tells whether the
// picture is turned.
PrintedPage printedPage(const QSizeF &page, const QRect &box, const QSize &window)
{
    PrintedPage p;
    p.picture = QSizeF(box.size());
    if (page.width() > page.height()) {
        p.landscape = true;
        return p;
    }
    const double ratio = double(window.width()) / window.height();
    const double printed = double(box.width()) / box.height();
    p.turned = qAbs(printed - 1 / ratio) < qAbs(printed - ratio);
    p.landscape = p.turned;
    if (p.turned)
        p.picture.transpose();
    return p;
}

// A window of one dark colour, so that the printed picture's extent shows.
class DarkWindow : public QWidget
{
public:
    explicit DarkWindow(QSize size)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        resize(size);
    }
};

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void findPrinterIndex_data();
    void findPrinterIndex();
    void selectionOutcomes_data();
    void selectionOutcomes();
    void fitRect_data();
    void fitRect();
    void printsToTheQueue_data();
    void printsToTheQueue();
    void printMenuPrintsTheMainWindow();
    void noPrinter();

private:
    // Makes the PDF queue the printer in use, through the selection dialog
    // (the system's default may be a real printer).
    void chooseQueue();

    QString m_queue;
};

void TestPrinting::chooseQueue()
{
    Prompt::answerDialogs([this](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("prnName"))->setEditText(m_queue);
        dialog->findChild<QPushButton *>(QStringLiteral("prnOK"))->click();
        return int(QDialog::Accepted);
    });
    WindowPrint::mnupsel_Click(nullptr);
    Prompt::answerDialogs({});
    QCOMPARE(WindowPrint::currentPrinter(), m_queue);
}

void TestPrinting::initTestCase()
{
    m_queue = pdfQueue();
    if (m_queue.isEmpty())
        QFAIL("No print server with a cups-pdf queue: install cups and printer-driver-cups-pdf, start cupsd "
              "and add a queue (scripts/test.sh does all three).");
    if (!WindowPrint::printerNames().contains(m_queue))
        QFAIL(qPrintable(QStringLiteral("Qt's print support does not list the queue %1: is the CUPS print "
                                        "support plugin of Qt installed?")
                             .arg(m_queue)));
    if (run(QStringLiteral("pdfinfo"), { QStringLiteral("-v") }).isNull()
        && QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QFAIL("pdfinfo and pdftoppm are missing: install poppler-utils.");
    setResTextLanguage(ResLanguage::English);
}

void TestPrinting::cleanup()
{
    Prompt::answerDialogs({});
    Prompt::answerMessages({});
    WindowPrint::resetCurrentPrinter();
    WindowPrint::setJobTitle(QString());
}

void TestPrinting::findPrinterIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << "PDF" << 0;
    QTest::newRow("second") << "Office" << 1;
    QTest::newRow("letter case differs") << "pdf" << -1;
    QTest::newRow("trailing blank") << "PDF " << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestPrinting::findPrinterIndex()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(int(prnselect::FindPrinterIndex({ "PDF", "Office", "PDF" }, name)), index);
}

void TestPrinting::selectionOutcomes_data()
{
    // What the operator does at each showing of the dialog: "type:NAME"
    // then OK, "cancel", "close".
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("showings");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("exact name") << QStringList { "type:QUEUE" } << 1 << true;
    QTest::newRow("letter case differs, then cancel") << QStringList { "type:queue", "cancel" } << 2 << false;
    QTest::newRow("unknown, then exact") << QStringList { "type:nothing", "keep:QUEUE" } << 2 << true;
    QTest::newRow("cancel") << QStringList { "cancel" } << 1 << false;
    QTest::newRow("close box") << QStringList { "close" } << 1 << false;
}

void TestPrinting::selectionOutcomes()
{
    QFETCH(QStringList, actions);
    QFETCH(int, showings);
    QFETCH(bool, chosen);
    const QString before = WindowPrint::currentPrinter();
    int shown = 0;
    QString textAtShowing;
    QString keptText = QStringLiteral("nothing");
    Prompt::answerDialogs([&](QDialog *dialog) {
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("prnName"));
        if (shown > 0)
            textAtShowing = box->currentText();
        QString action = actions.value(shown++, QStringLiteral("cancel"));
        action.replace(QLatin1String("QUEUE"), m_queue);
        action.replace(QLatin1String("queue"), m_queue.toLower() == m_queue ? m_queue.toUpper() : m_queue.toLower());
        if (action.startsWith(QLatin1String("type:")) || action.startsWith(QLatin1String("keep:"))) {
            if (action.startsWith(QLatin1String("keep:")))
                keptText = textAtShowing;
            box->setEditText(action.mid(5));
            dialog->findChild<QPushButton *>(QStringLiteral("prnOK"))->click();
        } else if (action == QLatin1String("cancel")) {
            dialog->findChild<QPushButton *>(QStringLiteral("prnCancel"))->click();
        } else {
            dialog->close();
        }
        return dialog->result();
    });
    WindowPrint::mnupsel_Click(nullptr);
    QCOMPARE(shown, showings);
    QCOMPARE(keptText, QStringLiteral("nothing"));   // a typed text is kept for the next showing
    QCOMPARE(WindowPrint::currentPrinter(), chosen ? m_queue : before);
}

void TestPrinting::fitRect_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("printable");
    QTest::addColumn<QRectF>("target");
    QTest::newRow("wider than the page: fills the width") << QSizeF(200, 100) << QSizeF(300, 200)
                                                          << QRectF(0, 0, 300, 150);
    QTest::newRow("taller than the page: fills the height") << QSizeF(100, 200) << QSizeF(300, 200)
                                                            << QRectF(0, 0, 100, 200);
    QTest::newRow("same ratio") << QSizeF(30, 20) << QSizeF(300, 200) << QRectF(0, 0, 300, 200);
    QTest::newRow("empty picture") << QSizeF(0, 0) << QSizeF(300, 200) << QRectF();
}

void TestPrinting::fitRect()
{
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, printable);
    QFETCH(QRectF, target);
    QCOMPARE(WindowPrint::fitRect(picture, printable), target);
}

void TestPrinting::printsToTheQueue_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("landscape");
    // Relative to the printable area: a very wide window fills its width,
    // a very tall one its height.
    QTest::newRow("wide") << QSize(900, 300) << true;
    QTest::newRow("tall") << QSize(300, 900) << false;
    QTest::newRow("square prints upright") << QSize(500, 500) << false;
}

void TestPrinting::printsToTheQueue()
{
    QFETCH(QSize, window);
    QFETCH(bool, landscape);
    QStringList messages;
    Prompt::answerMessages([&](const Prompt::Message &m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    chooseQueue();

    DarkWindow w(window);
    const QString title = ownJobTitle();
    WindowPrint::setJobTitle(title);
    QVERIFY(WindowPrint::mnuFilePrint_Click(&w));
    QVERIFY(messages.isEmpty());
    const QString pdf = newPdf(title);
    QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no PDF arrived in %1").arg(pdfFolder())));

    const QSizeF page = pageSize(pdf);
    QVERIFY(!page.isEmpty());
    const QRect box = printedBox(pdf);
    QVERIFY(!box.isEmpty());
    const PrintedPage printed = printedPage(page, box, window);
    QCOMPARE(printed.landscape, landscape);

    // The printable area the queue gives, in points, as the program saw it.
    QPrinter printer(QPrinterInfo::printerInfo(m_queue), QPrinter::HighResolution);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    const QSizeF expected = WindowPrint::fitRect(QSizeF(window), printable.size()).size();
    const double tolerance = 3;   // points: rendering and rounding
    QVERIFY2(qAbs(printed.picture.width() - expected.width()) <= tolerance
                 && qAbs(printed.picture.height() - expected.height()) <= tolerance,
             qPrintable(QStringLiteral("printed %1x%2, expected %3x%4")
                            .arg(printed.picture.width()).arg(printed.picture.height())
                            .arg(expected.width()).arg(expected.height())));
    // It fills the width or the height of the printable area.
    QVERIFY(qAbs(printed.picture.width() - printable.width()) <= tolerance
            || qAbs(printed.picture.height() - printable.height()) <= tolerance);
    // An upright page shows where it stands: the top-left of the printable
    // area.
    if (!printed.turned) {
        QVERIFY(qAbs(box.left() - printable.left()) <= tolerance);
        QVERIFY(qAbs(box.top() - printable.top()) <= tolerance);
    }
}

void TestPrinting::printMenuPrintsTheMainWindow()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    w.resize(1000, 700);
    QStringList messages;
    Prompt::answerMessages([&](const Prompt::Message &m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    chooseQueue();
    const QString title = ownJobTitle();
    WindowPrint::setJobTitle(title);
    w.menuAction(QStringLiteral("mnuFilePrint"))->trigger();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    const QString pdf = newPdf(title);
    QVERIFY(!pdf.isEmpty());
    // The window is wider than high: landscape.
    QVERIFY(printedPage(pageSize(pdf), printedBox(pdf), w.size()).landscape);
}

void TestPrinting::noPrinter()
{
    // A print system that cannot be reached lists no printer: the same
    // program in a child process whose CUPS_SERVER points nowhere.
    if (qEnvironmentVariableIsSet("TKV500_NO_PRINTER_CHILD"))
        QSKIP("runs only in the parent");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    env.insert(QStringLiteral("TKV500_NO_PRINTER_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--no-printer") });
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("no-printer: ok")), qPrintable(out));
}

// The child's part of noPrinter: message 30 and an empty list at Printer
// Selection, message 30 at Print, no crash.
static int noPrinterChild()
{
    setResTextLanguage(ResLanguage::English);
    if (!WindowPrint::printerNames().isEmpty()) {
        printf("no-printer: printers listed\n");
        return 1;
    }
    QStringList messages;
    Prompt::answerMessages([&](const Prompt::Message &m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    int listed = -1;
    Prompt::answerDialogs([&](QDialog *dialog) {
        listed = dialog->findChild<QComboBox *>(QStringLiteral("prnName"))->count();
        dialog->findChild<QPushButton *>(QStringLiteral("prnOK"))->click();   // matches nothing
        auto again = [dialog] { dialog->findChild<QPushButton *>(QStringLiteral("prnCancel"))->click(); };
        Prompt::answerDialogs([again](QDialog *) {
            again();
            return int(QDialog::Rejected);
        });
        return int(QDialog::Accepted);
    });
    WindowPrint::mnupsel_Click(nullptr);
    QWidget w;
    w.resize(200, 100);
    const bool printed = WindowPrint::mnuFilePrint_Click(&w);
    const QStringList expected { ResText(30), ResText(30) };
    if (listed != 0 || printed || messages != expected) {
        printf("no-printer: listed %d, printed %d, messages %s\n", listed, int(printed),
               qPrintable(messages.join(QLatin1String(" | "))));
        return 1;
    }
    printf("no-printer: ok\n");
    return 0;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--no-printer") == 0)
        return noPrinterChild();
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printing.moc"
