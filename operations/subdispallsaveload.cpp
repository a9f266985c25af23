/*
 * Saves the settings of all channels to one file and loads them back, from a window of which one
 * is kept at a time. A load parses the whole file, stores the values in the shared data and then
 * runs a loop that posts a write for one channel after another. m_commandRunning covers the whole
 * of a Save or Load, m_loading the part of a Load after a file has been chosen. The Exit button
 * and the close event both ask refuseClosing, so neither takes the window away from a command that
 * still uses it.
 */
#include "subdispallsaveload.h"

#include "allchannelsetfile.h"
#include "channelwriteloop.h"
#include "settingsfile.h"

#include "display/placement.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "link/linkview.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Hands out the pointer by reference, so the same call serves to read, set and clear it.
SubDisp_AllSaveLoad *&loaded()
{
    static SubDisp_AllSaveLoad *w = nullptr;
    return w;
}

QList<int> allChannels()
{
    QList<int> channels;
    for (int ch = 0; ch < ChannelCount; ++ch)
        channels << ch;
    return channels;
}

} // namespace

// The arguments count only when a window is built; while one is loaded they are ignored and it
// keeps those it was built with.
SubDisp_AllSaveLoad *SubDisp_AllSaveLoad::instance(MainControls &controls, LinkView &view, QWidget *parent)
{
    if (!loaded())
        loaded() = new SubDisp_AllSaveLoad(controls, view, parent);
    return loaded();
}

SubDisp_AllSaveLoad *SubDisp_AllSaveLoad::existing()
{
    return loaded();
}

void SubDisp_AllSaveLoad::mnuSave_ALL_Click(MainControls &controls, LinkView &view, QWidget *parent)
{
    SubDisp_AllSaveLoad *w = instance(controls, view, parent);
    Prompt::present(w);
}

// controls and view are kept as references and must outlive the window.
SubDisp_AllSaveLoad::SubDisp_AllSaveLoad(MainControls &controls, LinkView &view, QWidget *parent)
    : PlainWindow(parent)
    , m_controls(controls)
    , m_view(view)
{
    setObjectName(QStringLiteral("SubDisp_AllSaveLoad"));
    for (int i = 0; i < 2; ++i) {
        m_Label1[i] = new QLabel(this);
        m_Label1[i]->setObjectName(Placement::indexed("Label1", i));
    }
    m_Label2 = new QLabel(this);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setObjectName(Placement::indexed("Command1", i));
        // i is captured by value, so each button keeps its own index after the loop has ended.
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    // The heading over Save and Load; the progress texts below them; Exit
    // at the lower right.
    m_Label1[0]->setAlignment(Qt::AlignCenter);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_Label1[0], 0, 0, 1, 2);
    grid->addWidget(m_buttons[0], 1, 0);
    grid->addWidget(m_buttons[1], 1, 1);
    grid->setRowMinimumHeight(2, 8);
    auto *progress = new QHBoxLayout;
    progress->addWidget(m_Label1[1]);
    progress->addWidget(m_Label2, 1);
    grid->addLayout(progress, 3, 0, 1, 2);
    grid->setRowMinimumHeight(4, 8);
    grid->addWidget(m_buttons[2], 5, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Room for the progress texts whether shown or not.
    m_Label2->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * ChannelNames::MaxBytes);
    grid->setRowMinimumHeight(3, fontMetrics().height());

    // Comes last because it sets texts on the labels and buttons made above.
    Form_Load();
}

// closeEvent clears the pointer before the delayed deletion, and a new window may have been built
// by the time this runs. The test keeps the old window from clearing the new one's pointer.
SubDisp_AllSaveLoad::~SubDisp_AllSaveLoad()
{
    if (loaded() == this)
        loaded() = nullptr;
}

void SubDisp_AllSaveLoad::Form_Load()
{
    setWindowTitle(ResText(530));
    m_Label1[0]->setText(ResText(531));
    m_Label1[1]->setText(QStringLiteral("Loading..."));
    m_Label1[1]->hide();
    m_buttons[0]->setText(ResText(781));
    m_buttons[1]->setText(ResText(782));
    m_buttons[2]->setText(ResText(767));
}

void SubDisp_AllSaveLoad::Command1_Click(int index)
{
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        loadFile();
        break;
    case 2:
        exit();
        break;
    default:
        break;
    }
}

// One channel with the STATRun bit is enough to refuse, since the file covers them all. The scan
// stops at the first, so a single message appears.
bool SubDisp_AllSaveLoad::refuseDuringAutoTuning(int id)
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (shared().ChStatus[ch] & StATRun) {
            SettingsFile::tell(this, id);
            return true;
        }
    }
    return false;
}

void SubDisp_AllSaveLoad::save()
{
    // Set before the first box opens, because a box lets the user go on clicking while it waits.
    // The rollback puts the old value back on every return.
    const QScopedValueRollback<bool> running(m_commandRunning, true);
    if (refuseDuringAutoTuning(506))
        return;
    const QString path = SettingsFile::chooseSave(this);
    // The bytes are built after the dialog has closed, so the file holds the settings of that
    // moment and not those of the click on Save.
    if (!path.isEmpty())
        SettingsFile::write(this, path, AllChannelSetFile::bytes());
}

void SubDisp_AllSaveLoad::loadFile()
{
    const QScopedValueRollback<bool> running(m_commandRunning, true);
    // The disabled buttons do not stop a direct call of the public Command1_Click, so a second
    // Load is turned away here, before any question is shown.
    if (m_loading || !SettingsFile::ask(this, 534, QMessageBox::Warning))
        return;
    const QString path = SettingsFile::chooseOpen(this);
    if (path.isEmpty())
        return;

    // Begins only once a file is chosen, so a cancelled dialog never disables the buttons.
    setLoading(true);
    // Runs on each return below, so a bad file or a refusal also gives the buttons back.
    const auto idle = qScopeGuard([this] { setLoading(false); });
    QByteArray bytes;
    if (!SettingsFile::read(this, path, &bytes))
        return;
    QList<qint16> values;
    const SettingsFile::Problem problem = AllChannelSetFile::parse(bytes, &values);
    if (problem.kind != SettingsFile::Problem::None) {
        SettingsFile::report(this, problem, 532);
        return;
    }
    // Asked this late because tuning may have begun while the boxes were open. No box comes
    // between a passed test and the store.
    if (refuseDuringAutoTuning(533))
        return;
    // Has to precede the loop, which is handed a request and channel numbers but no values.
    AllChannelSetFile::store(values);

    // Every channel, answering or not (the link sends nothing to a silent one).
    ChannelWriteLoop loop(ReqLoadsetWrite);
    loop.onWaiting = [this](int ch) {
        m_Label1[1]->show();
        m_Label2->setText(ChannelNames::name(ch));
    };
    loop.onPosted = [this](int) { m_view.setStatusText(4, ResText(453)); };
    // The code relies on run returning only when the loop is done: loop is a local variable, and
    // idle enables the buttons again as soon as this function ends.
    loop.run(allChannels());
}

// Starting shows no progress text; the loop's onWaiting does that, so nothing appears while the
// file is read. Ending clears both texts.
void SubDisp_AllSaveLoad::setLoading(bool loading)
{
    m_loading = loading;
    for (QPushButton *button : m_buttons)
        button->setEnabled(!loading);
    if (!loading) {
        m_Label2->clear();
        m_Label1[1]->hide();
    }
}

bool SubDisp_AllSaveLoad::refuseClosing()
{
    // The channels still to post belong to the running Load; a command
    // waiting in a box or file dialog of this window goes on with the window
    // once it is answered.
    if (!m_loading && !m_commandRunning)
        return false;
    m_view.beep();
    return true;
}

// The test comes before the refresh, so a refused Exit changes nothing. close() then leads to
// closeEvent, which asks again.
void SubDisp_AllSaveLoad::exit()
{
    if (refuseClosing())
        return;
    ChannelNames::ChName_set(m_controls);
    close();
}

void SubDisp_AllSaveLoad::closeEvent(QCloseEvent *event)
{
    if (refuseClosing()) {
        event->ignore();
        return;
    }
    // Closing unloads the window; the next use builds it afresh.
    if (loaded() == this)
        loaded() = nullptr;
    // Deletion waits for the event loop because the window is still inside its own event handler,
    // and with Exit inside the button's click as well.
    deleteLater();
    event->accept();
}
