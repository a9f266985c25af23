#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace {

const QString Section = QStringLiteral("TKV-500 Monitor");

QString &path()
{
    static QString p;
    return p;
}

quint64 &writes()
{
    static quint64 n = 0;
    return n;
}

std::unique_ptr<QSettings> &current()
{
    static std::unique_ptr<QSettings> s;
    return s;
}

QSettings &settings()
{
    std::unique_ptr<QSettings> &s = current();
    if (path().isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        path() = folder + QStringLiteral("/DORVIK KELTRAN.ini");
    }
    if (!s || s->fileName() != path()) {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        s = std::make_unique<QSettings>(path(), QSettings::IniFormat);
    }
    return *s;
}

// The stored spelling of key, or key itself when nothing matches.
QString storedKey(QSettings &s, const QString &key)
{
    if (s.contains(key))
        return key;
    const QStringList keys = s.childKeys();
    for (const QString &k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    }
    return key;
}

// The text after the equals sign of key's line in the section, as it
// stands in the file; the last such line when there are several.
QString textInFile(const QString &file, const QString &key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inSection = false;
    QString text;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = QUrl::fromPercentEncoding(line.mid(1, line.size() - 2).toUtf8()) == Section;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals < 0)
            continue;
        const QString name = QUrl::fromPercentEncoding(line.left(equals).trimmed().toUtf8());
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            text = line.mid(equals + 1).trimmed();
    }
    return text;
}

} // namespace

QString SettingsStore::value(const QString &key, const QString &defaultValue)
{
    QSettings &s = settings();
    s.beginGroup(Section);
    const QString stored = storedKey(s, key);
    const QVariant v = s.value(stored, defaultValue);
    s.endGroup();
    // The store writes texts only; a list is a value written by hand with
    // a comma in it, which reads as the text it holds.
    if (v.typeId() == QMetaType::QStringList)
        return textInFile(s.fileName(), stored);
    return v.toString();
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    QSettings &s = settings();
    s.beginGroup(Section);
    s.setValue(storedKey(s, key), value);
    s.endGroup();
    ++writes();
}

void SettingsStore::sync()
{
    settings().sync();
}

QString SettingsStore::fileName()
{
    settings();
    return path();
}

void SettingsStore::setFileName(const QString &p)
{
    // Writes out the file in use, without opening the default one first.
    if (current())
        current()->sync();
    path() = p.isEmpty() ? p : QFileInfo(p).absoluteFilePath();
    ++writes();
}

quint64 SettingsStore::generation()
{
    return writes();
}
