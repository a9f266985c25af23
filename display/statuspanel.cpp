/*
 * Shows one line of text and repaints only when that text differs from what is on screen. setText
 * stores the text and starts a zero timer; timerEvent then compares it with the text last painted
 * and asks for an update. paintEvent draws the text and records it for the next comparison.
 */
#include "statuspanel.h"

#include <QPainter>
#include <QStyle>
#include <QTimerEvent>

namespace {
constexpr int MinimumWidth = 60;
constexpr int TextMargin = 2;
} // namespace

StatusPanel::StatusPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A check already waiting is left to run: started again, it would queue
    // behind the link's always-due step timer at every poll and never run.
    if (!m_check.isActive())
        m_check.start(0, Qt::PreciseTimer, this);
}

void StatusPanel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_check.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    // A basic timer repeats, so without this stop it would fire on each pass of the event loop.
    m_check.stop();
    if (m_text != m_shown)
        update(contentsRect());
}

QSize StatusPanel::sizeHint() const
{
    return minimumSizeHint();
}

QSize StatusPanel::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(MinimumWidth, fontMetrics().height() + frame);
}

void StatusPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(TextMargin, 0, -TextMargin, 0);
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          foregroundRole());
    // Recorded here rather than in timerEvent, so that repaints Qt asks for by itself count too.
    m_shown = m_text;
}
