/*
 * Maps the entries of the time-out menu, numbered from 1, to captions and milliseconds through one
 * table. A click marks its entry, records the number in TimeOutIdx and passes the time to the
 * communication control if there is one.
 */
#include "timeoutmenu.h"

#include "timeoutwindow.h"

#include "frame/datamodel.h"
#include "link/commcontrol.h"

#include <QAction>

namespace {

struct Entry
{
    int milliseconds;
    char accelerator;
};

// The order is fixed by the numbering: entry k is Table[k - 1], so entry 11 reads { 1500, 'A' }
// and its caption is "1500 msec(&A)".
constexpr Entry Table[TimeOutMenu::Entries] = {
    { 100, 'Q' },  { 200, 'W' },  { 300, 'E' },  { 400, 'R' },  { 500, 'T' },
    { 600, 'Y' },  { 700, 'U' },  { 800, 'I' },  { 900, 'O' },  { 1000, 'P' },
    { 1500, 'A' }, { 2000, 'S' }, { 3000, 'D' }, { 4000, 'F' },
};

bool valid(int k)
{
    return k >= 1 && k <= TimeOutMenu::Entries;
}

} // namespace

QString TimeOutMenu::caption(int k)
{
    if (!valid(k))
        return QString();
    return QStringLiteral("%1 msec(&%2)").arg(Table[k - 1].milliseconds).arg(QLatin1Char(Table[k - 1].accelerator));
}

int TimeOutMenu::milliseconds(int k)
{
    return valid(k) ? Table[k - 1].milliseconds : 0;
}

void TimeOutMenu::mark(TimeOutWindow &window, int k)
{
    if (!valid(k))
        return;
    for (int i = 1; i <= Entries; ++i)
        window.mnuTime1(i)->setChecked(i == k);
}

void TimeOutMenu::mnuTime1_Click(TimeOutWindow &window, int k)
{
    if (!valid(k))
        return;
    mark(window, k);
    shared().TimeOutIdx = qint16(k);
    if (CommControl *control = window.commControl())
        control->TimeOut = milliseconds(k);
}
