// The all-channels settings window's Load and the all-channels page's Load
// against tkv500-sim with 80 answering channels paced at 19200 bit/s, as an
// operator runs them: the main window and its link on the line, the file
// saved from the window or the page first, then Load, whose 80 settings
// writes (49 items each) follow one another through the request slot while
// the request pump runs on its timer. Reports the time from the click to
// the end of the last write against the line time of those writes; last,
// as many bare PV reads (as long on the line as a write) through the
// communication control with nothing done between them: the share that the
// simulator and the pseudo-terminal leave the program.
//
//     bench_allchannelsload [--runs N] [--sim PATH]

#include "benchcontrol.h"

#include "app/maindisp.h"
#include "display/allchannelspage.h"
#include "frame/datamodel.h"
#include "frame/opuningdisp.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "link/serialcommcontrol.h"
#include "link/startupread.h"
#include "operations/subdispallsaveload.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

constexpr int Channels = 80;
constexpr int ItemsPerChannel = 49;
constexpr int BytesPerWrite = 16 + 10;   // write request and its acknowledgement
constexpr int BitsPerByte = 10;
constexpr int Baud = 19200;
constexpr int BareReads = 1000;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    int runs = 3;
    QString simPath = qEnvironmentVariable("TKV500_SIM", QStringLiteral(TKV500_SIM_PATH));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--sim") && i + 1 < args.size())
            simPath = args.at(++i);
    }

    QTemporaryDir dir;
    if (!dir.isValid() || !writeScenario(dir.filePath(QStringLiteral("scenario.json")), 0, Channels, false))
        return 1;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));
    Program::setFolder(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("Setdata"));
    const QString file = dir.filePath(QStringLiteral("Setdata/all.dat"));

    const QString link = dir.filePath(QStringLiteral("tty"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(simPath, { "--link", link, "--scenario", dir.filePath(QStringLiteral("scenario.json")), "--baud",
                         QString::number(Baud) });
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        err << "tkv500-sim did not start: " << simPath << "\n";
        return 1;
    }
    sim.readLine();

    // The questions answered Yes, the dialogs with the one file.
    Prompt::answerMessages([](const Prompt::Message &m) {
        return m.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Prompt::answerFiles([&file](const Prompt::File &) { return file; });
    Prompt::hearBeeps([] {});

    resetShared();
    shared().HistFile = dir.filePath(QStringLiteral("history.txt"));
    MainDisp &window = MainDisp::instance();
    auto counting = std::make_unique<CountingControl>(std::make_unique<SerialCommControl>());
    CountingControl &com = *counting;
    window.TK500Com = std::move(counting);
    ControllerLink &controllerLink = *window.link();
    controllerLink.setProgramEnd([] {});
    com.PortName = link;
    com.LineSpeed = QString::number(Baud);
    com.TimeOut = 200;
    com.Active = true;
    com.PortOpen();
    Setdata_read(controllerLink);
    int answering = 0;
    for (int ch = 0; ch < Channels; ++ch)
        answering += shared().ChNoResp[ch] == 0 ? 1 : 0;
    OpuningDisp::unload();
    window.show();
    shared().ReqState = ReqPoll;

    window.menuAction(QStringLiteral("mnuSave_ALL"))->trigger();
    SubDisp_AllSaveLoad *loadWindow = SubDisp_AllSaveLoad::existing();
    if (!loadWindow)
        return 1;
    loadWindow->Command1_Click(0);   // Save

    const double writeLineSeconds = double(BytesPerWrite * BitsPerByte) / Baud;
    const long expectedWrites = long(answering) * ItemsPerChannel;
    out << answering << " answering channels at " << Baud << " bit/s: " << expectedWrites
        << " writes, line time " << QString::number(expectedWrites * writeLineSeconds, 'f', 2) << " s\n";

    // Each run of a Load: its writes against their line time.
    const auto measure = [&](const QString &name, const std::function<void()> &load) {
        for (int run = 1; run <= runs; ++run) {
            const long transactionsBefore = com.transactions;
            const long writesBefore = com.writes;
            const long missingBefore = com.missing;
            QElapsedTimer clock;
            clock.start();
            load();   // returning after the last write
            const double seconds = double(clock.nsecsElapsed()) / 1e9;
            const long writes = com.writes - writesBefore;
            const long transactions = com.transactions - transactionsBefore;
            out << QStringLiteral("%1, run %2: %3 writes and %4 other transactions in %5 s; "
                                  "write line time / elapsed %6 (target >= 0.95)\n")
                           .arg(name)
                           .arg(run)
                           .arg(writes)
                           .arg(transactions - writes)
                           .arg(seconds, 0, 'f', 3)
                           .arg(writes * writeLineSeconds / seconds, 0, 'f', 3);
            if (writes != expectedWrites)
                out << "  expected " << expectedWrites << " writes\n";
            if (com.missing != missingBefore)
                out << "  replies missing: " << com.missing - missingBefore << "\n";
            out.flush();
        }
    };

    controllerLink.Timer4().start();
    measure(QStringLiteral("all-channels settings window"), [&] { loadWindow->Command1_Click(1); });
    // The all-channels page's Load: its page file, then the same rewrite of
    // every channel from Para.
    if (auto *page = qobject_cast<AllChannelsPage *>(window.page(5))) {
        page->command2(0)->click();   // Save
        measure(QStringLiteral("all-channels page"), [page] { page->command2(1)->click(); });
    }
    controllerLink.Timer4().stop();

    const double bareSeconds = bareReadSeconds(com, BareReads, answering);
    out << QStringLiteral("bare PV reads: %1 in %2 s; line time / elapsed %3 (the simulator and the "
                          "pseudo-terminal alone)\n")
               .arg(BareReads)
               .arg(bareSeconds, 0, 'f', 3)
               .arg(BareReads * writeLineSeconds / bareSeconds, 0, 'f', 3);

    com.PortClose();
    MainDisp::unload();
    sim.terminate();
    sim.waitForFinished(5000);
    return 0;
}
