#pragma once

// BarGr: one vertical bar graph. A framed scale area with tick marks on its
// right, a fill that rises from the bottom in proportion to the value and
// turns red on alarm, the scale's top and bottom values above and below the
// area, the value at the foot and a small number label at the top.
//
// Layout is worked out in twips (15 twips to a pixel) so that the places
// match the window layout. The scale and the value are kept as numbers;
// the labels only show them.

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;

class BarGr : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString TipText READ TipText WRITE setTipText)
    Q_PROPERTY(int NrPM READ NrPM WRITE setNrPM)
    Q_PROPERTY(int NrIntervals READ NrIntervals WRITE setNrIntervals)
    Q_PROPERTY(int NumDecimals READ NumDecimals WRITE setNumDecimals)
    Q_PROPERTY(float Value READ Value WRITE setValue)
    Q_PROPERTY(float AlarmMin READ AlarmMin WRITE setAlarmMin)
    Q_PROPERTY(float AlarmMax READ AlarmMax WRITE setAlarmMax)
    Q_PROPERTY(float Min READ Min WRITE setMin)
    Q_PROPERTY(float Max READ Max WRITE setMax)

public:
    static constexpr int TwipsPerPixel = 15;

    explicit BarGr(QWidget *parent = nullptr);

    // The properties a window layout keeps for a bar; a property missing from
    // the layout has its default.
    struct Stored
    {
        float Min = 0;
        float Max = 100;
        float Value = 50;
        float AlarmMin = 10;
        float AlarmMax = 90;
        int NrPM = 0;
        int NrIntervals = 10;
        int NumDecimals = 1;
        QString TipText;
    };
    // Loads the stored properties in their order, each through its set (no
    // Redraw). Min and Max come while the decimals are still 1 from
    // creation, so a bar loaded with the defaults shows "0.0" and "100.0".
    void load(const Stored &stored);

    // Tool tip of the number label.
    QString TipText() const;
    void setTipText(const QString &text);
    // The number shown by the number label (0 to 255).
    int NrPM() const { return m_nrPM; }
    void setNrPM(int number);
    // Scale intervals, 0 to 50; Redraw draws NrIntervals + 1 ticks. A value
    // above 50 is warned about and stored as 50.
    int NrIntervals() const { return m_nrIntervals; }
    void setNrIntervals(int count);
    // Decimals of the value text and of the scale texts, 0 to 5. A value
    // above 5 is warned about and stored as 5. The value text follows at the
    // next SetValue, the scale texts when Min and Max are set again.
    int NumDecimals() const { return m_numDecimals; }
    void setNumDecimals(int decimals);
    // Setting the value moves the fill and writes the value text.
    float Value() const { return m_value; }
    void setValue(float value);
    float AlarmMin() const { return m_alarmMin; }
    void setAlarmMin(float value) { m_alarmMin = value; }
    float AlarmMax() const { return m_alarmMax; }
    void setAlarmMax(float value) { m_alarmMax = value; }
    // Scale bottom and top: written with the decimals in force and kept as
    // the number shown (137.46 with one decimal is kept as 137.5). The fill
    // follows at the next SetValue or Redraw.
    float Min() const { return m_min; }
    void setMin(float value);
    float Max() const { return m_max; }
    void setMax(float value);
    // Status word of the channel: the fill is red while any alarm or scale
    // bit (0x03CC) is set, blue otherwise. Reading gives 0.
    int Alarmstatas() const { return 0; }
    void setAlarmstatas(int status);

    // Lays the control out, draws the ticks and runs SetValue.
    void Redraw();
    // Moves the fill to Value and writes the value text. A scale whose top
    // equals its bottom shows the value text with an empty fill.
    void SetValue();

    // Places in twips, for tests and the bar views.
    QRect fillTwips() const;
    QRect scaleAreaTwips() const;
    bool fillShown() const;
    bool alarmColour() const { return m_alarm; }
    QVector<int> tickTwips() const { return m_ticks; }

signals:
    // The operator clicked the control or one of its labels.
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Geometry in twips, converted to pixels as it is placed.
    struct Twips
    {
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };
    // A number as a label last showed it, with the decimals it was written
    // with: a number shown again is not formatted or written again.
    struct Shown
    {
        float value = 0;
        int decimals = -1;   // nothing shown yet
    };
    bool showsAlready(Shown &shown, float value) const;

    static void place(QLabel *label, const Twips &t);
    // The scale text of value, followed by its shorter forms.
    QStringList scaleTexts(float value) const;
    float scaleNumber(float value) const;
    // The first of texts that fits label in base or a smaller legible size,
    // and that size; the last of them when none does.
    struct Fitted
    {
        QString text;
        QFont font;
    };
    static Fitted fitted(const QLabel *label, const QFont &base, const QStringList &texts);
    static void showFitted(QLabel *label, const QFont &base, const QStringList &texts);
    // showFitted for LCrtVal, which keeps what it fitted before.
    void showValue(const QStringList &texts);

    QLabel *LMin = nullptr;
    QLabel *LMax = nullptr;
    QLabel *LIndex = nullptr;
    QLabel *LBack = nullptr;
    QLabel *LBar = nullptr;
    QLabel *LCrtVal = nullptr;

    QFont m_scaleFont;
    Twips m_back;
    Twips m_bar;
    QVector<int> m_ticks;   // tick heights in twips from the top
    int m_tickX = 0;        // left end of the ticks in twips

    float m_value = 50;
    float m_alarmMin = 10;
    float m_alarmMax = 90;
    float m_min = 0;
    float m_max = 100;
    int m_numDecimals = 0;
    Shown m_minShown;
    Shown m_maxShown;
    Shown m_valueShown;
    // The value texts fitted before, for LCrtVal's room and font then: a
    // value that comes back is not measured again.
    static constexpr int MaxFittedValues = 64;
    QHash<QStringList, Fitted> m_fittedValues;
    QSize m_fittedRoom;
    QFont m_fittedBase;
    int m_nrIntervals = 0;
    int m_nrPM = 0;
    bool m_alarm = false;
};
