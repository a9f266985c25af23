/*
 * Edits one Y limit of the chart at a time on the keypad dialog it derives from. openFor chooses
 * the limit, and the overrides then use that choice to check a number and to apply it. The other
 * limit comes from the shared chart values, and an accepted number goes to the chart, those values
 * and the settings files.
 */
#include "setting3disp.h"

#include "chartfile.h"
#include "chartvalues.h"
#include "dorvikchartctl.h"

#include "frame/numbertexts.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/textutil.h"

namespace {

// The refusals of a pair of limits the chart cannot draw.
constexpr int LowNotBelowHigh = 840;
constexpr int HighNotAboveLow = 841;

} // namespace

Setting3_Disp::Setting3_Disp(Dorvik_ChartCtl &chart, QWidget *parent)
    : KeypadDialog(QStringLiteral("Setting3_Disp"), QStringLiteral("3"), parent)
    , m_chart(chart)
{
}

void Setting3_Disp::openFor(Limit limit, const QString &current)
{
    // Set first, since refusal() and accepted() both branch on it.
    m_limit = limit;
    clearEntry();
    setInformation(shortestNumberText(textValue(current)),
                   QStringLiteral("%1 to %2").arg(Minimum).arg(Maximum));
    showEntry();
}

KeypadDialog::Range Setting3_Disp::entryRange() const
{
    return { Minimum, Maximum };
}

std::optional<QString> Setting3_Disp::refusal(qint32 value) const
{
    // The high stays above the low the chart uses, and the low below its
    // high.
    const ChartValues &v = chartValues();
    // Equal limits are refused too, as they would leave the axis no height: with a low of 0, a
    // high of 0 is refused and 1 passes.
    if (m_limit == High && value <= v.ChartLowLast)
        return ResText(HighNotAboveLow).arg(v.ChartLowLast);
    if (m_limit == Low && value >= v.ChartHighLast)
        return ResText(LowNotBelowHigh).arg(v.ChartHighLast);
    return std::nullopt;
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
        // Any number within -200 to 2000 fits the 16 bits the chart requires, so the returned flag
        // is not needed here.
        m_chart.setYScaleHigh(text);
        v.ChartHigh = value;
        ChartFile::writeBoth({ ChartFile::put32(ChartFile::HighRecord, v.ChartHigh) });
    } else {
        m_chart.setYScaleLow(text);
        v.ChartLow = value;
        ChartFile::writeBoth({ ChartFile::put32(ChartFile::LowRecord, v.ChartLow) });
    }
    // After either limit the choice falls back to High, so a low entry needs openFor(Low) each
    // time.
    m_limit = High;
}
