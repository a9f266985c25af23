// tkv500-sim: a stand-in for a TKV-500 installation on a pseudo-terminal.

#include "simcommand.h"
#include "simcommandreader.h"
#include "siminstallation.h"
#include "simlineserver.h"
#include "simrequestlog.h"
#include "simscenario.h"
#include "simsignalwatcher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

// Returns the exit code 2, so that main can report an error and leave in one statement.
static int failWith(const QString &text)
{
    std::fprintf(stderr, "tkv500-sim: %s\n", text.toLocal8Bit().constData());
    return 2;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tkv500-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Controller simulator: 80 TKV-500 addresses on a pseudo-terminal.\n"
                       "Prints the path of its line (the link, else the device) on standard\n"
                       "output and runs until SIGINT or SIGTERM, which remove the link.\n"
                       "Without --scenario: 16 answering channels (0 to 15). A scenario is\n"
                       "a JSON file; README.md, section \"Controller simulator\", gives its form.\n\n")
        + SimCommand::help());
    parser.addHelpOption();
    const QCommandLineOption linkOption(QStringLiteral("link"),
        QStringLiteral("Make a symlink to the line at <path>."), QStringLiteral("path"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
        QStringLiteral("Set up the installation from the JSON <file>."), QStringLiteral("file"));
    const QCommandLineOption baudOption(QStringLiteral("baud"),
        QStringLiteral("Pace replies at the line time of <speed> bit/s."), QStringLiteral("speed"));
    const QCommandLineOption logOption(QStringLiteral("log"),
        QStringLiteral("Append one JSON line per request to <file>."), QStringLiteral("file"));
    const QCommandLineOption atOption(QStringLiteral("at-seconds"),
        QStringLiteral("Auto-tuning takes <seconds> (default 20)."), QStringLiteral("seconds"));
    parser.addOptions({linkOption, scenarioOption, baudOption, logOption, atOption});
    // Handles --help and unknown options itself by ending the program, so the code below sees
    // valid option names only.
    parser.process(app);

    SimSignalWatcher signalWatcher;
    // A signal ends the event loop instead of the process, which lets main go on to removeLink().
    QObject::connect(&signalWatcher, &SimSignalWatcher::terminated, &app, &QCoreApplication::quit);

    // Declared before the server, the command reader and the timer, which all work on it, so it is
    // destroyed after them.
    SimInstallation installation;
    QString error;
    if (parser.isSet(scenarioOption)) {
        if (!SimScenario::loadFile(parser.value(scenarioOption), &installation, &error))
            return failWith(error);
    } else {
        SimScenario::applyDefaults(&installation);
    }
    // Applied after the scenario or the defaults, so the option has the last word on the tuning
    // time. Seconds become whole milliseconds: 2.5 gives 2500, and 0 is accepted.
    if (parser.isSet(atOption)) {
        bool ok = false;
        const double seconds = parser.value(atOption).toDouble(&ok);
        if (!ok || seconds < 0)
            return failWith(QStringLiteral("--at-seconds needs a number of seconds"));
        installation.setAutoTuningMs(int(seconds * 1000));
    }

    SimLineServer server(&installation);
    // Speed and log are set before the line is opened, so they apply from the first request on.
    if (parser.isSet(baudOption)) {
        bool ok = false;
        const int baud = parser.value(baudOption).toInt(&ok);
        if (!ok || baud <= 0)
            return failWith(QStringLiteral("--baud needs a speed in bit/s"));
        server.setBaud(baud);
    }
    SimRequestLog log;
    if (parser.isSet(logOption)) {
        if (!log.open(parser.value(logOption), &error))
            return failWith(error);
        server.setLog(&log);
    }
    if (!server.open(&error))
        return failWith(error);
    // The device name is printed unless a link was asked for; then the link's path takes its
    // place. A link that cannot be made ends the program before a path is printed.
    QString path = server.deviceName();
    if (parser.isSet(linkOption)) {
        path = parser.value(linkOption);
        if (!server.makeLink(path, &error))
            return failWith(error);
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    // Output to a pipe is buffered, and the program keeps running. Without the flush, a script
    // that waits for the path would not get it.
    std::fflush(stdout);

    SimCommandReader commands(&installation, STDIN_FILENO);

    // Simulated time follows the clock.
    QElapsedTimer clock;
    clock.start();
    // Each tick advances the installation by the time really passed, not by a fixed 100 ms, so
    // late ticks lose nothing. Ticks at 100 and 230 ms advance it by 100 and then 130.
    qint64 last = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        installation.advance(now - last);
        last = now;
    });
    tick.start(100);

    // Blocks until quit; the timer, the line and the commands are served from this loop. The link
    // is removed only after it ends.
    const int rc = app.exec();
    server.removeLink();
    return rc;
}
