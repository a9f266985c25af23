#pragma once

// The request log: one JSON line per request received, e.g.
// {"time":"2025-01-31T10:00:00.123","channel":5,"mode":3,"command":"P",
//  "code":"0001","data":"FF38","answer":"ack","delayMs":0}
// answer is "ack", "nak1" to "nak5", "esc", "badbcc" or "silent"; a request
// whose layout or BCC is wrong has "malformed":true, and mode, command,
// code and data only when they could be read.

#include <QFile>
#include <QString>

struct SimExchange;

class SimRequestLog
{
public:
    bool open(const QString &path, QString *error);
    bool isOpen() const { return m_file.isOpen(); }
    void write(const SimExchange &exchange, int delayMs);

    static QByteArray line(const SimExchange &exchange, int delayMs);

private:
    QFile m_file;
};
