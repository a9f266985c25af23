#pragma once

// A top-level window of the program that is not a dialog (the settings-file
// windows and the history viewer). Assistive technology is told it is a
// window: a plain top-level widget would report itself as a client area.
// Modeless, it stays in front of the window it belongs to (its parent), as
// the dialogs do: the window system is told it is a dialog of that window,
// with a title bar that keeps its minimise and maximise buttons.

#include <QWidget>

class PlainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PlainWindow(QWidget *parent = nullptr);
};
