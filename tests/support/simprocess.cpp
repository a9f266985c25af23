#include "simprocess.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>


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
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TKV500_SIM_PATH), arguments);
    if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(5000))
        return false;
    const QString printed = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return printed == m_link && QFileInfo(m_link).isSymLink();
}

void SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    unplug();
    m_process.terminate();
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
    QFile::remove(replacement);
    if (!QFile::link(m_dir.filePath(QStringLiteral("nowhere")), replacement)
        || ::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(m_link).constData()) != 0) {
        QFile::remove(replacement);
        QFile::remove(m_link);
    }
}

bool SimProcess::command(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(5000))
            return false;
    }
    return m_process.readLine().trimmed() == "ok";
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
    for (const QByteArray &l : lines) {
        if (!l.trimmed().isEmpty())
            ++m_skip;
    }
}
