/*
 * Turns a channel's row of Para into a flat list and back. The place in items() is the only link
 * between a value and its item, so values() and store() must walk the same list. Parsed values
 * reach Para only through store().
 */
#include "channelsetfile.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"

const QList<int> &ChannelSetFile::items()
{
    // Built once, at the first call. Its length must equal ValueCount, which parse() expects: 10 +
    // 1 + 9 + 8 + 5 + 18 = 51.
    static const QList<int> list = [] {
        QList<int> l;
        const auto range = [&l](int first, int last) {
            for (int item = first; item <= last; ++item)
                l << item;
        };
        range(ItemSV, ItemA2);
        l << ItemLock;
        range(ItemSensorCorr, ItemHys);
        range(ItemCoolHys, ItemOutOff);
        range(ItemAlarmHold, ItemARW);
        range(ItemStepSV(1), ItemStepTime(StepCount));
        return l;
    }();
    return list;
}

bool ChannelSetFile::isCopied(int item)
{
    return item != ItemAT && item != ItemOutOff;
}

QList<qint16> ChannelSetFile::values(int ch)
{
    QList<qint16> v;
    v.reserve(ValueCount);
    for (const int item : items())
        v << shared().Para[ch][item];
    return v;
}

void ChannelSetFile::store(int ch, const QList<qint16> &values)
{
    const QList<int> &list = items();
    // A skipped item still uses up its value: value 1 belongs to item 11 and is dropped, value 2
    // goes to item 12.
    for (int i = 0; i < list.size() && i < values.size(); ++i) {
        if (isCopied(list.at(i)))
            shared().Para[ch][list.at(i)] = values.at(i);
    }
}

QByteArray ChannelSetFile::bytes(int ch)
{
    return SettingsFile::block(values(ch));
}

SettingsFile::Problem ChannelSetFile::parse(const QByteArray &bytes, QList<qint16> *values)
{
    return SettingsFile::parse(bytes, 1, ValueCount, values);
}
