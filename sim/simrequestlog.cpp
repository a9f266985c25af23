/*
 * Formats each exchange as one JSON line and appends it to the log file. line() needs no open
 * file, and write() does nothing without one.
 */
#include "simrequestlog.h"

#include "simexchange.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

bool SimRequestLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

QByteArray SimRequestLog::line(const SimExchange &x, int delayMs)
{
    // QJsonObject sorts its keys, so the order of the inserts does not show in the line.
    QJsonObject o;
    o.insert("time", QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    o.insert("channel", x.channel);
    if (!x.request.code.isEmpty()) {
        o.insert("mode", x.request.mode);
        o.insert("command", QString(QChar::fromLatin1(x.request.command)));
        o.insert("code", QString::fromLatin1(x.request.code));
        o.insert("data", QString::fromLatin1(x.request.data));
    }
    if (!x.wellFormed)
        o.insert("malformed", true);
    o.insert("answer", QString::fromLatin1(x.answer));
    o.insert("delayMs", delayMs);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

void SimRequestLog::write(const SimExchange &x, int delayMs)
{
    if (!m_file.isOpen())
        return;
    m_file.write(line(x, delayMs));
    // Hands the record to the system at once, so a reader following the file sees it without
    // waiting for the buffer to fill.
    m_file.flush();
}
