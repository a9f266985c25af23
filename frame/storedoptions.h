#pragma once

// The options kept between runs: restored once at start-up (regRead) and
// stored when the main window is closed, before the quit question.
//
// Each key is restored on its own: a stored value that is not a number, or
// that its control cannot take (a page, tab or list position that does not
// exist, a check value other than 0, 1 or 2), is replaced by that key's
// default and the restore goes on with the next key. Steps whose controls
// are not attached are left out (see MainControls).

#include <QString>
#include <Qt>

#include <array>

struct MainControls;

class StoredOptions
{
public:
    // The indices i of "LogSetting i" / "LogSetting_data i": the 30 items
    // i + 10 of the all-channels page.
    static const std::array<int, 30> &pageIndices();

    static void restore(MainControls &controls);
    static void store(const MainControls &controls);

    // True while restore runs: change handlers that store a key store
    // nothing then.
    static bool restoring();

    // A stored text as a 16-bit integer (blanks around it allowed).
    static bool toNumber(const QString &text, qint16 *value);

    // The stored value of a check box: 0 clear, 1 ticked, 2 grayed.
    static int checkValue(Qt::CheckState state);
    static Qt::CheckState checkState(int value);
};
