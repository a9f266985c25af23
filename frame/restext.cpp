#include "restext.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

struct Texts
{
    QString english;
    QString japanese;
};

const QHash<int, Texts> &table()
{
    static const QHash<int, Texts> texts = [] {
        QHash<int, Texts> t;
        QFile file(QStringLiteral(":/resources/messages.json"));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = root.begin(); it != root.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            t.insert(it.key().toInt(), { entry.value(QLatin1String("en")).toString(),
                                         entry.value(QLatin1String("ja")).toString() });
        }
        return t;
    }();
    return texts;
}

ResLanguage &forced()
{
    static ResLanguage language = ResLanguage::System;
    return language;
}

} // namespace

ResLanguage resTextLanguage()
{
    if (forced() != ResLanguage::System)
        return forced();
    return QLocale::system().language() == QLocale::Japanese ? ResLanguage::Japanese
                                                             : ResLanguage::English;
}

void setResTextLanguage(ResLanguage language)
{
    forced() = language;
}

QString ResText(int id, ResLanguage language)
{
    const auto it = table().constFind(id);
    if (it == table().constEnd())
        return QString();
    return language == ResLanguage::Japanese ? it->japanese : it->english;
}

QString ResText(int id)
{
    return ResText(id, resTextLanguage());
}
