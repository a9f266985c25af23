#include "restext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <vector>

namespace {

// Ids beyond this are not taken from the table.
constexpr int MaxId = 9999;

struct Texts
{
    QString english;
    QString japanese;
};

// Indexed by id: the refresh asks for texts after every poll, and a look
// into one array touches less memory than a hash.
const std::vector<Texts> &table()
{
    static const std::vector<Texts> texts = [] {
        std::vector<Texts> t;
        QFile file(QStringLiteral(":/resources/messages.json"));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = root.begin(); it != root.end(); ++it) {
            bool ok = false;
            const int id = it.key().toInt(&ok);
            if (!ok || id < 0 || id > MaxId)
                continue;
            if (size_t(id) >= t.size())
                t.resize(size_t(id) + 1);
            const QJsonObject entry = it.value().toObject();
            t[size_t(id)] = { entry.value(QLatin1String("en")).toString(),
                              entry.value(QLatin1String("ja")).toString() };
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
    // The environment's language is read once: it does not change while
    // the program runs.
    static const ResLanguage system = QLocale::system().language() == QLocale::Japanese
            ? ResLanguage::Japanese : ResLanguage::English;
    return system;
}

void setResTextLanguage(ResLanguage language)
{
    forced() = language;
}

QString ResText(int id, ResLanguage language)
{
    const std::vector<Texts> &t = table();
    if (id < 0 || size_t(id) >= t.size())
        return QString();
    return language == ResLanguage::Japanese ? t[size_t(id)].japanese : t[size_t(id)].english;
}

QString ResText(int id)
{
    return ResText(id, resTextLanguage());
}
