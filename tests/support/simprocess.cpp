/*
 * Runs the simulator as a child process and keeps its own record of which channels answer. start()
 * derives that record from the scenario, command() updates it after an accepted line, and
 * answers() reads it without asking the child. Requests come back through a log file, from which
 * clearRequests() hides the entries already seen. Both ways of ending the child redirect the link
 * first.
 */
#include "simprocess.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>


namespace {

// Entries apply in order on top of the defaults, so a later one wins, and an entry without
// "answer" counts as answering. With "defaults" true and channel 3 set to "answer": false, the
// result is 0 to 15 without 3.
QSet<int> answeringChannels(const QString &scenario)
{
    QSet<int> channels;
    const QJsonObject root = QJsonDocument::fromJson(scenario.toUtf8()).object();
    if (scenario.isEmpty() || root.value(QStringLiteral("defaults")).toBool()) {
        for (int ch = 0; ch < 16; ++ch)
            channels.insert(ch);
    }
    for (const QJsonValue &v : root.value(QStringLiteral("channels")).toArray()) {
        const QJsonObject channel = v.toObject();
        const int ch = channel.value(QStringLiteral("channel")).toInt(-1);
        if (channel.value(QStringLiteral("answer")).toBool(true))
            channels.insert(ch);
        else
            channels.remove(ch);
    }
    return channels;
}

} // namespace

SimProcess::SimProcess() = default;

SimProcess::~SimProcess()
{
    stop();
}

bool SimProcess::start(const QString &scenario, const QStringList &extraArguments)
{
    if (!m_dir.isValid())
        return false;
    m_link = m_dir.filePath(QStringLiteral("ttySIM"));
    m_log = m_dir.filePath(QStringLiteral("requests.jsonl"));
    QStringList arguments{ QStringLiteral("--link"), m_link, QStringLiteral("--log"), m_log };
    if (!scenario.isEmpty()) {
        const QString path = m_dir.filePath(QStringLiteral("scenario.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(scenario.toUtf8()) < 0)
            return false;
        file.close();
        arguments << QStringLiteral("--scenario") << path;
    }
    arguments << extraArguments;
    m_answering = answeringChannels(scenario);
    m_silent.clear();
    // Errors go to the test's own error output, which keeps standard output for the lines read
    // here and in command().
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes or is ended takes its simulator along (SIGTERM
    // removes the link), rather than leave it holding a line.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(QStringLiteral(TKV500_SIM_PATH), arguments);
    if (!m_process.waitForStarted(30000) || !m_process.waitForReadyRead(30000))
        return false;
    // The first line printed must be the link's path; reading it here also keeps it from being
    // taken as the reply to the first command.
    const QString printed = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return printed == m_link && QFileInfo(m_link).isSymLink();
}

void SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    unplug();
    m_process.terminate();
    // A child that ignores SIGTERM for 30 seconds is killed, so the wait cannot hang the test run.
    if (!m_process.waitForFinished(30000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    QFile::remove(m_link);
}

void SimProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    unplug();
    m_process.kill();
    m_process.waitForFinished();
}

void SimProcess::unplug()
{
    // One rename, so that the name never leads anywhere else in between;
    // the target is a name in this folder that nothing makes.
    const QString replacement = m_dir.filePath(QStringLiteral("ttySIM.unplugged"));
    // QFile::link() does not overwrite, so a leftover of this name would make it fail.
    QFile::remove(replacement);
    // The C rename() replaces an existing link, which QFile::rename() refuses to do. If either
    // call fails, the link is removed instead, so its name still leads nowhere.
    if (!QFile::link(m_dir.filePath(QStringLiteral("nowhere")), replacement)
        || ::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(m_link).constData()) != 0) {
        QFile::remove(replacement);
        QFile::remove(m_link);
    }
}

bool SimProcess::command(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
    // Data may arrive in pieces, so wait until a whole line is there.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(30000))
            return false;
    }
    if (m_process.readLine().trimmed() != "ok")
        return false;
    // "silent CH [on|off]", "answer CH [on|off]"; "clear CH" ends silence.
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    const int ch = words.value(1).toInt();
    // A missing third word reads as empty and so means on: "silent 5" silences channel 5, "silent
    // 5 off" falls through to the removal.
    const bool on = words.value(2) != QLatin1String("off");
    const QString verb = words.value(0);
    if (verb == QLatin1String("silent") && on)
        m_silent.insert(ch);
    else if (verb == QLatin1String("silent") || verb == QLatin1String("clear"))
        m_silent.remove(ch);
    else if (verb == QLatin1String("answer") && on)
        m_answering.insert(ch);
    else if (verb == QLatin1String("answer"))
        m_answering.remove(ch);
    return true;
}

bool SimProcess::answers(int ch) const
{
    // The sets outlive the process, hence the check that it is running.
    return m_process.state() == QProcess::Running && m_answering.contains(ch) && !m_silent.contains(ch);
}

QList<QJsonObject> SimProcess::requests() const
{
    QList<QJsonObject> list;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = m_skip; i < lines.size(); ++i) {
        if (!lines.at(i).trimmed().isEmpty())
            list << QJsonDocument::fromJson(lines.at(i)).object();
    }
    return list;
}

void SimProcess::clearRequests()
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    m_skip = 0;
    // The empty piece after the final newline is not counted: "a\nb\n" splits into three but gives
    // 2, the index at which requests() finds the next entry.
    for (const QByteArray &l : lines) {
        if (!l.trimmed().isEmpty())
            ++m_skip;
    }
}
