/*
 * Keeps one list of all item codes, with the writable ones as a subset, and answers queries from
 * it. The program step codes are composed and parsed here as well, so the table and its callers
 * agree on their form.
 */
#include "simitemtable.h"

namespace {

struct ItemTable
{
    QList<QByteArray> all;
    QList<QByteArray> writable;

    ItemTable()
    {
        // Values the controller measures or reports about itself.
        const char *readOnly[] = {"0000", "0080", "0081", "0082", "0083", "0084", "0085",
                                  "0086", "00A0", "00A1", "00A2", "00A3", "000A", "006F"};
        const char *settings[] = {"0001", "0003", "0004", "0005", "0006", "0007", "0008",
                                  "0009", "000B", "000C", "0012", "0015", "0016", "0018",
                                  "0019", "001A", "001B", "001C", "001D", "001E", "0022",
                                  "0023", "0024", "0025", "0026", "0029", "002A", "0037",
                                  "0042", "0044", "0045", "0047", "0048", "0070"};
        for (const char *code : readOnly)
            all << QByteArray(code);
        for (const char *code : settings)
            writable << QByteArray(code);
        // Adds 1110 and 1111 for step 1, up to 1190 and 1191 for step 9.
        for (int step = 1; step <= 9; ++step)
            writable << SimItemTable::stepSvCode(step) << SimItemTable::stepTimeCode(step);
        all += writable;
    }
};

const ItemTable &table()
{
    // Built at the first call, so it is ready whenever a caller needs it, even during static
    // initialisation.
    static const ItemTable t;
    return t;
}

} // namespace

const QList<QByteArray> &SimItemTable::codes()
{
    return table().all;
}

bool SimItemTable::isKnown(const QByteArray &code)
{
    // The match is exact: 00a1 is not found, so letters must be upper case.
    return table().all.contains(code);
}

bool SimItemTable::isWritable(const QByteArray &code)
{
    return table().writable.contains(code);
}

QByteArray SimItemTable::stepSvCode(int step)
{
    // Only steps 1 to 9 give a four-character code; 3 makes 1130.
    return "11" + QByteArray::number(step) + "0";
}

QByteArray SimItemTable::stepTimeCode(int step)
{
    return "11" + QByteArray::number(step) + "1";
}

static int stepOf(const QByteArray &code, char last)
{
    if (code.size() != 4 || !code.startsWith("11") || code.at(3) != last)
        return 0;
    const int step = code.at(2) - '0';
    // 0 can mean "no step" because steps count from 1. Code 1130 gives 3, while 11A0 gives 'A' -
    // '0' = 17 and is turned down.
    return step >= 1 && step <= 9 ? step : 0;
}

int SimItemTable::stepOfSvCode(const QByteArray &code)
{
    return stepOf(code, '0');
}

int SimItemTable::stepOfTimeCode(const QByteArray &code)
{
    return stepOf(code, '1');
}
