/*
 * Reads id and text pairs from a tab-separated fixture, and looks up single texts in a hash built
 * from that list on first use.
 */
#include "quotedmessages.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

QList<QPair<int, QString>> quotedMessages()
{
    QList<QPair<int, QString>> list;
    QFile file(QStringLiteral(TKV500_SOURCE_DIR "/tests/frame/data/quotedmessages.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        const int tab = line.indexOf('\t');
        // The brackets make a one-element array, because a bare string isn't an accepted top-level
        // value for every QJsonDocument parser; "OK" becomes ["OK"].
        const QJsonArray text = QJsonDocument::fromJson("[" + line.mid(tab + 1) + "]").array();
        list.append({ line.left(tab).toInt(), text.at(0).toString() });
    }
    return list;
}

QString quotedEnglish(int id)
{
    // Filled once per process; a repeated id keeps its last text.
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> t;
        for (const auto &entry : quotedMessages())
            t.insert(entry.first, entry.second);
        return t;
    }();
    return texts.value(id);
}
