/*
 * Carries the operator's choices between the settings store and the program's widgets and shared
 * data. restore reads each key, checks the number against what its target accepts and sets the
 * widget or field; store writes most of the same keys back and flushes them. Both use the same key
 * builders, pageIndices and the checkValue/checkState pair, so a change to one side must be
 * matched on the other. A flag is up for the whole of restore, and widgets that are null are
 * skipped in both directions.
 */
#include "storedoptions.h"

#include "channelnames.h"
#include "datamodel.h"
#include "maincontrols.h"
#include "settingsstore.h"

#include <functional>

namespace {

bool &restoringFlag()
{
    static bool flag = false;
    return flag;
}

// The destructor lowers the flag on every way out of restore. It is a plain flag, not a count, so
// a nested scope would lower it too early.
struct RestoreScope
{
    RestoreScope() { restoringFlag() = true; }
    ~RestoreScope() { restoringFlag() = false; }
};

// The stored number of key, or defaultValue when it is absent, not a
// number or not usable.
qint16 storedNumber(const QString &key, qint16 defaultValue,
                    const std::function<bool(qint16)> &usable = {})
{
    qint16 v = 0;
    // The default goes through the same text parsing as a stored value, so an absent key needs no
    // case of its own.
    if (!StoredOptions::toNumber(SettingsStore::value(key, QString::number(defaultValue)), &v))
        return defaultValue;
    // The default is returned without being put to usable, so a caller whose default may not fit
    // has to check the result again.
    if (usable && !usable(v))
        return defaultValue;
    return v;
}

bool usableCheck(qint16 v)
{
    return v >= 0 && v <= 2;
}

void restoreCheck(QCheckBox *box, const QString &key, qint16 defaultValue)
{
    if (!box)
        return;
    box->setCheckState(StoredOptions::checkState(storedNumber(key, defaultValue, usableCheck)));
}

void restoreTab(QTabWidget *tabs, const QString &key)
{
    if (!tabs)
        return;
    const qint16 v = storedNumber(key, 0, [tabs](qint16 i) { return i >= 0 && i < tabs->count(); });
    // Needed for a tab widget without pages: the default 0 comes back unchecked, and 0 < 0 keeps
    // it from being set. restoreListPosition does the same for an empty list.
    if (v < tabs->count())
        tabs->setCurrentIndex(v);
}

void restoreListPosition(QComboBox *list, const QString &key)
{
    if (!list)
        return;
    const qint16 v = storedNumber(key, 0, [list](qint16 i) { return i >= 0 && i < list->count(); });
    if (v < list->count())
        list->setCurrentIndex(v);
}

void storeNumber(const QString &key, int value)
{
    SettingsStore::setValue(key, QString::number(value));
}

QString logNameKey(int i)
{
    return QStringLiteral("LogName ") + QString::number(i);
}

QString logSettingKey(int i)
{
    return QStringLiteral("LogSetting ") + QString::number(i);
}

QString logSettingDataKey(int i)
{
    return QStringLiteral("LogSetting_data ") + QString::number(i);
}

} // namespace

// The indices of the all-channels page choices, shared by restore and store so that both cover the
// same keys. Each one serves Option_Check directly and AllPara at index + 10, so 44 reaches
// AllPara[54].
const std::array<int, 30> &StoredOptions::pageIndices()
{
    static const std::array<int, 30> indices = { 0, 2, 3, 4, 5, 6, 7, 8, 9, 13,
                                                 16, 17, 18, 19, 20, 21, 22, 23, 24, 28,
                                                 29, 30, 31, 32, 33, 34, 40, 42, 43, 44 };
    return indices;
}

// Setting a widget's state emits its change signals at once, inside restore; a slot can ask here
// whether a change comes from there rather than from the operator.
bool StoredOptions::restoring()
{
    return restoringFlag();
}

// The stored numbers are not Qt's own: Qt has 1 for partially checked and 2 for checked, the store
// the reverse. A plain cast would swap the two states.
int StoredOptions::checkValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

Qt::CheckState StoredOptions::checkState(int value)
{
    switch (value) {
    case 1:
        return Qt::Checked;
    case 2:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// On failure *value is left untouched. Blanks around the number are accepted; an empty text or one
// beyond 16 bits, such as 40000, fails.
bool StoredOptions::toNumber(const QString &text, qint16 *value)
{
    bool ok = false;
    const short v = text.trimmed().toShort(&ok);
    if (ok)
        *value = v;
    return ok;
}

void StoredOptions::restore(MainControls &c)
{
    // Raised before the first widget is touched, so that every change made below happens under the
    // flag.
    const RestoreScope scope;
    DataModel &d = shared();

    // 1-2. Port and speed into the communication dialog's lists (loading
    //      the dialog, hidden, first).
    if (c.loadSubDispComm)
        c.loadSubDispComm();
    if (c.Combo_Port)
        c.Combo_Port->setCurrentText(SettingsStore::value(QStringLiteral("Port"), QStringLiteral("COM1")));
    if (c.Combo_Rate)
        c.Combo_Rate->setCurrentText(SettingsStore::value(QStringLiteral("Speed"), QStringLiteral("9600")));

    // 3-5. Tabs, page and logging interval.
    restoreTab(c.SSTab1, QStringLiteral("SSTab1"));
    restoreTab(c.SSTab2, QStringLiteral("SSTab2"));
    restoreListPosition(c.Logging_time, QStringLiteral("Logtim"));

    // 6-7. Continue-saving box; the file name only while it is ticked.
    restoreCheck(c.Check1, QStringLiteral("Check1"), 1);
    // Depends on Check1 having been restored just above. A partially checked box does not count as
    // ticked.
    if (c.Check1 && c.Savename_text && c.Check1->checkState() == Qt::Checked)
        c.Savename_text->setText(SettingsStore::value(QStringLiteral("Log_Filename")));

    // 8. Logged channels.
    for (int i = 0; i < ChannelCount; ++i)
        restoreCheck(c.log_Check1[i], logNameKey(i), 1);

    // 9. All-channels page choices and values.
    for (int i : pageIndices()) {
        restoreCheck(c.Option_Check[i], logSettingKey(i), 0);
        // Read even when the page has no box for this index, as the value lives in the shared data
        // and not in a widget.
        d.AllPara[i + 10] = storedNumber(logSettingDataKey(i), 0);
    }

    // 10. Reply time-out index, any number.
    d.TimeOutIdx = storedNumber(QStringLiteral("Time_Count"), 2);

    // 11. Bar-graph views.
    restoreCheck(c.Check2, QStringLiteral("Check2"), 0);
    restoreCheck(c.Check3, QStringLiteral("Check3"), 0);

    // 12-13. Channel names, then the one-channel page's channel.
    ChannelNames::ChName_set(c);
    // The position is checked against the number of entries the list has at this moment, so the
    // list must be filled before this call or the stored position falls back to 0.
    restoreListPosition(c.tb3_CHName, QStringLiteral("tab3name"));
}

// A null widget leaves its stored value as it was. Port and Speed, which restore reads, are not
// written here.
void StoredOptions::store(const MainControls &c)
{
    const DataModel &d = shared();
    if (c.Logging_time)
        storeNumber(QStringLiteral("Logtim"), c.Logging_time->currentIndex());
    if (c.SSTab1)
        storeNumber(QStringLiteral("SSTab1"), c.SSTab1->currentIndex());
    if (c.SSTab2)
        storeNumber(QStringLiteral("SSTab2"), c.SSTab2->currentIndex());
    // Written whatever the state of Check1; only restore makes the name depend on the box.
    if (c.Savename_text)
        SettingsStore::setValue(QStringLiteral("Log_Filename"), c.Savename_text->text());
    if (c.Check1)
        storeNumber(QStringLiteral("Check1"), checkValue(c.Check1->checkState()));
    for (int i = 0; i < ChannelCount; ++i) {
        if (c.log_Check1[i])
            storeNumber(logNameKey(i), checkValue(c.log_Check1[i]->checkState()));
    }
    for (int i : pageIndices()) {
        if (c.Option_Check[i])
            storeNumber(logSettingKey(i), checkValue(c.Option_Check[i]->checkState()));
        // Outside the test for the box, matching restore, which reads this value without one.
        storeNumber(logSettingDataKey(i), d.AllPara[i + 10]);
    }
    storeNumber(QStringLiteral("Time_Count"), d.TimeOutIdx);
    if (c.Check2)
        storeNumber(QStringLiteral("Check2"), checkValue(c.Check2->checkState()));
    if (c.Check3)
        storeNumber(QStringLiteral("Check3"), checkValue(c.Check3->checkState()));
    // The calls above may only have changed the store's values in memory; this puts them on disk
    // before returning.
    SettingsStore::sync();
}
