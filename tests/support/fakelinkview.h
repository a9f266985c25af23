#pragma once

// A LinkView for tests: keeps what the link showed and counts what it asked
// for; events lists the calls in order (without the status and indicator
// texts, which are kept as state).

#include "link/linkview.h"

#include <QStringList>

class FakeLinkView : public LinkView
{
public:
    FakeLinkView();

    void setStatusText(int panel, const QString &text) override;
    void setTextReadmsgVisible(bool visible) override { textReadmsg = visible; }
    void setTextReadmsg3Visible(bool visible) override { textReadmsg3 = visible; }
    int tabStrip1Index() const override { return tab; }
    void setTextReadmsg2Visible(int panel, bool visible) override;
    void setProgressBar1Value(int value) override { progress = value; }
    void unloadOpuningDisp() override;
    void showMainDisp() override;
    void SelectDispItem() override;
    void auto_run() override;
    void setChartMaxCh(int count) override { chartMaxCh = count; }
    void setSavenameText(const QString &text) override { savename = text; }
    void setLogCheck1(int ch, bool enabled, bool ticked) override;
    void resumeLogging() override;
    QString LogFileName_make() override { return logFileName; }
    void channelFound(int ch) override { events << QStringLiteral("channelFound(%1)").arg(ch); }
    void setMnuTime1Checked(int index, bool checked) override;
    void beep() override { ++beeps; }
    QWidget *dialogParent() override { return nullptr; }

    // Panel indicator states.
    enum class Shown { Untouched, Visible, Hidden };

    QString status[5];          // panels 1 to 4
    bool textReadmsg = false;
    bool textReadmsg3 = false;
    int tab = 1;
    Shown textReadmsg2[20];
    int progress = 0;
    int chartMaxCh = 0;
    QString savename;
    QString savenameAtStart;    // the caption when resumeLogging ran
    bool logEnabled[80];
    bool logTicked[80];
    QString logFileName = QStringLiteral("/tmp/Logging/new.csv");
    bool mnuTime1[15];          // entries 1 to 14
    int beeps = 0;
    QStringList events;
};
