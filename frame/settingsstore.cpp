#include "settingsstore.h"

#include "filereplacer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

namespace {

const QString Section = QStringLiteral("TKV-500 Monitor");

// The store's INI files are read and written by the store itself, which
// keeps each value as the text after its "=": a value the program did not
// change is written back exactly as it was read (a hand-written comma,
// quote or escape included), where QSettings' own INI format would write it
// back in its own spelling ("Oven,Left" as "Oven, Left"). The texts the
// program writes are spelt as that format spells them, so the file reads
// the same to either.

using Values = QMap<QString, QString>;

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

// A line of the file without the blanks and tabs around it.
QString withoutBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text.at(from) == QLatin1Char(' ') || text.at(from) == QLatin1Char('\t')))
        ++from;
    while (to > from && (text.at(to - 1) == QLatin1Char(' ') || text.at(to - 1) == QLatin1Char('\t')))
        --to;
    return text.mid(from, to - from);
}

// What the file holds: "Section/Key" (or "Key" for a key under [General])
// to the text after its "=". Only ASCII blanks and tabs around a key or a
// value are dropped, never another blank that a value holds (a full-width
// space at the end of a name). A section header is the text between "["
// and the first "]"; a comment may follow it.
Values parse(const QByteArray &bytes)
{
    Values values;
    QString group;
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = withoutBlanks(QString::fromUtf8(raw.endsWith('\r') ? raw.chopped(1) : raw));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            group = keyFromFile(withoutBlanks(line.mid(1, end < 0 ? -1 : end - 1)));
            if (group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                group.clear();
            else if (group == QLatin1String("%General"))
                group = QStringLiteral("General");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = keyFromFile(withoutBlanks(line.left(equals)));
        if (key.isEmpty())
            continue;
        values.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, withoutBlanks(line.mid(equals + 1)));
    }
    return values;
}

QByteArray format(const Values &values)
{
    // Keys in groups: "Section/Key"; keys without one go under [General].
    QMap<QString, QList<QPair<QString, QString>>> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : it.key().left(slash);
        groups[group].append({ it.key().mid(slash + 1), it.value() });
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
    return bytes;
}

// The stored spelling of key in section, or key itself when nothing
// matches.
QString storedKey(const Values &values, const QString &key)
{
    const QString prefix = Section + QLatin1Char('/');
    if (values.contains(prefix + key))
        return key;
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix); ++it) {
        const QString stored = it.key().mid(prefix.size());
        if (!stored.contains(QLatin1Char('/')) && stored.compare(key, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return key;
}

enum class Disk { Read, Missing, Unreadable };

Disk readFile(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    QFile file(path);
    if (!file.exists())
        return Disk::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Disk::Unreadable;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? Disk::Read : Disk::Unreadable;
}

// The store of the run: the values of the file in use, and the ones set
// since it was last written, which go into the file (over what it holds
// by then) at the next write.
struct Store
{
    QString path;
    bool loaded = false;
    Values values;
    Values changed;         // full key to the text to write
    QByteArray onDisk;      // the file as last read or written
    bool writeQueued = false;
    quint64 generation = 0;

    ~Store() { write(); }

    void choosePath()
    {
        if (path.isEmpty()) {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            path = folder + QStringLiteral("/DORVIK KELTRAN.ini");
        }
    }

    void load()
    {
        choosePath();
        if (loaded)
            return;
        readFile(path, &onDisk);
        values = parse(onDisk);
        changed.clear();
        loaded = true;
    }

    // Writes the changed values into the file, replacing it only when every
    // byte reached the new one; otherwise the file stays as it was and the
    // values stay changed, for the next write.
    void write()
    {
        if (!loaded)
            return;
        QByteArray bytes;
        // A file there that cannot be read is never written over.
        if (readFile(path, &bytes) == Disk::Unreadable)
            return;
        if (bytes != onDisk) {
            // Changed on disk meanwhile: what it holds now, with this
            // run's changes on top.
            values = parse(bytes);
            for (auto it = changed.cbegin(); it != changed.cend(); ++it)
                values.insert(Section + QLatin1Char('/') + storedKey(values, it.key().mid(Section.size() + 1)),
                              it.value());
            onDisk = bytes;
            ++generation;
        }
        if (changed.isEmpty())
            return;
        const QByteArray written = format(values);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (FileReplacer::replace(path, written)) {
            onDisk = written;
            changed.clear();
        }
    }
};

Store &store()
{
    static Store s;
    return s;
}

// The store with the file in use read.
Store &loaded()
{
    Store &s = store();
    s.load();
    return s;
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
    const Store &s = loaded();
    const auto it = s.values.constFind(Section + QLatin1Char('/') + storedKey(s.values, key));
    if (it == s.values.cend())
        return defaultValue;
    bool absent = false;
    const QString text = textOfValue(it.value(), &absent);
    return absent ? defaultValue : text;
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    Store &s = loaded();
    const QString stored = Section + QLatin1Char('/') + storedKey(s.values, key);
    const auto old = s.values.constFind(stored);
    bool absent = false;
    // A value set to the text it already reads as keeps its spelling (and
    // is still set: the file on disk may have lost it meanwhile).
    const bool same = old != s.values.cend() && textOfValue(old.value(), &absent) == value && !absent;
    const QString written = same ? old.value() : writtenOfText(value);
    s.values.insert(stored, written);
    s.changed.insert(stored, written);
    ++s.generation;
    // Written once the caller has returned to the event loop, as a batch.
    if (!s.writeQueued && QCoreApplication::instance()) {
        s.writeQueued = true;
        QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    store().writeQueued = false;
                    store().write();
                },
                Qt::QueuedConnection);
    }
}

void SettingsStore::sync()
{
    loaded().write();
}

QString SettingsStore::fileName()
{
    Store &s = store();
    s.choosePath();
    return s.path;
}

void SettingsStore::setFileName(const QString &p)
{
    // Writes out the file in use, without opening the default one first.
    Store &s = store();
    s.write();
    s.path = p.isEmpty() ? p : QFileInfo(p).absoluteFilePath();
    s.loaded = false;
    s.values.clear();
    s.changed.clear();
    s.onDisk.clear();
    ++s.generation;
}

quint64 SettingsStore::generation()
{
    return store().generation;
}
