#pragma once

// A top-level window of the program that is not a dialog (the settings-file
// windows and the history viewer). Assistive technology is told it is a
// window: a plain top-level widget would report itself as a client area.

#include <QWidget>

class PlainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PlainWindow(QWidget *parent = nullptr);
};
