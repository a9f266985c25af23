#pragma once

// The Help command: opens the operator's guide beside the program, in
// English when the message table serves English and in Japanese otherwise.

#include <QString>

#include <functional>

class QUrl;
class QWidget;

class HelpMenu
{
public:
    // "QPLTKV07R_E.html" or "QPLTKV07R_J.html".
    static QString helpFileName();

    // numhelp2_Click: opens the guide with the desktop's viewer. A missing
    // file is told as missing; a file that is there but that no viewer could
    // be started for is told as such, with the place of the file, so that
    // the operator can open it by hand.
    static void numhelp2_Click(QWidget *parent);

    // Starts a viewer for a file; true when one was started. Unset (empty
    // function) means the desktop's viewer; tests put another in its place.
    using Viewer = std::function<bool(const QUrl &)>;
    static void setViewer(Viewer viewer);
};
