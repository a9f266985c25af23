/*
 * Edits one numeric item of one channel and posts the result. openFor copies the shared edit
 * values into m_binding; the display, the range checks and the final store then work from that
 * copy. Para changes only in accepted, which merges a typed hour or minute with the stored step
 * time.
 */
#include "settingdisp.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/numbertexts.h"
#include "frame/prompt.h"
#include "frame/settingranges.h"
#include "link/itemwrite.h"

#include <QLabel>

namespace {
constexpr int MinutesPerHour = 60;
} // namespace

Setting_Disp::Setting_Disp(QWidget *parent)
    : KeypadDialog(QStringLiteral("Setting_Disp"), QString(), parent)
{
}

void Setting_Disp::openFor(const RangeTexts &texts)
{
    const DataModel &d = shared();
    Binding b;
    // Channel and item are clamped here because accepted uses them on Para unchecked.
    b.ch = qBound(0, int(d.SelCh), ChannelCount - 1);
    b.item = qBound(0, int(d.ItemNo), ItemCount - 1);
    b.rangeMin = d.RangeMin;
    b.rangeMax = d.RangeMax;
    b.rangeTenths = d.RangeTenths;
    b.timeEditHours = d.TimeEditHours;
    b.inputType = d.Para[b.ch][ItemInputType];
    b.decPoint = d.Para[b.ch][ItemDecPoint];
    m_binding = b;

    setInformation(texts.Now_data, texts.Limit_data);
    clearEntry();
    showEntry();
}

std::optional<QString> Setting_Disp::displayText() const
{
    const Binding &b = m_binding;
    const qint32 v = bufferValue();
    if (b.inputType >= 30 && followsDecimalPoint(b.item)) {
        if (b.decPoint < 0 || b.decPoint > 3)
            return std::nullopt;
        return dcText(v, b.decPoint);
    }
    if (b.rangeTenths)
        return numberText(v, 1);
    return buffer();
}

KeypadDialog::Range Setting_Disp::signRange() const
{
    return entryRange();
}

KeypadDialog::Range Setting_Disp::entryRange() const
{
    return { m_binding.rangeMin, m_binding.rangeMax };
}

void Setting_Disp::accepted(qint32 value)
{
    DataModel &d = shared();
    const Binding &b = m_binding;
    qint16 &stored = d.Para[b.ch][b.item];
    if (isStepTimeItem(b.item)) {
        // Minutes: the hours or the minutes change, the other half stays.
        const qint32 current = stored;
        // With 150 minutes stored (2:30), typing 5 as hours gives 5 * 60 + 30 = 330, and typing 45
        // as minutes gives 45 + 120 = 165. The integer division comes first to drop the old
        // minutes.
        stored = b.timeEditHours ? qint16(value * MinutesPerHour + current % MinutesPerHour)
                                 : qint16(value + current / MinutesPerHour * MinutesPerHour);
    } else {
        stored = qint16(value);
        if (b.item == ItemScaleLow || isStepSetValueItem(b.item))
            d.RereadAfterWrite = true;
    }
    Prompt::beep();
    Item_request(b.ch, b.item);
    // Only the shared flag is cleared; the binding keeps its copy until the next openFor.
    d.TimeEditHours = false;
}
