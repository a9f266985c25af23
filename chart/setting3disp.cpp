/*
 * Edits one of the chart's two Y limits at a time. openFor picks the limit, entryRange bounds the
 * typed number by the opposite limit, and accepted passes it to the chart and then to both
 * settings files.
 */
#include "setting3disp.h"

#include "chartfile.h"
#include "chartvalues.h"
#include "dorvikchartctl.h"

#include "frame/numbertexts.h"
#include "frame/prompt.h"
#include "frame/textutil.h"

Setting3_Disp::Setting3_Disp(Dorvik_ChartCtl &chart, QWidget *parent)
    : KeypadDialog(QStringLiteral("Setting3_Disp"), QStringLiteral("3"), parent)
    , m_chart(chart)
{
}

void Setting3_Disp::openFor(Limit limit, const QString &current)
{
    m_limit = limit;
    clearEntry();
    // The text gives the fixed limits; the tighter bound set by the opposite limit comes from
    // entryRange.
    setInformation(shortestNumberText(textValue(current)),
                   QStringLiteral("%1 to %2").arg(Minimum).arg(Maximum));
    showEntry();
}

KeypadDialog::Range Setting3_Disp::entryRange() const
{
    // The high stays above the low the chart uses, and the low below its
    // high.
    const ChartValues &v = chartValues();
    // With a low of 0 the high may be 1 to 2000; with a high of 100 the low may be -200 to 99.
    if (m_limit == High)
        return { qMax(Minimum, qint32(v.ChartLowLast) + 1), Maximum };
    return { Minimum, qMin(Maximum, qint32(v.ChartHighLast) - 1) };
}

void Setting3_Disp::emptyEntry()
{
    Prompt::beep();
    KeypadDialog::emptyEntry();
}

void Setting3_Disp::accepted(qint32 value)
{
    ChartValues &v = chartValues();
    const QString text = QString::number(value);
    if (m_limit == High) {
        m_chart.setYScaleHigh(text);
        v.ChartHigh = value;
        ChartFile::writeBoth({ ChartFile::put32(ChartFile::HighRecord, v.ChartHigh) });
    } else {
        m_chart.setYScaleLow(text);
        v.ChartLow = value;
        ChartFile::writeBoth({ ChartFile::put32(ChartFile::LowRecord, v.ChartLow) });
    }
    // limit() reads High again after either limit, until openFor chooses anew.
    m_limit = High;
}
