/*
 * Takes a typed value for one AllPara item: openFor copies the shared item and range into
 * m_binding, and entryRange and accepted work from that copy.
 */
#include "setting2disp.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/settingranges.h"

#include <QLabel>
#include <QLineEdit>

Setting2_Disp::Setting2_Disp(QWidget *parent)
    : KeypadDialog(QStringLiteral("Setting2_Disp"), QStringLiteral("2"), parent)
{
}

void Setting2_Disp::openFor(const RangeTexts &texts, QLabel *valueLabel)
{
    const DataModel &d = shared();
    Binding b;
    // Clamped because accepted indexes AllPara without a further check; an ItemNo of -1 becomes 0.
    b.item = qBound(0, int(d.ItemNo), ItemCount - 1);
    b.rangeMin = d.RangeMin;
    b.rangeMax = d.RangeMax;
    b.valueLabel = valueLabel;
    m_binding = b;

    setInformation(texts.Now_data, texts.Limit_data);
    clearEntry();
    showEntry();
}

KeypadDialog::Range Setting2_Disp::entryRange() const
{
    return { m_binding.rangeMin, m_binding.rangeMax };
}

void Setting2_Disp::accepted(qint32 value)
{
    // The beep comes before the stores.
    Prompt::beep();
    // The label may have been destroyed since the opening; the value is stored all the same.
    if (m_binding.valueLabel)
        m_binding.valueLabel->setText(entryField()->text());
    shared().AllPara[m_binding.item] = qint16(value);
    emit allParaChanged(m_binding.item);
}
