#pragma once

// tkv500-sim as a peer for tests: started on a pseudo-terminal behind a link
// in a temporary folder, with an optional scenario and its request log.
//
//     SimProcess sim;
//     QVERIFY(sim.start(R"({"channels": [{"channel": 5}]})"));
//     SettingsStore::setValue("Port", sim.link());
//     ...
//     const QList<QJsonObject> requests = sim.requests();

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimProcess
{
public:
    SimProcess();
    ~SimProcess();

    // Starts the simulator; scenario is the scenario file's JSON text (empty:
    // the built-in installation). False when it did not come up.
    bool start(const QString &scenario = QString(), const QStringList &extraArguments = QStringList());
    // Ends the simulator; the link is gone.
    void stop();
    // Ends the simulator at once (SIGKILL), as a pulled cable: the line
    // hangs up and the link is left behind, pointing nowhere.
    void kill();

    // The link, until the simulator has ended, leads to its pseudo-terminal
    // alone. The kernel gives a freed pseudo-terminal's number to the next
    // one made, another test's line perhaps, and a program under test
    // reopens its lost port by the link's name: so the link is pointed
    // nowhere before the simulator can end, and whatever the program opens
    // by it from then on fails until start() makes it anew.

    QString link() const { return m_link; }

    // A command on the simulator's standard input; true when it said "ok".
    bool command(const QString &line);

    // Whether the running simulator answers channel ch: listed in the
    // scenario (channels 0 to 15 with the built-in installation) and not
    // made silent or absent by a command since.
    bool answers(int ch) const;

    // The request log so far, one object per request received (channel,
    // mode, command, code, data, answer, ...).
    QList<QJsonObject> requests() const;
    // Forgets the log so far.
    void clearRequests();

private:
    void unplug();

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_link;
    QString m_log;
    int m_skip = 0;   // log lines forgotten
    QSet<int> m_answering;
    QSet<int> m_silent;
};
