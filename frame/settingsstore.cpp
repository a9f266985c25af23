#include "settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

const QString Section = QStringLiteral("TKV-500 Monitor");

QString &path()
{
    static QString p;
    return p;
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

} // namespace

QString SettingsStore::value(const QString &key, const QString &defaultValue)
{
    QSettings &s = settings();
    s.beginGroup(Section);
    const QString v = s.value(storedKey(s, key), defaultValue).toString();
    s.endGroup();
    return v;
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    QSettings &s = settings();
    s.beginGroup(Section);
    s.setValue(storedKey(s, key), value);
    s.endGroup();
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
}
