#include "valuetexts.h"

// Placeholder until the value texts land.
QString DispData(int, int)
{
    return QString();
}

QString DispAllData(int)
{
    return QString();
}

QString AlarmTypeText(int)
{
    return QString();
}
