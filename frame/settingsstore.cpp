#include "settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

const QString Section = QStringLiteral("TKV-500 Monitor");

// The store's INI files are read and written through a format of our own
// that keeps each value as the text after its "=": a value the program did
// not change is written back exactly as it was read (a hand-written comma,
// quote or escape included), where QSettings' own INI format would write it
// back in its own spelling ("Oven,Left" as "Oven, Left"). The texts the
// program writes are spelt as that format spells them, so the file reads
// the same to either.

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A key or section name as the file spells it: letters, digits, "_", "-"
// and "." as they are, "/" as "\", anything else as %XX or %UXXXX.
QString keyInFile(const QString &key)
{
    QString text;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-'
            || u == '.')
            text += c;
        else if (u == '/')
            text += QLatin1Char('\\');
        else if (u <= 0xFF)
            text += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            text += QStringLiteral("%U%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QString keyFromFile(const QString &text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            key += QLatin1Char('/');
        } else if (c == QLatin1Char('%') && i + 5 < text.size() && text.at(i + 1) == QLatin1Char('U')) {
            bool ok = false;
            const uint u = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                key += QChar(char16_t(u));
                i += 5;
            } else {
                key += c;
            }
        } else if (c == QLatin1Char('%') && i + 2 < text.size() && isHexDigit(text.at(i + 1))
                   && isHexDigit(text.at(i + 2))) {
            key += QChar(char16_t(text.mid(i + 1, 2).toUInt(nullptr, 16)));
            i += 2;
        } else {
            key += c;
        }
    }
    return key;
}

bool readRaw(QIODevice &device, QSettings::SettingsMap &map)
{
    QString group;
    const QList<QByteArray> lines = device.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = keyFromFile(line.mid(1, line.size() - 2).trimmed());
            if (group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                group.clear();
            else if (group == QLatin1String("%General"))
                group = QStringLiteral("General");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = keyFromFile(line.left(equals).trimmed());
        if (key.isEmpty())
            continue;
        map.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, line.mid(equals + 1).trimmed());
    }
    return true;
}

bool writeRaw(QIODevice &device, const QSettings::SettingsMap &map)
{
    // Keys in groups: "Section/Key"; keys without one go under [General].
    QMap<QString, QList<QPair<QString, QString>>> groups;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : it.key().left(slash);
        groups[group].append({ it.key().mid(slash + 1), it.value().toString() });
    }
    QByteArray bytes;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!bytes.isEmpty())
            bytes += '\n';
        const QString name = it.key().isEmpty() ? QStringLiteral("General")
                : it.key() == QLatin1String("General") ? QStringLiteral("%General") : keyInFile(it.key());
        bytes += '[' + name.toUtf8() + "]\n";
        for (const auto &entry : it.value())
            bytes += keyInFile(entry.first).toUtf8() + '=' + entry.second.toUtf8() + '\n';
    }
    return device.write(bytes) == bytes.size();
}

QSettings::Format rawFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), readRaw, writeRaw);
    return format;
}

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
        s = std::make_unique<QSettings>(path(), rawFormat());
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

QString SettingsStore::textOfValue(const QString &written, bool *absent)
{
    *absent = false;
    // A comma outside quotes: a value written by hand, which reads as the
    // text it holds.
    QString text;
    bool quoted = false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            return written;
        } else if (c != QLatin1Char('\\')) {
            text += c;
        } else if (++i < written.size()) {
            const char16_t e = written.at(i).unicode();
            static const QString plain = QStringLiteral("abfnrtv");
            static const QString controls = QStringLiteral("\a\b\f\n\r\t\v");
            if (plain.contains(QChar(e))) {
                text += controls.at(plain.indexOf(QChar(e)));
            } else if (e == '"' || e == '\'' || e == '?' || e == '\\') {
                text += QChar(e);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const bool hex = e == 'x';
                qsizetype j = hex ? i + 1 : i;
                uint code = 0;
                while (j < written.size() && (hex ? isHexDigit(written.at(j))
                                                  : written.at(j) >= QLatin1Char('0') && written.at(j) <= QLatin1Char('7'))) {
                    code = code * (hex ? 16 : 8) + uint(QString(written.at(j)).toUInt(nullptr, 16));
                    ++j;
                }
                if (j > (hex ? i + 1 : i))
                    text += QChar(char16_t(code));
                i = j - 1;
            }
            // Any other escaped character is dropped with its backslash.
        }
    }
    // The forms of texts that begin with "@".
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    if (text == QLatin1String("@Invalid()")) {
        *absent = true;
        return QString();
    }
    for (const QLatin1String form : { QLatin1String("@String("), QLatin1String("@ByteArray(") }) {
        if (text.startsWith(form) && text.endsWith(QLatin1Char(')')))
            return text.mid(form.size(), text.size() - form.size() - 1);
    }
    return text;
}

QString SettingsStore::writtenOfText(const QString &value)
{
    QString written;
    bool quote = value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    bool escapeHexDigit = false;
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    static const QString plain = QStringLiteral("abfnrtv");
    static const QString controls = QStringLiteral("\a\b\f\n\r\t\v");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            quote = true;
        if (escapeHexDigit && isHexDigit(c)) {
            written += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        escapeHexDigit = false;
        if (controls.contains(c)) {
            written += QLatin1Char('\\') + plain.at(controls.indexOf(c));
        } else if (u == '"' || u == '\\') {
            written += QLatin1Char('\\') + c;
        } else if (u < 0x20 || u == 0x7F) {
            written += QStringLiteral("\\x") + QString::number(u, 16);
            escapeHexDigit = true;
        } else {
            written += c;
        }
    }
    return quote ? QLatin1Char('"') + written + QLatin1Char('"') : written;
}

QString SettingsStore::value(const QString &key, const QString &defaultValue)
{
    QSettings &s = settings();
    s.beginGroup(Section);
    const QString stored = storedKey(s, key);
    const QVariant v = s.value(stored);
    s.endGroup();
    if (!v.isValid())
        return defaultValue;
    bool absent = false;
    const QString text = textOfValue(v.toString(), &absent);
    return absent ? defaultValue : text;
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    QSettings &s = settings();
    s.beginGroup(Section);
    const QString stored = storedKey(s, key);
    const QVariant old = s.value(stored);
    bool absent = false;
    // A value set to the text it already reads as keeps its spelling (and
    // is still set: the file on disk may have lost it meanwhile).
    const bool same = old.isValid() && textOfValue(old.toString(), &absent) == value && !absent;
    s.setValue(stored, same ? old.toString() : writtenOfText(value));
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
