/*
 * Copies one channel's settings to another channel, into a file or out of one, from a window with
 * two channel lists. Move takes its source from the first list and its target from the second;
 * Save and Load use the first list alone. Each turns the list entry into a channel number before
 * it does anything else. Move and Load then store the values in the shared data and call
 * postWrite, in that order. While a command waits in a box, m_commandRunning makes the Exit button
 * and the close event refuse.
 */
#include "subdispsaveload.h"

#include "channelsetfile.h"
#include "settingsfile.h"

#include "display/placement.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "link/linkview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <iterator>

namespace {

// Returns a reference to the pointer, so the destructor and closeEvent can clear what load has
// set.
SubDisp_SaveLoad *&loaded()
{
    static SubDisp_SaveLoad *w = nullptr;
    return w;
}

} // namespace

SubDisp_SaveLoad *SubDisp_SaveLoad::load(MainControls &controls, LinkView &view, QWidget *parent)
{
    if (!loaded())
        loaded() = new SubDisp_SaveLoad(controls, view, parent);
    // Done on every call, not just when the window is built, so a controls object passed later is
    // given the two lists as well.
    for (int i = 0; i < 2; ++i)
        controls.SaveLoad_CHname[i] = loaded()->m_lists[i];
    return loaded();
}

SubDisp_SaveLoad *SubDisp_SaveLoad::existing()
{
    return loaded();
}

void SubDisp_SaveLoad::mnuSave_CH_Click(MainControls &controls, LinkView &view, QWidget *parent)
{
    SubDisp_SaveLoad *w = load(controls, view, parent);
    // Must follow load, which puts the lists into controls; before that, the refresh could not
    // reach the lists of a new window.
    ChannelNames::ChName_set(controls);
    for (QComboBox *list : w->m_lists) {
        // A list without entries has nothing to select. Otherwise each opening starts at the first
        // entry, whatever was chosen before.
        if (list->count() > 0)
            list->setCurrentIndex(0);
    }
    Prompt::present(w);
}

SubDisp_SaveLoad::SubDisp_SaveLoad(MainControls &controls, LinkView &view, QWidget *parent)
    : PlainWindow(parent)
    , m_controls(controls)
    , m_view(view)
{
    setObjectName(QStringLiteral("SubDisp_SaveLoad"));
    // The index is the one Command1_Click gets: 0 Move, 1 Exit, 2 Save, 3 Load. It is not the
    // order on screen, where Exit comes last.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(Placement::indexed("Label1", i));
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setObjectName(Placement::indexed("Command1", i));
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        m_lists[i] = new QComboBox(this);
        m_lists[i]->setObjectName(Placement::indexed("SaveLoad_CHname", i));
        m_lists[i]->setMinimumContentsLength(ChannelNames::MaxBytes);
        // Labels 0 and 1 head the lists of the same index; labels 2 and 3 stand over buttons and
        // get no buddy.
        m_labels[i]->setBuddy(m_lists[i]);
    }
    m_labels[2]->setAlignment(Qt::AlignCenter);
    m_labels[3]->setAlignment(Qt::AlignCenter);

    // The source list, Move and the target list side by side; Save and
    // Load below Move; Exit at the lower right.
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(m_labels[0], 0, 0);
    grid->addWidget(m_lists[0], 1, 0);
    grid->addWidget(m_labels[2], 0, 1);
    grid->addWidget(m_buttons[0], 1, 1);
    grid->addWidget(m_labels[1], 0, 2);
    grid->addWidget(m_lists[1], 1, 2);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(m_labels[3], 3, 0, 1, 3);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addStretch();
    fileButtons->addWidget(m_buttons[2]);
    fileButtons->addWidget(m_buttons[3]);
    fileButtons->addStretch();
    grid->addLayout(fileButtons, 4, 0, 1, 3);
    grid->setRowMinimumHeight(5, 12);
    grid->addWidget(m_buttons[1], 6, 2, Qt::AlignRight);

    // The Tab key follows the layout.
    QWidget *const order[] = { m_lists[0], m_buttons[0], m_lists[1], m_buttons[2], m_buttons[3], m_buttons[1] };
    // setTabOrder links two widgets at a time, so the loop starts at 1 and joins each to the one
    // before: five links for six widgets.
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);

    Form_Load();
}

SubDisp_SaveLoad::~SubDisp_SaveLoad()
{
    // A closed window is deleted later, perhaps after its successor was built; the pointer is
    // cleared only if it still means this one.
    if (loaded() == this)
        loaded() = nullptr;
}

void SubDisp_SaveLoad::Form_Load()
{
    setWindowTitle(ResText(500));
    m_labels[0]->setText(ResText(513));
    m_labels[1]->setText(ResText(513));
    // Both headings read the same; the target list's is named for what
    // tells it apart, as assistive technology reads it.
    m_labels[1]->setAccessibleName(ResText(860));
    m_labels[2]->setText(ResText(514));
    m_labels[3]->setText(ResText(515));
    m_buttons[0]->setText(ResText(780));
    m_buttons[1]->setText(ResText(767));
    m_buttons[2]->setText(ResText(781));
    m_buttons[3]->setText(ResText(782));
}

// Counts through the channels whose ChNoResp is 0, so the lists must hold just those, in rising
// order. With channels 1 and 2 silent, entry 0 is channel 0 and entry 1 is channel 3.
int SubDisp_SaveLoad::channelOfEntry(int entry)
{
    // A combo box with nothing selected gives -1 as its index.
    if (entry < 0)
        return -1;
    int n = 0;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // The && keeps n from rising on a silent channel. n++ compares the old count, so the first
        // channel that answers is entry 0.
        if (shared().ChNoResp[ch] == 0 && n++ == entry)
            return ch;
    }
    // Fewer channels answer than the entry needs; the commands take -1 as no channel and end
    // without a message.
    return -1;
}

int SubDisp_SaveLoad::selectedChannel(int index) const
{
    return channelOfEntry(m_lists[index]->currentIndex());
}

void SubDisp_SaveLoad::Command1_Click(int index)
{
    switch (index) {
    case 0:
        move();
        break;
    case 1:
        exit();
        break;
    case 2:
        save();
        break;
    case 3:
        loadFile();
        break;
    default:
        break;
    }
}

void SubDisp_SaveLoad::move()
{
    const QScopedValueRollback<bool> running(m_commandRunning, true);
    const int src = selectedChannel(0);
    const int dst = selectedChannel(1);
    if (src < 0 || dst < 0)
        return;
    const DataModel &d = shared();
    // Both channels must be in use, and the source is tested first, so with neither in use only
    // message 501 appears.
    if (d.ChUsed[src] == 0) {
        SettingsFile::tell(this, 501);
        return;
    }
    if (d.ChUsed[dst] == 0) {
        SettingsFile::tell(this, 502);
        return;
    }
    // Only the target is tested for STATRun, as it is the one written to.
    if (d.ChStatus[dst] & StATRun) {
        SettingsFile::tell(this, 503);
        return;
    }
    // The same channel in both lists is not refused: its own values are stored back and a write is
    // posted.
    ChannelSetFile::store(dst, ChannelSetFile::values(src));
    postWrite(dst);
}

void SubDisp_SaveLoad::save()
{
    const QScopedValueRollback<bool> running(m_commandRunning, true);
    // Taken once, before the dialog opens, so the test, the bytes and the file all concern the
    // same channel.
    const int ch = selectedChannel(0);
    if (ch < 0)
        return;
    if (shared().ChStatus[ch] & StATRun) {
        SettingsFile::tell(this, 506);
        return;
    }
    const QString path = SettingsFile::chooseSave(this);
    // The settings are read after the dialog closes, so a change made while it was open is saved
    // too.
    if (!path.isEmpty())
        SettingsFile::write(this, path, ChannelSetFile::bytes(ch));
}

void SubDisp_SaveLoad::loadFile()
{
    const QScopedValueRollback<bool> running(m_commandRunning, true);
    // The channel loaded into is the first list's, which serves as the source for Move and Save.
    const int ch = selectedChannel(0);
    if (ch < 0)
        return;
    if (!SettingsFile::ask(this, 509, QMessageBox::Warning))
        return;
    const QString path = SettingsFile::chooseOpen(this);
    QByteArray bytes;
    // The order of the tests matters: after a cancel the path is empty and no read is tried, so no
    // error message follows.
    if (path.isEmpty() || !SettingsFile::read(this, path, &bytes))
        return;
    QList<qint16> values;
    const SettingsFile::Problem problem = ChannelSetFile::parse(bytes, &values);
    // Leaves before the store, so a file of the wrong kind or a damaged one changes nothing in the
    // channel.
    if (problem.kind != SettingsFile::Problem::None) {
        SettingsFile::report(this, problem, 510);
        return;
    }
    ChannelSetFile::store(ch, values);
    postWrite(ch);
}

// The request carries the channel number and no values, so the caller must have stored them first.
void SubDisp_SaveLoad::postWrite(int ch)
{
    postChannelWrite(ReqLoadsetWrite, ch);
    m_view.setStatusText(4, ResText(453));
}

// Not a plain test: it beeps when it refuses, so it should be called only for a real attempt to
// close.
bool SubDisp_SaveLoad::refuseClosing()
{
    // A command waiting in a box or file dialog of this window goes on with
    // the window once it is answered: the window stays until then.
    if (!m_commandRunning)
        return false;
    m_view.beep();
    return true;
}

void SubDisp_SaveLoad::exit()
{
    if (refuseClosing())
        return;
    // Reached only when closing is allowed, so a refused Exit leaves the displays as they are.
    ChannelNames::ChName_set(m_controls);
    close();
}

void SubDisp_SaveLoad::closeEvent(QCloseEvent *event)
{
    if (refuseClosing()) {
        // An ignored close event keeps the window open, and the waiting command finds its lists
        // and labels still there.
        event->ignore();
        return;
    }
    // Closing unloads the window; the next use builds it afresh.
    if (loaded() == this)
        loaded() = nullptr;
    // The window cannot be deleted on the spot, as this handler, and on Exit the button's click
    // too, is still running in it.
    deleteLater();
    event->accept();
}
