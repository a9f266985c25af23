// What polling costs the program while the operator watches a page: the
// main window shown (offscreen), polling the paced tkv500-sim at 19200 bit/s
// as the request pump does (one step per 1 ms tick, the display refresh after
// every poll, the window painted between steps), with 16 and with 80
// answering channels. For each page shown: the process CPU time per poll
// step and per second of polling, beside the line time of one transaction.
//
//     bench_polling [--seconds S] [--channels 16|80] [--view K] [--paints] [--sim PATH]
//
// --view K measures only the K-th page of the list (0 to 7), for a profiler;
// --paints also lists the controls painted most often, per poll.
// S seconds of polling are measured on each page (default 10), after one
// second that is not measured. The start-up read runs against an unpaced
// simulator of the same installation, which is then replaced by the paced
// one: the start-up read is not what is measured here.

#include "benchcontrol.h"
#include "link/commcontrol.h"
#include "link/controllerlink.h"
#include "link/serialcommcontrol.h"
#include "link/startupread.h"

#include "display/displayrefresh.h"
#include "display/mainpage.h"
#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>

namespace {

constexpr int BaudRate = 19200;
constexpr int BytesPerTransaction = 12 + 14;   // read request and its acknowledgement
constexpr int BitsPerByte = 10;

// tkv500-sim on a link in dir; stopped when it goes.
class Sim
{
public:
    bool start(const QString &simPath, const QString &link, const QString &scenario, int baud)
    {
        QStringList args{ "--link", link };
        if (!scenario.isEmpty())
            args << "--scenario" << scenario;
        if (baud > 0)
            args << "--baud" << QString::number(baud);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(simPath, args);
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(5000)) {
            QTextStream(stderr) << "tkv500-sim did not start: " << simPath << "\n";
            return false;
        }
        m_process.readLine();
        return true;
    }
    ~Sim()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// The built-in installation (channels 0 to 15), and with 80 channels the
// same with channels 16 to 79 added.
QString writeScenarioFile(const QTemporaryDir &dir, int channels)
{
    if (channels <= 16)
        return QString();
    const QString path = dir.filePath(QStringLiteral("scenario%1.json").arg(channels));
    return writeScenario(path, 16, channels, true) ? path : QString();
}

struct View
{
    const char *name;
    int page;     // SSTab2
    int bars;     // main page: 0 panels, 2 Check2 (1 to 40), 3 Check3 (41 to 80)
};

const View Views[] = {
    { "main page, 20 panels", DisplayRefresh::MainDisplay, 0 },
    { "main page, bars 1 to 40", DisplayRefresh::MainDisplay, 2 },
    { "main page, bars 41 to 80", DisplayRefresh::MainDisplay, 3 },
    { "one-channel page", DisplayRefresh::OneChannel, 0 },
    { "settings page", DisplayRefresh::Settings, 0 },
    { "chart page", DisplayRefresh::Chart, 0 },
    { "logging page", DisplayRefresh::Logging, 0 },
    { "all-channels page", DisplayRefresh::AllChannels, 0 },
};

void showView(MainDisp &window, const View &view)
{
    MainPage *main = window.mainPage();
    main->check2()->setChecked(view.bars == 2);
    main->check3()->setChecked(view.bars == 3);
    window.SSTab2()->setCurrentIndex(view.page);
}

// Counts the paint events of every control, by name.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QString name = watched->objectName().isEmpty()
                    ? QStringLiteral("(%1 in %2)").arg(QString::fromLatin1(watched->metaObject()->className()),
                                                       watched->parent() ? watched->parent()->objectName() : QString())
                    : watched->objectName();
            ++counts[name];
        }
        return false;
    }
    void print(QTextStream &out, long polls, int top = 12)
    {
        QList<QPair<int, QString>> sorted;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            sorted.append({ it.value(), it.key() });
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        out << "    painted per poll:";
        for (int i = 0; i < qMin(top, int(sorted.size())); ++i)
            out << " " << sorted[i].second << QStringLiteral(" %1").arg(double(sorted[i].first) / qMax(1L, polls), 0, 'f', 2);
        out << "\n";
        counts.clear();
    }
    QHash<QString, int> counts;
};

struct Measure
{
    double seconds = 0;
    double cpuSeconds = 0;
    long polls = 0;
};

// Runs the event loop as the link's communicate does for seconds. Never
// inlined: a profiler can be told to measure this function alone
// (valgrind --tool=callgrind --toggle-collect='*measurePolling*').
[[gnu::noinline]] Measure measurePolling(CountingControl &com, double seconds)
{
    QElapsedTimer clock;
    const long before = com.transactions;
    const double cpuStart = cpuSeconds();
    clock.start();
    const qint64 until = qint64(seconds * 1e9);
    while (clock.nsecsElapsed() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    Measure m;
    m.seconds = double(clock.nsecsElapsed()) / 1e9;
    m.cpuSeconds = cpuSeconds() - cpuStart;
    m.polls = com.transactions - before;
    return m;
}

bool run(const QString &simPath, const QTemporaryDir &dir, int channels, double seconds, int only,
         PaintCounter *paints, QTextStream &out)
{
    const QString scenario = writeScenarioFile(dir, channels);
    const QString startLink = dir.filePath(QStringLiteral("start%1").arg(channels));
    const QString pacedLink = dir.filePath(QStringLiteral("paced%1").arg(channels));

    resetShared();
    shared().HistFile = dir.filePath(QStringLiteral("history.txt"));
    MainDisp &window = MainDisp::instance();
    auto counting = std::make_unique<CountingControl>(std::make_unique<SerialCommControl>());
    CountingControl &com = *counting;
    window.TK500Com = std::move(counting);
    ControllerLink &link = *window.link();
    link.setProgramEnd([] {});

    com.LineSpeed = QString::number(BaudRate);
    com.TimeOut = 200;
    com.Active = true;
    {
        Sim unpaced;
        if (!unpaced.start(simPath, startLink, scenario, 0))
            return false;
        com.PortName = startLink;
        com.PortOpen();
        OpuningDisp::instance().show();
        Setdata_read(link);
        OpuningDisp::unload();
        com.PortClose();
    }
    int answering = 0;
    for (int ch = 0; ch < ChannelCount; ++ch)
        answering += shared().ChNoResp[ch] == 0 ? 1 : 0;

    Sim paced;
    if (!paced.start(simPath, pacedLink, scenario, BaudRate))
        return false;
    com.PortName = pacedLink;
    com.PortOpen();

    window.resize(1040, 780);
    window.show();
    QCoreApplication::processEvents();

    out << "\n" << answering << " answering channels:\n";
    out << QStringLiteral("  %1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("page shown"), -26)
               .arg(QStringLiteral("polls/s"), 8)
               .arg(QStringLiteral("CPU/poll"), 10)
               .arg(QStringLiteral("of line"), 8)
               .arg(QStringLiteral("CPU of a core"), 14);
    out.flush();

    const double lineSeconds = double(BytesPerTransaction * BitsPerByte) / BaudRate;
    shared().ReqState = ReqPoll;
    link.Timer4().start();
    for (int k = 0; k < int(std::size(Views)); ++k) {
        if (only >= 0 && k != only)
            continue;
        const View &view = Views[k];
        showView(window, view);
        measurePolling(com, 1.0);
        if (paints) {
            paints->counts.clear();
            qApp->installEventFilter(paints);
        }
        const Measure m = measurePolling(com, seconds);
        const double perPoll = m.polls ? m.cpuSeconds / m.polls : 0;
        out << QStringLiteral("  %1 %2 %3 %4 %5\n")
                   .arg(QString::fromLatin1(view.name), -26)
                   .arg(m.polls / m.seconds, 8, 'f', 1)
                   .arg(QStringLiteral("%1 us").arg(perPoll * 1e6, 0, 'f', 0), 10)
                   .arg(QStringLiteral("%1 %").arg(perPoll / lineSeconds * 100, 0, 'f', 2), 8)
                   .arg(QStringLiteral("%1 %").arg(m.cpuSeconds / m.seconds * 100, 0, 'f', 2), 14);
        if (paints) {
            qApp->removeEventFilter(paints);
            paints->print(out, m.polls);
        }
        out.flush();
    }
    link.Timer4().stop();

    com.PortClose();
    MainDisp::unload();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    double seconds = 10;
    int only = -1;
    bool countPaints = false;
    QList<int> channelCounts{ 16, 80 };
    QString simPath = qEnvironmentVariable("TKV500_SIM", QStringLiteral(TKV500_SIM_PATH));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = qMax(1.0, args.at(++i).toDouble());
        else if (args.at(i) == QLatin1String("--channels") && i + 1 < args.size())
            channelCounts = { qBound(1, args.at(++i).toInt(), ChannelCount) };
        else if (args.at(i) == QLatin1String("--paints"))
            countPaints = true;
        else if (args.at(i) == QLatin1String("--view") && i + 1 < args.size())
            only = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--sim") && i + 1 < args.size())
            simPath = args.at(++i);
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));

    const double lineSeconds = double(BytesPerTransaction * BitsPerByte) / BaudRate;
    out << QStringLiteral("polling at %1 bit/s: line time of one transaction %2 ms (at most %3 polls/s); "
                          "%4 s measured on each page\n")
               .arg(BaudRate)
               .arg(lineSeconds * 1000, 0, 'f', 2)
               .arg(1 / lineSeconds, 0, 'f', 1)
               .arg(seconds, 0, 'f', 0);
    out << "CPU/poll: process CPU time per poll step, refresh and painting included; "
           "of line: that time against the line time of one transaction\n";
    out.flush();
    PaintCounter paints;
    for (int channels : channelCounts) {
        if (!run(simPath, dir, channels, seconds, only, countPaints ? &paints : nullptr, out))
            return 1;
    }
    out << "\ntarget: at most 3 % of one core on every page with 80 answering channels\n";
    return 0;
}
