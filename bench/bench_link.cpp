// The start-up read and the polling cycle against tkv500-sim with 80
// answering channels, once unpaced and once paced at 19200 bit/s: transactions
// per second, the start-up read's time against its line time, and the
// program's own CPU time per poll step. Last, as many bare PV reads through
// the communication control as there were polls, nothing done between them:
// the line share that the simulator and the pseudo-terminal alone leave the
// program (it varies with the machine's load from run to run).
//
//     bench_link [--cycles N] [--sim PATH]
//
// N full poll cycles (8 x 80 polls each) follow each start-up read (default 2).

#include "benchcontrol.h"
#include "link/commcontrol.h"
#include "link/controllerlink.h"
#include "link/serialcommcontrol.h"
#include "link/startupread.h"

#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>
#include <memory>

namespace {

constexpr int Channels = 80;
constexpr int StartupTransactions = Channels * 59;   // identification, two words, 56 settings
constexpr int BytesPerTransaction = 12 + 14;         // read request and its acknowledgement
constexpr int BitsPerByte = 10;


struct Result
{
    double startupSeconds = 0;
    long startupTransactions = 0;
    double pollSeconds = 0;
    long polls = 0;
    double pollCpuSeconds = 0;
    double bareSeconds = 0;
    long bare = 0;
    long missing = 0;
};

bool run(const QString &simPath, const QTemporaryDir &dir, int baud, int cycles, Result *result)
{
    QTextStream err(stderr);
    const QString link = dir.filePath(QStringLiteral("tty%1").arg(baud));
    QStringList args{ "--link", link, "--scenario", dir.filePath(QStringLiteral("scenario.json")) };
    if (baud > 0)
        args << "--baud" << QString::number(baud);
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(simPath, args);
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        err << "tkv500-sim did not start: " << simPath << "\n";
        return false;
    }
    sim.readLine();

    // The program's own windows, hidden on an offscreen screen: the splash
    // window's progress bar during the read, the main window's refresh after
    // every poll.
    resetShared();
    shared().HistFile = dir.filePath(QStringLiteral("history.txt"));
    MainDisp &window = MainDisp::instance();
    auto counting = std::make_unique<CountingControl>(std::make_unique<SerialCommControl>());
    CountingControl &com = *counting;
    window.TK500Com = std::move(counting);
    ControllerLink &controllerLink = *window.link();
    controllerLink.setProgramEnd([] {});
    OpuningDisp::instance().show();

    com.PortName = link;
    com.LineSpeed = QStringLiteral("19200");
    com.TimeOut = 200;
    com.Active = true;
    com.PortOpen();

    QElapsedTimer clock;
    clock.start();
    Setdata_read(controllerLink);
    result->startupSeconds = double(clock.nsecsElapsed()) / 1e9;
    result->startupTransactions = com.transactions;

    int answering = 0;
    for (int ch = 0; ch < Channels; ++ch)
        answering += shared().ChNoResp[ch] == 0 ? 1 : 0;
    if (answering != Channels)
        err << "only " << answering << " channels answered the start-up read\n";

    OpuningDisp::unload();
    window.show();
    QCoreApplication::processEvents();

    // Poll steps as the request pump runs them: its state-78 tick, the poll
    // and the display refresh.
    shared().ReqState = ReqPoll;
    const long before = com.transactions;
    const int steps = cycles * 8 * answering;
    const double cpuStart = cpuSeconds();
    clock.restart();
    for (int i = 0; i < steps; ++i) {
        controllerLink.Timer4_Timer();
        shared().ReqState = ReqPoll;   // a re-read requested by a controller is not measured here
    }
    result->pollSeconds = double(clock.nsecsElapsed()) / 1e9;
    result->pollCpuSeconds = cpuSeconds() - cpuStart;
    result->polls = com.transactions - before;

    result->bareSeconds = bareReadSeconds(com, steps, answering);
    result->bare = steps;
    result->missing = com.missing;

    com.PortClose();
    MainDisp::unload();
    sim.terminate();
    sim.waitForFinished(5000);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The link creates its windows' parts (hidden); no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    int cycles = 2;
    QString simPath = qEnvironmentVariable("TKV500_SIM", QStringLiteral(TKV500_SIM_PATH));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--cycles") && i + 1 < args.size())
            cycles = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--sim") && i + 1 < args.size())
            simPath = args.at(++i);
    }

    QTemporaryDir dir;
    if (!dir.isValid() || !writeScenario(dir.filePath(QStringLiteral("scenario.json")), 0, Channels, false))
        return 1;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));

    const double lineSecondsPerTransaction = double(BytesPerTransaction * BitsPerByte) / 19200.0;
    const double lineLimit = 1.0 / lineSecondsPerTransaction;
    const double startupLineSeconds = StartupTransactions * lineSecondsPerTransaction;

    out << "80 answering channels, start-up read + " << cycles << " poll cycles of " << 8 * Channels
        << " polls\n";
    out << QStringLiteral("line at 19200 bit/s: %1 ms a transaction, limit %2 transactions/s, start-up read %3 s\n")
               .arg(lineSecondsPerTransaction * 1000, 0, 'f', 2)
               .arg(lineLimit, 0, 'f', 1)
               .arg(startupLineSeconds, 0, 'f', 2);
    out.flush();

    for (const int baud : { 0, 19200 }) {
        Result r;
        if (!run(simPath, dir, baud, cycles, &r))
            return 1;
        const QString name = baud ? QStringLiteral("--baud 19200") : QStringLiteral("unpaced");
        const double startupRate = r.startupTransactions / r.startupSeconds;
        const double pollRate = r.polls / r.pollSeconds;
        out << "\n" << name << ":\n";
        out << QStringLiteral("  start-up read: %1 transactions in %2 s, %3 transactions/s\n")
                   .arg(r.startupTransactions)
                   .arg(r.startupSeconds, 0, 'f', 3)
                   .arg(startupRate, 0, 'f', 1);
        out << QStringLiteral("  poll cycle:    %1 polls in %2 s, %3 transactions/s\n")
                   .arg(r.polls)
                   .arg(r.pollSeconds, 0, 'f', 3)
                   .arg(pollRate, 0, 'f', 1);
        out << QStringLiteral("  program CPU time per poll step (poll and display refresh): %1 us\n")
                   .arg(r.pollCpuSeconds / qMax(1L, r.polls) * 1e6, 0, 'f', 1);
        const double bareRate = r.bare / r.bareSeconds;
        out << QStringLiteral("  bare PV reads: %1 in %2 s, %3 transactions/s\n")
                   .arg(r.bare)
                   .arg(r.bareSeconds, 0, 'f', 3)
                   .arg(bareRate, 0, 'f', 1);
        if (r.missing)
            out << "  replies missing: " << r.missing << "\n";
        if (baud) {
            out << QStringLiteral("  start-up read time / line time: %1 (line share %2, target >= 0.95)\n")
                       .arg(r.startupSeconds / startupLineSeconds, 0, 'f', 3)
                       .arg(startupLineSeconds / r.startupSeconds, 0, 'f', 3);
            out << QStringLiteral("  poll rate / line limit: %1 (target >= 0.95)\n").arg(pollRate / lineLimit, 0, 'f', 3);
            out << QStringLiteral("  bare read rate / line limit: %1 (the simulator and the pseudo-terminal alone)\n")
                       .arg(bareRate / lineLimit, 0, 'f', 3);
        }
        out.flush();
    }
    return 0;
}
