#include "mainlinkview.h"

#include "maindisp.h"
#include "chart/dorvikchartctl.h"
#include "display/displayrefresh.h"
#include "display/mainpage.h"
#include "frame/channelnames.h"
#include "frame/opuningdisp.h"
#include "operations/pvlogging.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

MainLinkView::MainLinkView(MainDisp &window)
    : m_window(window)
{
}

void MainLinkView::setStatusText(int panel, const QString &text)
{
    m_window.setPanelText(panel, text);
    // The transfer texts of panel 4 stand while the link blocks the thread.
    // The panel is looked up once: a search of the window's many controls
    // took milliseconds at every channel of a transfer.
    if (panel == 4 && m_window.isVisible()) {
        if (!m_transferPanel)
            m_transferPanel = m_window.findChild<QWidget *>(QStringLiteral("StatusBar1_4"));
        // repaint() draws at once, whereas the update that a new text asks for would wait for the
        // event loop.
        if (m_transferPanel)
            m_transferPanel->repaint();
    }
}

void MainLinkView::setTextReadmsgVisible(bool visible)
{
    // The display refresh sets it too, and keeps what was set last.
    m_window.displayRefresh()->showCommError(visible);
}

void MainLinkView::setTextReadmsg3Visible(bool visible)
{
    m_window.Text_readmsg3()->setVisible(visible);
}

// 0 also stands for a missing main page, so callers can't tell the two apart.
int MainLinkView::tabStrip1Index() const
{
    const MainPage *page = m_window.mainPage();
    return page ? page->tabStrip1Index() : 0;
}

void MainLinkView::setTextReadmsg2Visible(int panel, bool visible)
{
    if (MainPage *page = m_window.mainPage())
        page->setTextReadmsg2Visible(panel, visible);
}

// Values that arrive after the splash window is unloaded are dropped, without asking instance()
// for a window.
void MainLinkView::setProgressBar1Value(int value)
{
    if (OpuningDisp::isLoaded())
        OpuningDisp::instance().ProgressBar1()->setValue(value);
}

void MainLinkView::unloadOpuningDisp()
{
    OpuningDisp::unload();
}

void MainLinkView::showMainDisp()
{
    m_window.show();
}

void MainLinkView::SelectDispItem()
{
    m_window.SelectDispItem();
}

void MainLinkView::auto_run()
{
    if (Dorvik_ChartCtl *chart = m_window.Dorvik_ChartCtl1())
        chart->auto_run();
}

void MainLinkView::setChartMaxCh(int count)
{
    if (Dorvik_ChartCtl *chart = m_window.Dorvik_ChartCtl1())
        chart->setChartMaxCh(qint16(count));
}

void MainLinkView::setSavenameText(const QString &text)
{
    if (QLabel *label = m_window.controls().Savename_text)
        label->setText(text);
}

// ch counts from 0 and is checked before it is used as an index. A box that no page has attached
// is skipped.
void MainLinkView::setLogCheck1(int ch, bool enabled, bool ticked)
{
    if (ch < 0 || ch >= ChannelCount)
        return;
    if (QCheckBox *box = m_window.controls().log_Check1[ch]) {
        box->setEnabled(enabled);
        box->setChecked(ticked);
    }
}

void MainLinkView::resumeLogging()
{
    if (PvLogging *logging = m_window.pvLogging())
        logging->resume();
}

QString MainLinkView::LogFileName_make()
{
    return PvLogging::LogFileName_make();
}

void MainLinkView::channelFound(int ch)
{
    ChannelNames::ChName_set(m_window.controls());
    // Ticked as every answering channel is at the start, unless logging
    // runs: the file's columns are those its names line shows.
    const PvLogging *logging = m_window.pvLogging();
    setLogCheck1(ch, true, !(logging && logging->logging()));
}

// setChecked() doesn't emit triggered, so marking an entry here doesn't run its click handler.
void MainLinkView::setMnuTime1Checked(int index, bool checked)
{
    if (QAction *entry = m_window.mnuTime1(index))
        entry->setChecked(checked);
}

void MainLinkView::beep()
{
    QApplication::beep();
}

// During start-up the main window is still hidden, so dialogs belong to the splash window for as
// long as that is loaded.
QWidget *MainLinkView::dialogParent()
{
    if (OpuningDisp::isLoaded())
        return &OpuningDisp::instance();
    return &m_window;
}
