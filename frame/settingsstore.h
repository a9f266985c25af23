#pragma once

// The per-user settings store: text values of application "DORVIK KELTRAN",
// section "TKV-500 Monitor", in an INI file of the user's configuration
// folder. Keys are matched without regard to case; a value is written under
// the spelling already stored, so one key never appears twice. Values the
// program did not change are written back as the text they were read as.
//
// What is set goes to disk once the caller has returned to the event loop
// (or at sync(), or when the program ends), over what the file holds by
// then. The file is replaced only when every byte reached the new one: on
// a full disk it stays as it was, nothing is reported, and the values set
// are still read as set and written at the next write.

#include <QString>

class SettingsStore
{
public:
    static QString value(const QString &key, const QString &defaultValue = QString());
    static void setValue(const QString &key, const QString &value);
    // Writes everything to disk now.
    static void sync();

    // The INI file in use; tests point it at a temporary folder.
    static QString fileName();
    static void setFileName(const QString &path);

    // A value as the file spells it (the text after "="), and back: quotes
    // around a text with a comma, ";", "=" or a blank at either end,
    // backslash escapes for quotes, backslashes and control characters,
    // "@@" for a leading "@". A value written by hand with a comma outside
    // quotes reads as the text it holds. absent: the value is "@Invalid()".
    static QString textOfValue(const QString &written, bool *absent);
    static QString writtenOfText(const QString &text);

    // Changes whenever a value is written or another file is taken, so
    // that a reader may keep what it read until then.
    static quint64 generation();
};
