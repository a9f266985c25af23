/*
 * Keeps what the link shows as plain state and logs its one-off requests by name in events, for a
 * test to compare afterwards. Setters that take an index ignore one outside their range, so a
 * wrong index leaves the state unchanged.
 */
#include "fakelinkview.h"

FakeLinkView::FakeLinkView()
{
    for (Shown &s : textReadmsg2)
        s = Shown::Untouched;
    for (int i = 0; i < 80; ++i) {
        logEnabled[i] = true;
        logTicked[i] = false;
    }
    for (bool &m : mnuTime1)
        m = false;
}

void FakeLinkView::setStatusText(int panel, const QString &text)
{
    // Panels count from 1, so status[0] stays empty.
    if (panel >= 1 && panel <= 4)
        status[panel] = text;
}

void FakeLinkView::setTextReadmsg2Visible(int panel, bool visible)
{
    if (panel >= 0 && panel < 20)
        textReadmsg2[panel] = visible ? Shown::Visible : Shown::Hidden;
}

void FakeLinkView::unloadOpuningDisp()
{
    events << QStringLiteral("unloadOpuningDisp");
}

void FakeLinkView::showMainDisp()
{
    events << QStringLiteral("showMainDisp");
}

void FakeLinkView::SelectDispItem()
{
    events << QStringLiteral("SelectDispItem");
}

void FakeLinkView::auto_run()
{
    events << QStringLiteral("auto_run");
}

void FakeLinkView::setLogCheck1(int ch, bool enabled, bool ticked)
{
    if (ch >= 0 && ch < 80) {
        logEnabled[ch] = enabled;
        logTicked[ch] = ticked;
    }
}

void FakeLinkView::resumeLogging()
{
    events << QStringLiteral("resumeLogging");
    // Copied here because savename can change later: it proves which caption was set before
    // logging resumed.
    savenameAtStart = savename;
}

void FakeLinkView::setMnuTime1Checked(int index, bool checked)
{
    if (index >= 1 && index <= 14)
        mnuTime1[index] = checked;
}
