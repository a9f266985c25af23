#pragma once

// The controller link's view of the windows: the main window, its main
// page, the splash window and the pages' controls listed in MainControls.
// A control whose page is not part of the program yet is left alone.

#include "link/linkview.h"

#include <QPointer>
#include <QWidget>

class MainDisp;

class MainLinkView : public LinkView
{
public:
    explicit MainLinkView(MainDisp &window);

    void setStatusText(int panel, const QString &text) override;
    void setTextReadmsgVisible(bool visible) override;
    void setTextReadmsg3Visible(bool visible) override;
    int tabStrip1Index() const override;
    void setTextReadmsg2Visible(int panel, bool visible) override;
    void setProgressBar1Value(int value) override;
    void unloadOpuningDisp() override;
    void showMainDisp() override;
    void SelectDispItem() override;
    void auto_run() override;
    void setChartMaxCh(int count) override;
    void setSavenameText(const QString &text) override;
    void setLogCheck1(int ch, bool enabled, bool ticked) override;
    void resumeLogging() override;
    QString LogFileName_make() override;
    void channelFound(int ch) override;
    void setMnuTime1Checked(int index, bool checked) override;
    void beep() override;
    QWidget *dialogParent() override;

private:
    MainDisp &m_window;
    QPointer<QWidget> m_transferPanel;   // StatusBar1 panel 4
};
