#pragma once

// The Help command: opens the operator's guide beside the program, in
// English when the message table serves English and in Japanese otherwise.

#include <QString>

class QWidget;

class HelpMenu
{
public:
    // "QPLTKV07R_E.html" or "QPLTKV07R_J.html".
    static QString helpFileName();

    // numhelp2_Click: opens the guide with the desktop's viewer; a missing
    // file, or a viewer that cannot be started, is told in a message box.
    static void numhelp2_Click(QWidget *parent);
};
