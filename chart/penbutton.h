#pragma once

// A pen button of the chart's selection page. While its pen is on, the
// button's face is the pen colour itself, flat and exact, so that palette
// entries close to each other (red and light red) stay apart on the page;
// the channel name is then black or white, whichever reads on it. While the
// pen is off it is the style's own button.
//
// The button is checkable and checked exactly while its pen is on (it shows
// a colour): a click does not toggle it, the colour it is given does, so
// assistive technology reads the pen's state from it. Toggled from outside
// (the toggle action of assistive technology), it is clicked instead.

#include <QColor>
#include <QPushButton>

#include <optional>

class PenButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PenButton(const QString &text, QWidget *parent = nullptr);

    // The pen colour shown, or none for the button face.
    void setColour(const std::optional<QColor> &colour);
    std::optional<QColor> colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The checked state follows the colour alone.
    void nextCheckState() override {}

private:
    std::optional<QColor> m_colour;
};
