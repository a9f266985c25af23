#pragma once

// Records which widgets of the application are painted: a test shows its
// window, settles it, clears the record, acts and settles again, then looks
// at what was painted.

#include <QList>
#include <QObject>
#include <QSet>

class QWidget;

class PaintCounter : public QObject
{
public:
    PaintCounter();
    ~PaintCounter() override;

    // Delivers every pending update, so that what is due is painted now.
    static void settle();

    void clear() { m_painted.clear(); }
    QList<QWidget *> painted() const { return m_painted; }
    // The object names of the painted widgets, in order.
    QStringList paintedNames() const;
    // Whether every painted widget is target, one of its children or one of
    // the widgets it lies on, and target or one of its children was painted.
    bool onlyPaintedWithin(QWidget *target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> m_painted;
};
