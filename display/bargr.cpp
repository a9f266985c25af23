#include "bargr.h"

#include "bgrcolour.h"

#include "frame/prompt.h"

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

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

double power10(int n)
{
    static const double p[] = {1, 10, 100, 1000, 10000, 100000};
    return p[qBound(0, n, MaxDecimals)];
}

// v rounded to n decimals, half away from zero, never a negative zero.
double rounded(double v, int n)
{
    const double r = std::round(v * power10(n)) / power10(n);
    return r == 0 ? 0.0 : r;
}

QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// v with exactly n decimals and at least one digit before the point.
QString fixedText(double v, int n)
{
    return numberLocale().toString(rounded(v, n), 'f', n);
}

// The width that label leaves for its text in font: a framed label without an
// indent of its own keeps half an "x" clear on its aligned side.
int textRoom(const QLabel *label, const QFont &font)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

// Shows text in label, in base or, when it does not fit the label's width, in
// the largest smaller size that does.
void showFitted(QLabel *label, const QFont &base, const QString &text)
{
    if (label->text() == text)
        return;
    QFont font = base;
    int size = QFontInfo(base).pixelSize();
    while (size > 6 && QFontMetrics(font).horizontalAdvance(text) > textRoom(label, font))
        font.setPixelSize(--size);
    if (label->font() != font)
        label->setFont(font);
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
    setMinimumSize((MinWidthTwips + TwipsPerPixel - 1) / TwipsPerPixel,
                   (MinHeightTwips + TwipsPerPixel - 1) / TwipsPerPixel);

    m_scaleFont = QFont(QStringLiteral("MS Gothic"));
    m_scaleFont.setStyleHint(QFont::TypeWriter);
    m_scaleFont.setPointSize(9);
    const QFont &small = m_scaleFont;

    LMin = makeLabel(this, "LMin");
    LMax = makeLabel(this, "LMax");
    LIndex = makeLabel(this, "LIndex");
    LBack = makeLabel(this, "LBack");
    LBar = makeLabel(this, "LBar");
    LCrtVal = makeLabel(this, "LCrtVal");

    for (QLabel *label : {LIndex, LMax, LMin}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(small);
    }
    LBack->setFrameStyle(QFrame::Box | QFrame::Plain);
    LBar->setAutoFillBackground(true);
    QPalette palette = LBar->palette();
    palette.setColor(QPalette::Window, FillColour);
    LBar->setPalette(palette);
    LCrtVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LCrtVal->setFrameStyle(QFrame::Box | QFrame::Plain);

    place(LIndex, {120, 30, 390, 180});
    place(LMax, {135, 210, 390, 180});
    m_back = {30, 390, 375, 1785};
    place(LBack, m_back);
    m_bar = {75, 420, 315, 975};
    place(LBar, m_bar);
    place(LMin, {135, 2160, 390, 180});
    place(LCrtVal, {105, 2430, 420, 255});

    resize(pixels(585), pixels(3105));

    // Start values, in the order the control sets them: the scale texts are
    // written before the decimals become 1, so they read 0 and 100.
    setMin(0);
    setMax(100);
    setValue(50);
    setNrPM(0);
    setNumDecimals(1);
    setNrIntervals(10);
    Redraw();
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

QString BarGr::scaleText(float value) const
{
    if (m_numDecimals == 0)
        return numberLocale().toString(double(value), 'g', 7);
    return fixedText(value, m_numDecimals);
}

float BarGr::scaleNumber(float value) const
{
    if (m_numDecimals == 0)
        return value;
    return float(rounded(value, m_numDecimals));
}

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
        showFitted(LMin, m_scaleFont, scaleText(value));
}

void BarGr::setMax(float value)
{
    m_max = scaleNumber(value);
    if (!showsAlready(m_maxShown, value))
        showFitted(LMax, m_scaleFont, scaleText(value));
}

void BarGr::setAlarmstatas(int status)
{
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

    m_back = {30, 400, w * 2 / 3, h - 880};
    place(LBack, m_back);
    m_bar.left = m_back.left + 30;
    m_bar.width = m_back.width - 60;

    const float y0 = m_back.top + 30;
    const float step = m_nrIntervals > 0 ? (m_back.height - 60) / m_nrIntervals : 0;
    m_tickX = qRound(m_back.left + m_back.width);
    m_ticks.clear();
    for (int i = 0; i <= m_nrIntervals; ++i)
        m_ticks.append(qRound(y0 + i * step));
    update();

    SetValue();
}

void BarGr::SetValue()
{
    const float span = m_max - m_min;
    float f = span != 0 ? (m_value - m_min) / span : 0.0f;
    if (!(f > 0))   // also a value that is not a number
        f = 0;
    if (f > 1)
        f = 1;
    m_bar.height = f * (m_back.height - 60);
    m_bar.top = m_back.top + m_back.height - 30 - m_bar.height;
    if (f > 0)
        place(LBar, m_bar);
    LBar->setVisible(f > 0);

    if (!showsAlready(m_valueShown, m_value))
        showFitted(LCrtVal, font(), fixedText(m_value, m_numDecimals));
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    QWidget::mouseReleaseEvent(event);
}
