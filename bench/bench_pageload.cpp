// The all-channels page's Load against tkv500-sim with 80 answering
// channels paced at 19200 bit/s: the page file is read and every channel's
// settings are rewritten (49 writes each, channel after channel). The
// writes' line time against the time the Load took is the share of the
// line's limit.
//
//     bench_pageload [--sim PATH]
//
// The settings the Load sends are first read from an unpaced simulator with
// the same installation, so that no write is refused.

#include "benchpeer.h"

#include "app/maindisp.h"
#include "display/allchannelspage.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "link/serialcommcontrol.h"
#include "link/startupread.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Channels = 80;
constexpr int Baud = 19200;
// Sets the expected count and with it the exit code: 80 answering channels make 80 x 49 = 3920
// writes. If the page's Load comes to send another number per channel, this has to change too.
constexpr int WritesPerChannel = 49;

// Opens the port of com on link.
void open(CommControl &com, const QString &link)
{
    com.PortName = link;
    // The port runs at this speed in both runs. What paces the line is the last argument of
    // startSim: 0 for the settings read, Baud for the Load.
    com.LineSpeed = QString::number(Baud);
    com.TimeOut = 200;
    com.Active = true;
    com.PortOpen();
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, because that is when Qt picks its platform plugin. A
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString simPath = qEnvironmentVariable("TKV500_SIM", QStringLiteral(TKV500_SIM_PATH));
    const QStringList args = app.arguments();
    // --sim wins over TKV500_SIM, which wins over the built-in path. A --sim without a value after
    // it is ignored.
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sim") && i + 1 < args.size())
            simPath = args.at(++i);
    }

    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("scenario.json"));
    if (!dir.isValid() || !BenchPeer::writeScenario(scenario, Channels))
        return 1;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));
    Program::setFolder(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("Setdata"));
    const QString pageFile = dir.filePath(QStringLiteral("Setdata/page.dat"));
    // Nobody is there to answer, so a message offering Yes gets Yes and any other gets Ok.
    Prompt::answerMessages([](const Prompt::Message &m) {
        return m.buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
    // Every file prompt gets the same path, so the click that writes the page file and the click
    // that loads it meet on one file. The lambda holds pageFile by reference, so pageFile must
    // outlive both clicks.
    Prompt::answerFiles([&](const Prompt::File &) { return pageFile; });
    Prompt::hearBeeps([] {});

    resetShared();
    shared().HistFile = dir.filePath(QStringLiteral("history.txt"));
    MainDisp &window = MainDisp::instance();
    ControllerLink &link = *window.link();
    link.setProgramEnd([] {});
    auto *page = qobject_cast<AllChannelsPage *>(window.page(5));
    if (!page) {
        err << "the main window has no all-channels page\n";
        return 1;
    }

    // The installation's settings, read unpaced.
    {
        QProcess sim;
        if (!BenchPeer::startSim(sim, simPath, dir.filePath(QStringLiteral("tty-read")), scenario, 0))
            return 1;
        // The reference to the counters is taken before the move, since the unique_ptr is empty
        // afterwards.
        auto reading = std::make_unique<BenchPeer::CountingControl>(std::make_unique<SerialCommControl>());
        BenchPeer::CountingControl &readCom = *reading;
        window.TK500Com = std::move(reading);
        open(readCom, dir.filePath(QStringLiteral("tty-read")));
        Setdata_read(link);
        out << QStringLiteral("unpaced start-up read: %1 transactions, %2 ms each (the round trip without line time)\n")
                   .arg(readCom.transactions)
                   .arg(readCom.transactSeconds / qMax(1L, readCom.transactions) * 1000, 0, 'f', 3);
        window.TK500Com->PortClose();
        sim.terminate();
        sim.waitForFinished(5000);
    }
    // A channel counts as answering when its ChNoResp is 0. Fewer than 80 only gives a warning,
    // and the expected writes follow the real count: 79 channels would give 3871.
    int answering = 0;
    for (int ch = 0; ch < Channels; ++ch)
        answering += shared().ChNoResp[ch] == 0 ? 1 : 0;
    if (answering != Channels)
        err << "only " << answering << " channels answered the start-up read\n";
    page->command2(0)->click();   // the page file the Load reads

    QProcess sim;
    if (!BenchPeer::startSim(sim, simPath, dir.filePath(QStringLiteral("tty-paced")), scenario, Baud))
        return 1;
    // A fresh control starts its own counts, so the start-up read's transactions stay out of the
    // Load's figures.
    auto counting = std::make_unique<BenchPeer::CountingControl>(std::make_unique<SerialCommControl>());
    BenchPeer::CountingControl &com = *counting;
    window.TK500Com = std::move(counting);
    open(com, dir.filePath(QStringLiteral("tty-paced")));
    // Shown and painted before the clock starts, so that the window's first painting is not timed
    // as part of the Load.
    window.show();
    QCoreApplication::processEvents();

    // The request pump on its timer, polling between the channels as it
    // does in the program.
    shared().ReqState = ReqPoll;
    link.Timer4().start();
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = BenchPeer::cpuSeconds();
    // The Load counts as finished once ReqState is back at ReqPoll and ReqBusy is clear.
    // WaitForMoreEvents sleeps between events, so the waiting itself adds little to the CPU time
    // measured; the running Timer4 keeps waking the loop.
    page->command2(1)->click();
    while (shared().ReqState != ReqPoll || shared().ReqBusy)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = BenchPeer::cpuSeconds() - cpuStart;
    link.Timer4().stop();

    const double perTransaction = BenchPeer::lineSecondsPerTransaction(Baud);
    const long expectedWrites = long(answering) * WritesPerChannel;
    // Taken from the writes really sent, not from the expected number.
    const double writeLineSeconds = double(com.writes) * perTransaction;
    out << QStringLiteral("all-channels page Load, %1 answering channels at %2 bit/s\n").arg(answering).arg(Baud);
    out << QStringLiteral("  line: %1 ms a transaction, %2 writes expected (%3 s of line time)\n")
               .arg(perTransaction * 1000, 0, 'f', 2)
               .arg(expectedWrites)
               .arg(double(expectedWrites) * perTransaction, 0, 'f', 2);
    out << QStringLiteral("  Load: %1 writes and %2 other transactions in %3 s, program CPU %4 s\n")
               .arg(com.writes)
               .arg(com.transactions - com.writes)
               .arg(seconds, 0, 'f', 3)
               .arg(cpu, 0, 'f', 3);
    // What remains of the Load time after the transactions is the program's own share: 56 s with
    // 54 s inside transactions leaves 2 s between them. The qMax avoids a division by zero when
    // nothing was sent.
    out << QStringLiteral("  inside transactions: %1 s (%2 ms each), between them: %3 s\n")
               .arg(com.transactSeconds, 0, 'f', 3)
               .arg(com.transactSeconds / qMax(1L, com.transactions) * 1000, 0, 'f', 2)
               .arg(seconds - com.transactSeconds, 0, 'f', 3);
    if (com.missing)
        out << "  replies missing: " << com.missing << "\n";
    // Polls between the channels use the line but are not counted as writes, so they lower this
    // share: 53 s of write line time in a 56 s Load gives 0.946, just under the target.
    out << QStringLiteral("  writes' line time / Load time: %1 (target >= 0.95)\n")
               .arg(writeLineSeconds / seconds, 0, 'f', 3);
    out.flush();

    com.PortClose();
    sim.terminate();
    sim.waitForFinished(5000);
    MainDisp::unload();
    return com.writes == expectedWrites ? 0 : 1;
}
