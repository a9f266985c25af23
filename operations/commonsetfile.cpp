/*
 * Maps the unbroken run of AllPara items to a file block and back, value i belonging to item
 * FirstItem + i.
 */
#include "commonsetfile.h"

#include "frame/datamodel.h"

// 57 - 10 + 1 = 48 values and a header make 49 fields; changing the item range alone stops the
// build.
static_assert(CommonSetFile::ValueCount + 1 == SettingsFile::PageFields, "one header and the values");

QByteArray CommonSetFile::bytes()
{
    const DataModel &d = shared();
    QList<qint16> values;
    for (int item = FirstItem; item <= LastItem; ++item)
        values << d.AllPara[item];
    return SettingsFile::block(values);
}

SettingsFile::Problem CommonSetFile::parse(const QByteArray &bytes, QList<qint16> *values)
{
    return SettingsFile::parse(bytes, 1, ValueCount, values);
}

void CommonSetFile::store(const QList<qint16> &values)
{
    DataModel &d = shared();
    for (int i = 0; i < ValueCount && i < values.size(); ++i)
        d.AllPara[FirstItem + i] = values.at(i);
}
