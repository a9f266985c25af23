/*
 * Draws one vertical bar graph from child labels and tick marks painted on the widget itself. The
 * property setters keep numbers and write label texts, which are fitted to their labels by
 * shrinking the font and then dropping decimals. Redraw turns the widget's size into the scale
 * area, the tick heights and the label places, and ends in SetValue, which works out the fill from
 * m_value, m_min and m_max inside m_back. A new scale or interval count therefore shows in the
 * fill and ticks only after a later SetValue or Redraw.
 */
#include "bargr.h"

#include "barfill.h"
#include "bgrcolour.h"

#include "frame/numbertexts.h"
#include "frame/prompt.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>


namespace {

constexpr int MinHeightTwips = 1000;
constexpr int MinWidthTwips = 300;
constexpr int MaxIntervals = 50;
constexpr int MaxDecimals = 5;

const QColor FillColour(rgbFromBgr(Bgr::Blue));
const QColor AlarmColour(rgbFromBgr(Bgr::Red));

int pixels(float twips)
{
    return qRound(twips / BarGr::TwipsPerPixel);
}

// The smallest text size that an operator still reads at a glance.
constexpr int LegiblePixels = 10;

// The width that label leaves for its text in font: a framed label without an
// indent of its own keeps half an "x" clear on its aligned side.
int textRoom(const QLabel *label, const QFont &font)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

// base, or when text does not fit label's width in it, the largest smaller
// size that does, down to LegiblePixels; *fits tells whether it fits.
QFont fittingFont(const QLabel *label, const QFont &base, const QString &text, bool *fits)
{
    QFont font = base;
    // A font set in points reports -1 as its pixelSize(); QFontInfo gives the real size to count
    // down from.
    int size = QFontInfo(base).pixelSize();
    // The room is measured again for each size, because the indent inside a framed label depends
    // on the font.
    while (QFontMetrics(font).horizontalAdvance(text) > textRoom(label, font)) {
        // Tested before shrinking, so a base font already at or below the limit comes back
        // unchanged.
        if (size <= LegiblePixels) {
            *fits = false;
            return font;
        }
        font.setPixelSize(--size);
    }
    *fits = true;
    return font;
}

void showText(QLabel *label, const QFont &font, const QString &text)
{
    if (label->font() != font)
        label->setFont(font);
    if (label->text() != text)
        label->setText(text);
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

BarGr::BarGr(QWidget *parent)
    : QWidget(parent)
{
    // Rounded up to whole pixels: 300 twips give 20 and 1000 give 67. At 67 pixels (1005 twips)
    // Redraw's scale area is still 125 twips high, so its height stays positive.
    setMinimumSize((MinWidthTwips + TwipsPerPixel - 1) / TwipsPerPixel,
                   (MinHeightTwips + TwipsPerPixel - 1) / TwipsPerPixel);

    m_scaleFont = QFont(QStringLiteral("MS Gothic"));
    m_scaleFont.setPointSize(9);
    const QFont &small = m_scaleFont;

    LMin = makeLabel(this, "LMin");
    LMax = makeLabel(this, "LMax");
    LIndex = makeLabel(this, "LIndex");
    LBack = makeLabel(this, "LBack");
    // Created after LBack, and so stacked above it: the fill covers the scale area.
    LBar = new BarFill(this);
    LBar->setObjectName(QStringLiteral("LBar"));
    LCrtVal = makeLabel(this, "LCrtVal");

    for (QLabel *label : {LIndex, LMax, LMin}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(small);
    }
    LBack->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = LBar->palette();
    palette.setColor(QPalette::Window, FillColour);
    LBar->setPalette(palette);
    LCrtVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LCrtVal->setFrameStyle(QFrame::Box | QFrame::Plain);
    LCrtVal->setIndent(2);

    place(LIndex, {120, 30, 390, 180});
    // The scale texts reach from the control's left edge to the right edge
    // of the value frame, room for "-199.9" at a legible size.
    const auto scaleText = [](float top) { return Twips{ 0, top, 555, 180 }; };
    place(LMax, scaleText(210));
    m_back = {30, 390, 375, 1785};
    place(LBack, m_back);
    m_bar = {75, 420, 315, 975};
    place(LBar, m_bar);
    place(LMin, scaleText(2160));
    // The value frame spans the control but for a pixel on either side, with
    // a narrow indent: room for "-199.9" at a legible size.
    place(LCrtVal, {15, 2430, 540, 255});

    resize(pixels(585), pixels(3105));

    // Start values, in the order the control sets them: the scale texts are
    // written before the decimals become 1, so they read 0 and 100.
    setMin(0);
    setMax(100);
    setValue(50);
    setNrPM(0);
    setNumDecimals(1);
    setNrIntervals(10);
    // A widget that is not shown yet gets its resize event only when it is shown, so the first
    // layout is run here.
    Redraw();
}

// The decimals come after Min, Max and Value, so the texts written here use the decimals in force
// before the call. The caller runs Redraw afterwards to bring ticks, fill and value text up to
// date.
void BarGr::load(const Stored &stored)
{
    setMin(stored.Min);
    setMax(stored.Max);
    setValue(stored.Value);
    setAlarmMin(stored.AlarmMin);
    setAlarmMax(stored.AlarmMax);
    setNrPM(stored.NrPM);
    setNrIntervals(stored.NrIntervals);
    setNumDecimals(stored.NumDecimals);
    setTipText(stored.TipText);
}

QString BarGr::TipText() const
{
    return LIndex->toolTip();
}

void BarGr::setTipText(const QString &text)
{
    LIndex->setToolTip(text);
}

void BarGr::setNrPM(int number)
{
    // Only the low byte is kept: 300 is stored and shown as 44.
    m_nrPM = number & 0xFF;
    LIndex->setText(QString::number(m_nrPM));
}

void BarGr::setNrIntervals(int count)
{
    if (count > MaxIntervals) {
        Prompt::message(this, QMessageBox::Critical, QStringLiteral("Warning"),
                        QStringLiteral("Number of X grids must be less than 50"));
        count = MaxIntervals;
    }
    // A negative count becomes 0, for which Redraw makes a single tick at the top.
    m_nrIntervals = qMax(0, count);
}

void BarGr::setNumDecimals(int decimals)
{
    if (decimals > MaxDecimals) {
        Prompt::message(this, QMessageBox::Critical, QStringLiteral("Warning"),
                        QStringLiteral("Number of decimals must be less than 5"));
        decimals = MaxDecimals;
    }
    m_numDecimals = qMax(0, decimals);
}

void BarGr::setValue(float value)
{
    m_value = value;
    SetValue();
}

namespace {

// v with decimals places, then with fewer, down to none.
QStringList decimalForms(double v, int decimals)
{
    QStringList forms;
    for (int n = decimals; n >= 0; --n)
        forms << decimalText(v, n);
    return forms;
}

} // namespace

QStringList BarGr::scaleTexts(float value) const
{
    // Without decimals the general form is tried first, and the form rounded to a whole number
    // only when that does not fit.
    if (m_numDecimals == 0)
        return QStringList{ generalText(value) } + decimalForms(value, 0);
    return decimalForms(value, m_numDecimals);
}

float BarGr::scaleNumber(float value) const
{
    // Left unrounded here, as the general text may show decimals too.
    if (m_numDecimals == 0)
        return value;
    return float(roundedTo(value, m_numDecimals));
}

// Tests and records in one step: after false the caller has to write the label, since shown
// already holds the new value. The value is compared as it was given, before scaleNumber rounds
// it.
bool BarGr::showsAlready(Shown &shown, float value) const
{
    if (shown.decimals == m_numDecimals && shown.value == value)
        return true;
    shown = {value, m_numDecimals};
    return false;
}

void BarGr::setMin(float value)
{
    m_min = scaleNumber(value);
    if (!showsAlready(m_minShown, value))
        showFitted(LMin, m_scaleFont, scaleTexts(value));
}

void BarGr::setMax(float value)
{
    m_max = scaleNumber(value);
    if (!showsAlready(m_maxShown, value))
        showFitted(LMax, m_scaleFont, scaleTexts(value));
}

BarGr::Fitted BarGr::fitted(const QLabel *label, const QFont &base, const QStringList &texts)
{
    // Shown in base, or smaller down to a legible size; a text that does not
    // fit even then is shown in its first shorter form that does (fewer
    // decimals), never cut.
    for (const QString &text : texts) {
        bool fits = false;
        const QFont font = fittingFont(label, base, text, &fits);
        // The last text is recognised by its address, not its content, so a list with entries
        // always returns from the loop. That last form is returned even if it does not fit.
        if (fits || &text == &texts.last())
            return { text, font };
    }
    return { QString(), base };
}

void BarGr::showFitted(QLabel *label, const QFont &base, const QStringList &texts)
{
    // A label that already reads the full text keeps its fitted font; one that shows a shorter
    // form is fitted again.
    if (texts.isEmpty() || label->text() == texts.first())
        return;
    const Fitted f = fitted(label, base, texts);
    showText(label, f.font, f.text);
}

void BarGr::showValue(const QStringList &texts)
{
    if (texts.isEmpty() || LCrtVal->text() == texts.first())
        return;
    const QSize room = LCrtVal->contentsRect().size();
    // The control's own font, not LCrtVal's: that one may have been shrunk for an earlier text,
    // and starting from it would never let the size grow back.
    const QFont base = font();
    // Kept fits hold only for the room and font they were measured with.
    if (room != m_fittedRoom || !(base == m_fittedBase)) {
        m_fittedValues.clear();
        m_fittedRoom = room;
        m_fittedBase = base;
    }
    auto it = m_fittedValues.constFind(texts);
    if (it == m_fittedValues.constEnd()) {
        // Emptied as a whole when full, before the insert, so it never holds more than
        // MaxFittedValues entries.
        if (m_fittedValues.size() >= MaxFittedValues)
            m_fittedValues.clear();
        it = m_fittedValues.insert(texts, fitted(LCrtVal, base, texts));
    }
    showText(LCrtVal, it->font, it->text);
}

void BarGr::setAlarmstatas(int status)
{
    // The status word alone decides the colour; AlarmMin and AlarmMax take no part. 0x0004 turns
    // the fill red, 0x0400 leaves it blue.
    const bool alarm = (status & 0x03CC) != 0;
    if (alarm == m_alarm)
        return;
    m_alarm = alarm;
    QPalette palette = LBar->palette();
    palette.setColor(QPalette::Window, alarm ? AlarmColour : FillColour);
    LBar->setPalette(palette);
}

void BarGr::place(QLabel *label, const Twips &t)
{
    const int left = pixels(t.left);
    const int top = pixels(t.top);
    // The size is the difference of the rounded edges, not a rounded size: left 20 and width 20
    // give pixels 1 to 3, width 2. The foot of the fill thus stays on its pixel while its height
    // changes.
    const QRect r(left, top, pixels(t.left + t.width) - left, pixels(t.top + t.height) - top);
    if (label->geometry() != r)
        label->setGeometry(r);
}

void BarGr::Redraw()
{
    const float h = float(height() * TwipsPerPixel);
    const float w = float(width() * TwipsPerPixel);

    auto moveTop = [](QLabel *label, float top) {
        const QRect g = label->geometry();
        const int t = pixels(top);
        if (g.top() != t)
            label->move(g.left(), t);
    };
    moveTop(LCrtVal, h - 285);
    moveTop(LMin, h - 495);
    moveTop(LMax, 215);

    // At the initial 39 by 207 pixels (585 by 3105 twips) the area is 390 wide and 2225 high, from
    // 400 down to 2625.
    m_back = {30, 400, w * 2 / 3, h - 880};
    place(LBack, m_back);
    m_bar.left = m_back.left + 30;
    m_bar.width = m_back.width - 60;

    // The ticks keep 30 twips clear at both ends, as the fill does. With the area above and 10
    // intervals the step is 216.5, and the ticks run from 430 to 2595, the top and foot of a full
    // fill.
    const float y0 = m_back.top + 30;
    const float step = m_nrIntervals > 0 ? (m_back.height - 60) / m_nrIntervals : 0;
    m_tickX = qRound(m_back.left + m_back.width);
    m_ticks.clear();
    for (int i = 0; i <= m_nrIntervals; ++i)
        m_ticks.append(qRound(y0 + i * step));
    update();

    // Last, because the fill is worked out from the new m_back.
    SetValue();
}

void BarGr::SetValue()
{
    const float span = m_max - m_min;
    // An inverted scale works too, as both differences change sign: bottom 100, top 0 and value 25
    // give 0.75.
    float f = span != 0 ? (m_value - m_min) / span : 0.0f;
    if (!(f > 0))   // also a value that is not a number
        f = 0;
    if (f > 1)
        f = 1;
    // The fill grows upwards from a fixed foot. For f = 0.5 in an area from 400 to 2625 the height
    // is 1082.5 and the top 1512.5.
    m_bar.height = f * (m_back.height - 60);
    m_bar.top = m_back.top + m_back.height - 30 - m_bar.height;
    if (f > 0)
        place(LBar, m_bar);
    LBar->setVisible(f > 0);

    // The text shows the value itself, not the limited fraction: 150 on a scale of 0 to 100 reads
    // 150 over a full fill.
    if (!showsAlready(m_valueShown, m_value))
        showValue(decimalForms(m_value, m_numDecimals));
}

QRect BarGr::fillTwips() const
{
    return QRect(qRound(m_bar.left), qRound(m_bar.top), qRound(m_bar.width), qRound(m_bar.height));
}

QRect BarGr::scaleAreaTwips() const
{
    return QRect(qRound(m_back.left), qRound(m_back.top), qRound(m_back.width), qRound(m_back.height));
}

bool BarGr::fillShown() const
{
    // isHidden() rather than isVisible(), which would also be false while the bar's page is not
    // shown.
    return !LBar->isHidden();
}

void BarGr::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

void BarGr::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int x0 = pixels(m_tickX);
    const int x1 = pixels(m_tickX + 60);
    for (int y : m_ticks)
        painter.drawLine(x0, pixels(y), x1, pixels(y));
}

void BarGr::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases over the labels arrive here too, since a plain QLabel passes mouse events on to its
    // parent. Letting go outside the control cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    QWidget::mouseReleaseEvent(event);
}
