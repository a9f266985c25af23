#pragma once

// A label that only the refresh writes. The text set last is kept beside
// it: a text that is that very text (the same shared characters, as a
// TextMemo hands on) costs a glance, and one with the same characters a
// comparison; neither touches the label. Any other text goes to the label.

#include <QString>

class QLabel;

class LabelText
{
public:
    explicit LabelText(QLabel *label = nullptr) : m_label(label) {}

    void set(const QString &text);
    QLabel *label() const { return m_label; }
    // The text set last; before the first, the label's own.
    QString text() const;

    // Whether a and b are the very same text: the same shared characters.
    static bool isSameText(const QString &a, const QString &b)
    {
        return a.constData() == b.constData() && a.size() == b.size();
    }

private:
    QLabel *m_label;
    QString m_shown;
    bool m_known = false;   // nothing set yet: the label shows its own text
};
