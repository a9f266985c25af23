/*
 * Carries out the commands of the all-channels page. A change button opens a dialog for one item,
 * where button or slot index k stands for item k + 10. Load and Transmit first bring Para up to
 * date and then let a ChannelWriteLoop send it channel by channel. That loop lets window events
 * run, so m_posting and the disabled buttons keep a second Load or Transmit from starting inside
 * the first.
 */
#include "allchannelscommands.h"

#include "channelwriteloop.h"
#include "commonsetfile.h"
#include "select2disp.h"
#include "setting2disp.h"
#include "settingsfile.h"

#include "display/allchannelspage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingranges.h"
#include "link/linkview.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The items whose change button opens the option dialog; the others get the value entry dialog.
bool isCodedPageItem(int item)
{
    switch (item) {
    case ItemLock:
    case ItemDecPoint:
    case ItemA1Type:
    case ItemA2Type:
    case ItemAlarmHold:
    case ItemDirRev:
        return true;
    default:
        return false;
    }
}

bool runsAutoTuning(int ch)
{
    return shared().ChStatus[ch] & StATRun;
}

// Only 0 counts as answering. Absent channels (1) and those not read yet (ChNotRead) are both left
// out.
QList<int> answeringChannels()
{
    QList<int> channels;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (shared().ChNoResp[ch] == 0)
            channels << ch;
    }
    return channels;
}

} // namespace

// Without a page nothing is connected. The page is held in a QPointer because it may be destroyed
// before this object.
AllChannelsCommands::AllChannelsCommands(AllChannelsPage *page, LinkView &view, QWidget *dialogParent)
    : QObject(dialogParent)
    , m_page(page)
    , m_view(view)
    , m_dialogParent(dialogParent)
{
    if (page) {
        connect(page, &AllChannelsPage::cmdChange2Clicked, this, &AllChannelsCommands::Cmd_change2_Click);
        connect(page, &AllChannelsPage::command2Clicked, this, &AllChannelsCommands::Command2_Click);
    }
}

// Items not listed here go to every channel. With only OptAlarm1 set, for example, ItemA1Hys
// passes while ItemA2 and ItemCoolP do not.
bool AllChannelsCommands::transmitCondition(int item, int option)
{
    switch (item) {
    case ItemCoolP:
    case ItemCoolCycle:
    case ItemOverlap:
    case ItemCoolHys:
        return option & OptCool;
    case ItemA1:
    case ItemA1Type:
    case ItemA1Hys:
    case ItemA1Delay:
        return option & OptAlarm1;
    case ItemA2:
    case ItemA2Type:
    case ItemA2Hys:
    case ItemA2Delay:
        return option & OptAlarm2;
    default:
        return true;
    }
}

Setting2_Disp *AllChannelsCommands::setting2Disp() const
{
    return m_setting2Disp;
}

void AllChannelsCommands::Cmd_change2_Click(int index)
{
    QLabel *label = m_page ? m_page->valueLabel(index) : nullptr;
    if (!label)
        return;
    DataModel &d = shared();
    Prompt::beep();
    const int item = index + 10;
    // Set before the auto-tuning check, so a refused click still leaves ItemNo at the item
    // pressed.
    d.ItemNo = qint16(item);
    // Keeps the channel a valid index into Para even when SelCh is out of range.
    const int ch = qBound(0, int(d.SelCh), ChannelCount - 1);
    if (d.Para[ch][ItemAT] == 1)
        return;
    const RangeTexts texts = SetRange(label->text());
    if (isCodedPageItem(item)) {
        Select2_Disp::instance(m_dialogParent)->openFor(item);
        return;
    }
    // The dialog is made once and reused, and the connection belongs in this block: made on each
    // click, it would report every change several times. The handler turns the item back into its
    // label index, so item 12 is label 2.
    if (!m_setting2Disp) {
        m_setting2Disp = new Setting2_Disp(m_dialogParent);
        // The dialog's OK writes the item's label itself.
        connect(m_setting2Disp, &Setting2_Disp::allParaChanged, this, [this](int changed) {
            if (m_page)
                m_page->valueTextWritten(changed - 10);
        });
    }
    m_setting2Disp->openFor(texts, label);
}

void AllChannelsCommands::Command2_Click(int index)
{
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        load();
        break;
    case 2:
        transmit();
        break;
    default:
        break;
    }
}

void AllChannelsCommands::save()
{
    Prompt::beep();
    const QString path = SettingsFile::chooseSave(m_dialogParent);
    if (!path.isEmpty())
        SettingsFile::write(m_dialogParent, path, CommonSetFile::bytes());
}

// Nothing is stored until the whole file has been read and parsed, so cancelling or a bad file
// leaves AllPara as it was. While a posting runs, the request ends before the question is asked.
void AllChannelsCommands::load()
{
    Prompt::beep();
    if (m_posting || !SettingsFile::ask(m_dialogParent, 535, QMessageBox::Warning))
        return;
    const QString path = SettingsFile::chooseOpen(m_dialogParent);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (!SettingsFile::read(m_dialogParent, path, &bytes))
        return;
    QList<qint16> values;
    const SettingsFile::Problem problem = CommonSetFile::parse(bytes, &values);
    if (problem.kind == SettingsFile::Problem::OtherKind) {
        Prompt::message(m_dialogParent, QMessageBox::Warning, ResText(1), ResText(807));
        return;
    }
    if (problem.kind != SettingsFile::Problem::None) {
        SettingsFile::report(m_dialogParent, problem, 0);
        return;
    }
    CommonSetFile::store(values);

    // Every channel, answering or not (the link sends nothing to a silent
    // one), rewritten from Para.
    setPosting(true);
    // Releases the buttons on every way out, including when run stops early because the program is
    // ending.
    const auto idle = qScopeGuard([this] { setPosting(false); });
    QList<int> channels;
    for (int ch = 0; ch < ChannelCount; ++ch)
        channels << ch;
    ChannelWriteLoop(ReqLoadsetWrite).run(channels);
}

// Returns true when the channel is refused. The message appears even without a page; only the
// label naming the channel is then missing.
bool AllChannelsCommands::refuseDuringAutoTuning(int ch)
{
    if (!runsAutoTuning(ch))
        return false;
    QLabel *label2 = m_page ? m_page->label2() : nullptr;
    if (label2)
        label2->setText(ResText(227) + QLatin1Char(' ') + ChannelNames::name(ch));
    SettingsFile::tell(m_dialogParent, 503);
    if (label2)
        label2->clear();
    return true;
}

void AllChannelsCommands::transmit()
{
    if (m_posting || !SettingsFile::ask(m_dialogParent, 534, QMessageBox::Warning))
        return;
    DataModel &d = shared();
    const QList<int> channels = answeringChannels();
    // One channel in auto-tuning refuses the whole command, before any
    // channel's Para changes.
    for (const int ch : channels) {
        if (refuseDuringAutoTuning(ch))
            return;
    }
    // Copies per channel, so one tick can apply to some channels only: with ItemCoolP ticked, a
    // channel without OptCool keeps its own value. An answering channel is posted below even if
    // nothing was copied for it.
    for (const int ch : channels) {
        for (int k = 0; k < AllChannelsPage::Slots; ++k) {
            const int item = k + 10;
            QCheckBox *check = m_page ? m_page->optionCheck(k) : nullptr;
            if (check && check->checkState() == Qt::Checked && transmitCondition(item, d.ChOption[ch]))
                d.Para[ch][item] = d.AllPara[item];
        }
    }

    // Must come before run, since clicks can arrive as soon as the loop waits for the link.
    setPosting(true);
    const auto idle = qScopeGuard([this] {
        setPosting(false);
        if (m_page)
            m_page->label2()->clear();
    });
    ChannelWriteLoop loop(ReqSendsetWrite);
    // A channel whose auto-tuning started since the copy is skipped.
    loop.admit = [this](int ch) { return !refuseDuringAutoTuning(ch); };
    // Runs after every post, including a repeated one, so the status text is set again for each
    // channel.
    loop.onPosted = [this](int) { m_view.setStatusText(4, ResText(453)); };
    loop.run(channels);
}

// The flag is set even when the page is gone, as save's counterparts test it themselves. Buttons 1
// and 2 are Load and Transmit; Save stays enabled during posting.
void AllChannelsCommands::setPosting(bool posting)
{
    m_posting = posting;
    if (!m_page)
        return;
    m_page->command2(1)->setEnabled(!posting);
    m_page->command2(2)->setEnabled(!posting);
}
