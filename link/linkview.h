#pragma once

// What the controller link needs of the windows, and nothing more: the main
// window implements it (controls of pages that do not exist yet are no-ops),
// tests use a fake. The link never touches a widget itself.

#include <QString>

class QWidget;

class LinkView
{
public:
    virtual ~LinkView() = default;

    // StatusBar1: panel 1 the outcome of the last reply ("OK", "NG", empty),
    // panel 4 the text of a transfer in progress. A text shown while the link
    // blocks the window thread is painted at once.
    virtual void setStatusText(int panel, const QString &text) = 0;

    // Text_readmsg: the communication-error text outside the pages.
    virtual void setTextReadmsgVisible(bool visible) = 0;
    // Text_readmsg3: the notice that the controller is being operated with its keys.
    virtual void setTextReadmsg3Visible(bool visible) = 0;

    // TabStrip1 of the main page: the selected group tab, 1 to 4 (channels
    // 20 (k - 1) to 20 k - 1).
    virtual int tabStrip1Index() const = 0;
    // Text_readmsg2(panel), panel 0 to 19 of the main page: the communication
    // error of that panel's channel.
    virtual void setTextReadmsg2Visible(int panel, bool visible) = 0;

    // The splash window OpuningDisp: its progress bar ProgressBar1 (0 to 6250)
    // and its unloading when the start-up read has finished.
    virtual void setProgressBar1Value(int value) = 0;
    virtual void unloadOpuningDisp() = 0;
    // Shows the main window MainDisp (modeless).
    virtual void showMainDisp() = 0;

    // The display refresh of the shown page and the chart texts.
    virtual void SelectDispItem() = 0;

    // The trend chart Dorvik_ChartCtl1: its auto_run, and its ChartMaxCh.
    virtual void auto_run() = 0;
    virtual void setChartMaxCh(int count) = 0;

    // The logging page: the caption of Savename_text, the check box
    // log_Check1(ch), the logging start after the start-up read (Start as if
    // pressed, but nothing it asks or reports holds up the pump) and the
    // default logging file name LogFileName_make.
    virtual void setSavenameText(const QString &text) = 0;
    virtual void setLogCheck1(int ch, bool enabled, bool ticked) = 0;
    virtual void resumeLogging() = 0;
    virtual QString LogFileName_make() = 0;

    // Channel ch, which the start-up read could not read, has been read
    // since and is polled from now on: the channel lists and its logging box
    // take it in. A resume that waited for such channels is made once the
    // last of them is settled.
    virtual void channelFound(int ch) = 0;

    // The time-out menu: the check mark of entry mnuTime1(index), 1 to 14.
    virtual void setMnuTime1Checked(int index, bool checked) = 0;

    // A short beep.
    virtual void beep() = 0;

    // The window that the link's dialogs and message boxes stand in front of
    // (may be null).
    virtual QWidget *dialogParent() = 0;
};
