/*
 * Draws one value as a horizontal bar over a scale. The setters turn value and colour into a
 * stored bar width and drawing colour, and return early when nothing changed; painting reads that
 * state and clamps the width. Bar and ticks are laid out in twips and scaled down, the scale texts
 * in pixels.
 */
#include "mvbergraph.h"

#include "bgrcolour.h"

#include <QPainter>

#include <algorithm>

namespace {

// The bar MV_Shape lies one twip inside its background.
constexpr int ShapeLeft = MV_BerGraph::BackLeft + 1;
constexpr int ShapeTop = MV_BerGraph::BackTop + 1;
constexpr int ShapeHeight = 370;
constexpr float ShapeMaxWidth = MV_BerGraph::BackWidth - 2;

// Scale ticks Line1(0..10) every 10 %, and the scale texts under ticks 0, 5
// and 10.
constexpr int TickLeft = 340;
constexpr int TickPitch = 200;
constexpr int TickTop = 490;
constexpr int TickBottom = 600;
constexpr int ScaleTextTop = 600;

} // namespace

MV_BerGraph::MV_BerGraph(QWidget *parent)
    : QWidget(parent)
    , m_shapeColour(rgbFromBgr(Bgr::Blue))
{
    resize(sizeHint());
}

void MV_BerGraph::setMvValue(qint16 value)
{
    // The width is compared too because it starts at 15 while the value starts at 0: a first call
    // with 0 must still move the bar to (0 + 50) x 2 = 100.
    if (value == m_mvValue && m_shapeWidth == (float(value) + 50.0f) * 2.0f)
        return;
    m_mvValue = value;
    m_shapeWidth = (float(value) + 50.0f) * 2.0f;
    update();
}

void MV_BerGraph::setMvColor(quint32 colour)
{
    if (colour == m_mvColor && m_shapeColour == rgbFromBgr(colour))
        return;
    m_mvColor = colour;
    m_shapeColour = rgbFromBgr(colour);
    update();
}

float MV_BerGraph::drawnWidth() const
{
    return std::clamp(m_shapeWidth, 0.0f, ShapeMaxWidth);
}

QSize MV_BerGraph::sizeHint() const
{
    return QSize(DesignWidth / TwipsPerPixel, DesignHeight / TwipsPerPixel);
}

void MV_BerGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double scale = 1.0 / TwipsPerPixel;

    painter.save();
    painter.scale(scale, scale);
    // A pen of width 0 stays one pixel thick under the 1/15 scaling.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(BackLeft, BackTop, BackWidth, BackHeight);
    painter.fillRect(QRectF(ShapeLeft, ShapeTop, drawnWidth(), ShapeHeight), QColor(m_shapeColour));
    for (int k = 0; k <= 10; ++k) {
        const int x = TickLeft + TickPitch * k;
        painter.drawLine(x, TickTop, x, TickBottom);
    }
    painter.restore();

    painter.setPen(palette().color(QPalette::WindowText));
    const int textTop = int(ScaleTextTop * scale);
    const int textHeight = height() - textTop;
    const char *texts[] = {"0", "50", "100"};
    for (int k = 0; k < 3; ++k) {
        // Tick 5 lies at 340 + 200 x 5 = 1340 twips, which gives pixel 89, so "50" is centred
        // there.
        const int centre = int((TickLeft + TickPitch * 5 * k) * scale);
        painter.drawText(QRect(centre - 20, textTop, 40, textHeight),
                         Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(texts[k]));
    }
}
