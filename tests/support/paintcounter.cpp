/*
 * Watches the whole application through an event filter, which sees each paint event before its
 * widget does. Widgets are noted in paint order, once per event, so one may appear several times.
 * The record holds plain pointers, so the widgets must still exist when it is evaluated.
 */
#include "paintcounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

PaintCounter::PaintCounter()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void PaintCounter::settle()
{
    // Queued calls may ask for updates, whose requests are posted in turn.
    for (int i = 0; i < 4; ++i) {
        // Repeated because handling one round can post the next.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QStringList PaintCounter::paintedNames() const
{
    QStringList names;
    for (const QWidget *w : m_painted)
        names << w->objectName();
    return names;
}

bool PaintCounter::onlyPaintedWithin(QWidget *target) const
{
    bool targetPainted = false;
    for (QWidget *w : m_painted) {
        const bool inside = w == target || target->isAncestorOf(w);
        targetPainted = targetPainted || inside;
        // A widget that target lies on may be repainted along with it; a sibling may not.
        if (!inside && !w->isAncestorOf(target))
            return false;
    }
    return targetPainted;
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType())
        m_painted.append(static_cast<QWidget *>(watched));
    // False lets the event go on, so painting happens as usual.
    return false;
}
