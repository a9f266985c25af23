#pragma once

// MV_BerGraph: an output manipulated value as a horizontal bar on a fixed
// scale from -5 % to 105 %, with ticks every 10 % and the scale texts "0",
// "50" and "100". The value is given in tenths of a percent as the
// controllers report it.
//
// The layout is kept in twips (15 twips to a pixel) inside the control's
// design size of 2595 by 825 twips. The bar starts at the left edge of its
// background and is 2 twips wide per 0.1 %, offset by 5 %: -50 gives 0,
// 0 gives 100 (on tick "0"), 1000 gives 2100 (on tick "100") and 1050 gives
// 2200, the width of the background. Values beyond that range are accepted;
// the bar is then drawn empty or full.
//
// Until MvValue and MvColor are set, the bar shows its design width (15
// twips) and colour (blue). The appearance values (BackColor, ForeColor,
// BackStyle, BorderStyle, MaxValue, MinValue) are only kept; they change
// nothing that is drawn and do not limit the value.

#include <QWidget>

class MV_BerGraph : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int MvValue READ MvValue WRITE setMvValue)
    Q_PROPERTY(uint MvColor READ MvColor WRITE setMvColor)

public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int DesignWidth = 2595;
    static constexpr int DesignHeight = 825;
    // The background MV_ShapeBack, in twips.
    static constexpr int BackLeft = 240;
    static constexpr int BackTop = 120;
    static constexpr int BackWidth = 2202;
    static constexpr int BackHeight = 372;
    // Design width of the bar MV_Shape before a value is given.
    static constexpr int DesignBarWidth = 15;

    explicit MV_BerGraph(QWidget *parent = nullptr);

    // Tenths of a percent; default 0.
    qint16 MvValue() const { return m_mvValue; }
    void setMvValue(qint16 value);
    // 0xBBGGRR; default 0xFF0000 (blue).
    quint32 MvColor() const { return m_mvColor; }
    void setMvColor(quint32 colour);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 colour) { m_backColor = colour; }
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 colour) { m_foreColor = colour; }
    qint16 BackStyle() const { return m_backStyle; }
    void setBackStyle(qint16 style) { m_backStyle = style; }
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 style) { m_borderStyle = style; }
    qint16 MaxValue() const { return m_maxValue; }
    void setMaxValue(qint16 value) { m_maxValue = value; }
    qint16 MinValue() const { return m_minValue; }
    void setMinValue(qint16 value) { m_minValue = value; }

    // Width of the bar MV_Shape in twips as the value gives it, (v + 50) x 2;
    // negative below -50 and above BackWidth - 2 beyond 1050.
    float shapeWidth() const { return m_shapeWidth; }
    // Width drawn: shapeWidth kept within 0 and the inside of the background.
    float drawnWidth() const;
    // The bar's colour as drawn.
    QRgb shapeColour() const { return m_shapeColour; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint16 m_mvValue = 0;
    quint32 m_mvColor = 0xFF0000;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0;
    qint16 m_backStyle = 0;
    qint16 m_borderStyle = 0;
    qint16 m_maxValue = 1050;
    qint16 m_minValue = -50;

    float m_shapeWidth = DesignBarWidth;
    QRgb m_shapeColour;
};
