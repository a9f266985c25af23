#pragma once

// The all-channels page's value set in a file: the header "TKV-500", then
// AllPara(10) to AllPara(57), one value a line, 49 lines (an all-zero set
// is 155 bytes).

#include "settingsfile.h"

#include <QByteArray>
#include <QList>

class CommonSetFile
{
public:
    static constexpr int FirstItem = 10;
    static constexpr int LastItem = 57;
    static constexpr int ValueCount = LastItem - FirstItem + 1;

    // The file of the present AllPara.
    static QByteArray bytes();
    // Parses a whole page file into its 48 values.
    static SettingsFile::Problem parse(const QByteArray &bytes, QList<qint16> *values);
    // Puts parsed values into AllPara(10..57).
    static void store(const QList<qint16> &values);
};
