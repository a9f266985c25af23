#include "alarmhistory.h"

#include <QStandardItemModel>

// Placeholder until the alarm history lands.
QString AlarmHistory::runFileName(const QString &programFolder, const QDateTime &start)
{
    return programFolder + QStringLiteral("/History/His_%1_%2_%3_%4_%5.txt")
            .arg(start.date().year()).arg(start.date().month()).arg(start.date().day())
            .arg(start.time().hour()).arg(start.time().minute());
}

bool AlarmHistory::writeHeader(const QString &, const QDateTime &)
{
    return false;
}

void AlarmHistory::AlarmChk(int)
{
}

void AlarmHistory::History_Write(const QString &, int, bool)
{
}

QAbstractItemModel *AlarmHistory::grid()
{
    static QStandardItemModel model(102, 4);
    return &model;
}
