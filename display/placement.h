#pragma once

// Helpers for pages laid out at fixed places, as the window layout gives
// them: each control is created with its name (an index as suffix for the
// members of a control array) and its place in pixels.

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace Placement {

inline QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

template <typename Widget>
Widget *place(Widget *widget, const QString &name, const QRect &place)
{
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

inline QLabel *label(QWidget *parent, const QString &name, const QRect &where,
                     const QString &text = QString(), Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = place(new QLabel(text, parent), name, where);
    l->setAlignment(align);
    return l;
}

// A value label: the text the refresh writes, right-aligned in a sunken box.
template <typename Label>
Label *valueLabel(Label *l)
{
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setContentsMargins(2, 0, 2, 0);
    return l;
}

inline QLabel *valueLabel(QWidget *parent, const QString &name, const QRect &where)
{
    return valueLabel(place(new QLabel(parent), name, where));
}

inline QPushButton *button(QWidget *parent, const QString &name, const QRect &where,
                           const QString &text = QString())
{
    return place(new QPushButton(text, parent), name, where);
}

} // namespace Placement
