// The one-channel and all-channels settings windows on a data model of
// their own: Move, Save and Load, the files they write and the files they
// refuse, with message boxes and file dialogs answered.

#include "operations/channelsetfile.h"
#include "operations/subdispallsaveload.h"
#include "operations/subdispsaveload.h"

#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/maincontrols.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/fulldisk.h"
#include "support/linkfixture.h"
#include "support/quotedmessages.h"
#include "support/refusedinputs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Para values of the all-channels fixture: distinct, negative and positive.
qint16 fixtureValue(int ch, int item)
{
    // The largest product is 79 * 311 = 24569 for the last of the 80 channels, so the values fit
    // qint16. 311 and 97 are different primes, and two channels are less than 97 apart, so no two
    // channel and item pairs share a value. Example: channel 4, item 10 gives 1244 - 970 = 274.
    return qint16(ch * 311 - item * 97);
}

// Bytes of a reference file in the source tree, not in the temporary folder. A file that cannot be
// opened gives an empty array, which the comparisons and the line count in refusedFiles_data then
// catch.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(TKV500_SOURCE_DIR "/tests/operations/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of bytes with CR LF ends.
QByteArray lines(const QList<QByteArray> &fields)
{
    // Every field gets its CR LF, the last one too, so counting "\r\n" in a file gives its number
    // of fields.
    QByteArray b;
    for (const QByteArray &f : fields)
        b += f + "\r\n";
    return b;
}

// The fields a saved channel must hold when the model is filled by fillPara: the quoted header,
// then one value for each entry of ChannelSetFile::items() in that order. That makes 52 fields.
// The first value is item 10, so for channel 0 field 1 (counted from 0) is -970.
QList<QByteArray> channelLines(int ch)
{
    QList<QByteArray> l{ "\"TKV-500\"" };
    for (const int item : ChannelSetFile::items())
        l << QByteArray::number(fixtureValue(ch, item));
    return l;
}

} // namespace

// Drives both settings windows by calling their click handlers with a button index, without a
// mouse. In the channel window 0 is Move, 1 Exit, 2 Save and 3 Load; in the all-channels window 0
// is Save, 1 Load and 2 Exit. Qt Test calls init and cleanup around each test and each data row,
// so every row starts with fresh windows, queues and counters. Questions and file dialogs are
// answered from m_answers and m_files, and the tests then compare the messages, the files and the
// shared data model.
class TestSettingsFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captions();
    void listsHoldTheAnsweringChannels();
    void tabFollowsTheLayout();
    void moveChecks_data();
    void moveChecks();
    void saveChannel();
    void saveAskesBeforeReplacing_data();
    void saveAskesBeforeReplacing();
    void saveOnAFullDiskKeepsTheFile_data();
    void saveOnAFullDiskKeepsTheFile();
    void loadChannelKeepsSwitches();
    void loadTakesPaddedAndLongFiles_data();
    void loadTakesPaddedAndLongFiles();
    void refusedFiles_data();
    void refusedFiles();
    void noSelectionOrCancelDoesNothing();
    void saveAllChannels();
    void allChannelsAutoTuning();
    void allChannelsLoadPostsEveryChannel();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QByteArray readFile(const QString &path);
    void fillPara();
    // Save of the channel window (window 0, channel 1) or the all-channels
    // window (window 1), to the next file answer.
    void save(int window);

    // Holds the temporary folder, the view and the link that the windows work on. It is created
    // before m_controls and released after it.
    std::unique_ptr<LinkFixture> m_fx;
    std::unique_ptr<MainControls> m_controls;
    QStringList m_messages;                     // texts of the boxes shown
    QList<QMessageBox::StandardButton> m_answers;   // Yes when none is left
    QStringList m_files;                        // dialog answers in turn; empty: cancelled
    // Counts the file dialogs asked for, cancelled ones included, so a test can tell a refusal
    // before the dialog from one after it.
    int m_dialogs = 0;
};

void TestSettingsFiles::initTestCase()
{
    // The expected texts are the English ones, and ResText called without a language must give the
    // same.
    setResTextLanguage(ResLanguage::English);
}

void TestSettingsFiles::init()
{
    // The fixture comes first: the hook below, the program folder and the dialog answers all use
    // it.
    m_fx = std::make_unique<LinkFixture>();
    m_controls = std::make_unique<MainControls>();
    // Gives the controls the way to create the channel window on this fixture's view. The lambda
    // reads m_fx when it is called, so it must not be called after cleanup has released the
    // fixture.
    m_controls->loadSubDispSaveLoad = [this] { SubDisp_SaveLoad::load(*m_controls, m_fx->view); };
    Program::setFolder(m_fx->dir.path());
    // The file dialogs are expected to open in this folder, and the cancel test looks here for
    // stray files.
    QDir(m_fx->dir.path()).mkdir(QStringLiteral("Setdata"));
    ItemTable::fillItemCodes();
    DataModel &d = shared();
    // A known starting state, so that a later ReqLoadsetWrite can only come from the action under
    // test.
    d.ReqState = ReqPoll;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // Channels 0 to 3 answer and are in use, the others are silent. With these four in the
        // lists, a list index equals its channel number, which most tests rely on when they call
        // setCurrentIndex.
        d.ChNoResp[ch] = ch < 4 ? 0 : 1;
        d.ChUsed[ch] = ch < 4 ? 1 : 0;
    }
    m_messages.clear();
    m_answers.clear();
    m_files.clear();
    m_dialogs = 0;
    // Records the text of every box before answering it. Queued answers are used first, in order;
    // after that a box that offers Yes gets Yes and any other gets Ok, so tests need to queue only
    // the answers that differ.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m.text;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return m.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    // Checks the settings of each dialog and then hands out the next queued path. confirmOverwrite
    // must be off because the windows ask about replacing a file themselves, with text 507; a
    // second question from the dialog would double it. On a mismatch the queue is left as it is
    // and a path no test asked for is returned.
    Prompt::answerFiles([this](const Prompt::File &f) {
        ++m_dialogs;
        // The settings-file dialogs' settings.
        if (f.folder != QDir(m_fx->dir.path()).filePath(QStringLiteral("Setdata")) || f.defaultSuffix != "dat"
            || f.confirmOverwrite || !f.filter.startsWith(QStringLiteral("*.dat(data file)")))
            return QStringLiteral("wrong dialog settings");
        // An empty string stands for a cancelled dialog.
        return m_files.isEmpty() ? QString() : m_files.takeFirst();
    });
}

void TestSettingsFiles::cleanup()
{
    // The windows were made with references to the controls and the view, so they go before both.
    // A window the test did not open gives a null pointer, and deleting that does nothing.
    delete SubDisp_SaveLoad::existing();
    delete SubDisp_AllSaveLoad::existing();
    // The handlers capture this and read m_fx, so they are taken out before the fixture is
    // released.
    Prompt::answerMessages(nullptr);
    Prompt::answerFiles(nullptr);
    m_controls.reset();
    m_fx.reset();
}

QString TestSettingsFiles::writeFile(const QString &name, const QByteArray &bytes)
{
    // The name is taken relative to the temporary folder, outside Setdata, so files made here do
    // not show up in the cancel test's listing of Setdata.
    const QString path = m_fx->dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray TestSettingsFiles::readFile(const QString &path)
{
    // A missing file and an empty one both read as an empty array. Where the difference matters
    // the caller also has to ask whether the path exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSettingsFiles::save(int window)
{
    // Opening through the menu handler leaves the first entry selected, so this Save acts on
    // channel 0, the one shown as 1.
    if (window == 0) {
        SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
        SubDisp_SaveLoad::existing()->Command1_Click(2);
    } else {
        SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view)->Command1_Click(0);
    }
}

void TestSettingsFiles::fillPara()
{
    // Fills the silent channels as well, since the all-channels file holds every channel.
    for (int ch = 0; ch < ChannelCount; ++ch) {
        for (int item = 0; item < ItemCount; ++item)
            shared().Para[ch][item] = fixtureValue(ch, item);
    }
}

void TestSettingsFiles::captions()
{
    // The channel window is made without the menu handler here; captions have to be right before
    // anything is shown.
    SubDisp_SaveLoad *one = SubDisp_SaveLoad::load(*m_controls, m_fx->view);
    QCOMPARE(one->windowTitle(), quotedEnglish(500));
    const QList<QPair<QString, int>> oneTexts{ { "Label1_0", 513 },   { "Label1_1", 513 },   { "Label1_2", 514 },
                                               { "Label1_3", 515 },   { "Command1_0", 780 }, { "Command1_1", 767 },
                                               { "Command1_2", 781 }, { "Command1_3", 782 } };
    for (const auto &t : oneTexts) {
        QWidget *w = one->findChild<QWidget *>(t.first);
        QVERIFY2(w, qPrintable(t.first));
        // Reading the text through the property system serves labels and buttons alike, so one
        // table covers both.
        QCOMPARE(w->property("text").toString(), quotedEnglish(t.second));
    }

    SubDisp_AllSaveLoad *all = SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view);
    QCOMPARE(all->windowTitle(), quotedEnglish(530));
    const QList<QPair<QString, int>> allTexts{ { "Label1_0", 531 }, { "Command1_0", 781 }, { "Command1_1", 782 },
                                               { "Command1_2", 767 } };
    for (const auto &t : allTexts)
        QCOMPARE(all->findChild<QWidget *>(t.first)->property("text").toString(), quotedEnglish(t.second));
    QCOMPARE(all->findChild<QLabel *>("Label1_1")->text(), QStringLiteral("Loading..."));
    // isHidden is true only for a widget that was hidden explicitly. A check with !isVisible()
    // would also pass for a label that is merely inside a window not yet shown.
    QVERIFY(all->findChild<QLabel *>("Label1_1")->isHidden());
    QVERIFY(all->findChild<QLabel *>("Label2")->text().isEmpty());
}

// The Tab key walks the channel window as it is laid out: the source list,
// Move, the target list, Save, Load, Exit, and round again.
void TestSettingsFiles::tabFollowsTheLayout()
{
    SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::existing();
    QVERIFY(w);
    // Keyboard focus is only given to widgets of the active window, so the walk cannot start
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->SaveLoad_CHname(0)->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->SaveLoad_CHname(0)->hasFocus());
    const QStringList walk{ "Command1_0", "SaveLoad_CHname_1", "Command1_2", "Command1_3", "Command1_1",
                            "SaveLoad_CHname_0" };
    QStringList seen;
    // Each key goes to whichever widget has the focus at that moment. Six presses from the source
    // list must end on the source list again, which proves that the chain closes and holds no
    // further stop.
    for (int i = 0; i < walk.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, walk);
}

void TestSettingsFiles::listsHoldTheAnsweringChannels()
{
    // Channels shown as 1, 2 and 4 answer, the one shown as 3 is silent.
    DataModel &d = shared();
    // Must be set before the window is opened, because the lists are filled then. Channel index 2
    // still has ChUsed 1 from init, so its absence shows that the lists go by ChNoResp.
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = (ch == 0 || ch == 1 || ch == 3) ? 0 : 1;
    // Key 3 is the channel shown as 4. Its stored name must appear as the third entry, as silent
    // channel 2 is skipped.
    SettingsStore::setValue(ChannelNames::key(3), QStringLiteral("Oven 4"));
    fillPara();
    SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::existing();
    QVERIFY(w && w->isVisible());
    for (int i = 0; i < 2; ++i) {
        QComboBox *list = w->SaveLoad_CHname(i);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->itemText(2), QStringLiteral("Oven 4"));
    }

    // The third entry acts on the channel shown as 4.
    w->SaveLoad_CHname(0)->setCurrentIndex(2);
    // The saved file tells which channel the entry stands for. Its first value must be 3 * 311 -
    // 970 = -37; taking list index 2 as the channel number would give 622 - 970 = -348.
    m_files << m_fx->dir.filePath(QStringLiteral("third.dat"));
    w->Command1_Click(2);
    QCOMPARE(readFile(m_fx->dir.filePath(QStringLiteral("third.dat"))), lines(channelLines(3)));

    // ChName_set refills them with no entry selected.
    ChannelNames::ChName_set(*m_controls);
    // The count stays at three, but the selection is gone. noSelectionOrCancelDoesNothing uses
    // this same call to reach the state with nothing selected.
    QCOMPARE(w->SaveLoad_CHname(0)->count(), 3);
    QCOMPARE(w->SaveLoad_CHname(0)->currentIndex(), -1);
}

void TestSettingsFiles::moveChecks_data()
{
    QTest::addColumn<int>("src");
    QTest::addColumn<int>("dst");
    QTest::addColumn<int>("unused");      // channel with ChUsed 0, or -1
    QTest::addColumn<int>("autoTuning");  // channel in auto-tuning, or -1
    QTest::addColumn<int>("message");     // 0: carried out

    QTest::newRow("copy") << 0 << 2 << -1 << -1 << 0;
    QTest::newRow("source not connected") << 0 << 2 << 0 << -1 << 501;
    QTest::newRow("target not connected") << 0 << 2 << 2 << -1 << 502;
    QTest::newRow("target in auto-tuning") << 0 << 2 << -1 << 2 << 503;
    // Only the target's auto-tuning blocks a Move; reading from a channel that is being tuned is
    // allowed.
    QTest::newRow("source in auto-tuning") << 0 << 2 << -1 << 0 << 0;
    // Copying a channel onto itself is carried out like any other Move and posts a write, though
    // the values stay as they were.
    QTest::newRow("same channel") << 1 << 1 << -1 << -1 << 0;
}

void TestSettingsFiles::moveChecks()
{
    QFETCH(int, src);
    QFETCH(int, dst);
    QFETCH(int, unused);
    QFETCH(int, autoTuning);
    QFETCH(int, message);
    DataModel &d = shared();
    fillPara();
    // An unused channel stays in the lists, since those depend on ChNoResp, so it can still be
    // selected and must be refused with a message.
    if (unused >= 0)
        d.ChUsed[unused] = 0;
    if (autoTuning >= 0)
        d.ChStatus[autoTuning] = StATRun;
    qint16 before[ItemCount];
    // Kept because Move overwrites the target in place. It serves both outcomes: a refusal must
    // leave all items equal to it, a copy must leave the excluded items equal to it.
    std::copy(d.Para[dst], d.Para[dst] + ItemCount, before);
    const quint32 serial = d.ReqSerial;

    SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::existing();
    w->SaveLoad_CHname(0)->setCurrentIndex(src);
    w->SaveLoad_CHname(1)->setCurrentIndex(dst);
    w->Command1_Click(0);

    if (message) {
        QCOMPARE(m_messages, QStringList{ quotedEnglish(message) });
        // An unchanged serial means that no request was posted. Together with the untouched values
        // and the empty status text it shows that the check comes before any effect.
        QCOMPARE(d.ReqSerial, serial);
        QVERIFY(std::equal(before, before + ItemCount, d.Para[dst]));
        QVERIFY(m_fx->view.status[4].isEmpty());
        return;
    }
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(d.ReqState, qint16(ReqLoadsetWrite));
    QCOMPARE(d.ReqCh, qint16(dst));
    QCOMPARE(m_fx->view.status[4], quotedEnglish(453));
    for (int item = 0; item < ItemCount; ++item) {
        // Move copies the items a settings file holds, less the auto-tuning and output switches,
        // which stay the target's own. Items outside the file's set must keep the target's values
        // too.
        const bool copied = ChannelSetFile::items().contains(item) && item != ItemAT && item != ItemOutOff;
        QCOMPARE(d.Para[dst][item], copied ? fixtureValue(src, item) : before[item]);
    }
}

void TestSettingsFiles::saveChannel()
{
    // Auto-tuning refuses before any dialog; otherwise the block of the
    // channel, 52 lines, and nothing posted.
    fillPara();
    shared().ChStatus[1] = StATRun;
    SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::existing();
    // The selected channel is the one in auto-tuning, so the refusal must come with text 506 and
    // without a file dialog.
    w->SaveLoad_CHname(0)->setCurrentIndex(1);
    w->Command1_Click(2);
    QCOMPARE(m_messages, QStringList{ quotedEnglish(506) });
    QCOMPARE(m_dialogs, 0);

    const quint32 serial = shared().ReqSerial;
    // Channel 1 is still in auto-tuning while channel 2 is saved: only the selected channel's
    // state counts.
    w->SaveLoad_CHname(0)->setCurrentIndex(2);
    const QString path = m_fx->dir.filePath(QStringLiteral("two.dat"));
    m_files << path;
    w->Command1_Click(2);
    QCOMPARE(readFile(path), lines(channelLines(2)));
    // Save only reads the model, so the request serial must not move.
    QCOMPARE(shared().ReqSerial, serial);
}

void TestSettingsFiles::saveAskesBeforeReplacing_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("no") << QMessageBox::No;
    QTest::newRow("yes") << QMessageBox::Yes;
}

void TestSettingsFiles::saveAskesBeforeReplacing()
{
    QFETCH(QMessageBox::StandardButton, answer);
    fillPara();
    const QString path = writeFile(QStringLiteral("old.dat"), "old contents\r\n");
    m_answers << answer;
    // Both windows work on the same path. In the "yes" row the second window therefore finds the
    // 52 lines the first one wrote and must ask again before replacing them.
    for (int window = 0; window < 2; ++window) {
        m_messages.clear();
        m_answers = { answer };
        m_files << path;
        save(window);
        if (answer == QMessageBox::No) {
            // After No a second box, text 508, follows the question. No answer is queued for it,
            // so it gets the default one.
            QCOMPARE(m_messages, (QStringList{ quotedEnglish(507), quotedEnglish(508) }));
            QCOMPARE(readFile(path), QByteArray("old contents\r\n"));
        } else {
            QCOMPARE(m_messages, QStringList{ quotedEnglish(507) });
            // One channel is a header and 51 values, 52 lines; all channels are 80 * 52 = 4160
            // lines.
            QCOMPARE(readFile(path).count("\r\n"), window == 0 ? 52 : 4160);
        }
    }
}

void TestSettingsFiles::saveOnAFullDiskKeepsTheFile_data()
{
    QTest::addColumn<int>("window");   // 0 one channel, 1 all channels
    QTest::addColumn<bool>("old");
    QTest::addColumn<qint64>("room");
    QTest::newRow("one channel, no room") << 0 << true << qint64(0);
    QTest::newRow("one channel, new file, no room") << 0 << false << qint64(0);
    QTest::newRow("all channels, no room") << 1 << true << qint64(0);
    // Room for two blocks of 4096 bytes, 8192 in all. The all-channels file has 4160 lines of at
    // least three bytes each, 12480 or more, so the write starts well and then runs out of space.
    QTest::newRow("all channels, room for part") << 1 << true << qint64(2 * 4096);
    QTest::newRow("all channels, new file, room for part") << 1 << false << qint64(2 * 4096);
}

void TestSettingsFiles::saveOnAFullDiskKeepsTheFile()
{
    // A Save that cannot write every byte leaves the old file byte for byte
    // (a new one absent) and says so.
    QFETCH(int, window);
    QFETCH(bool, old);
    QFETCH(qint64, room);
    FullDisk disk(64);
    if (!disk.isMounted())
        QSKIP("cannot mount a small filesystem here (needs root)");
    fillPara();
    const QString path = disk.path() + QStringLiteral("/saved.dat");
    const QByteArray before = "\"TKV-500\"\r\n1\r\n";
    if (old) {
        // The old file has to be written before the disk is filled, as there may be no room for it
        // afterwards.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    QVERIFY(disk.fill(room));
    m_files << path;
    save(window);
    QCOMPARE(readFile(path), old ? before : QByteArray());
    // readFile cannot tell a missing file from an empty one, so a new file's absence is checked by
    // itself.
    QCOMPARE(QFileInfo::exists(path), old);
    // The failure box names the path and the system's text for a full disk. With an old file the
    // question about replacing it comes first.
    QStringList expected{ ResText(801).arg(QDir::toNativeSeparators(path), qt_error_string(ENOSPC)) };
    if (old)
        expected.prepend(quotedEnglish(507));
    QCOMPARE(m_messages, expected);
    // One entry is there even without an old file, from filling the disk. Any count above the
    // expected one would be a partial or temporary file left behind by Save; hidden names are
    // listed so that such a file cannot go unseen.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), old ? 2 : 1);

    // Room again: the file is written whole.
    disk.release();
    m_messages.clear();
    // The same window is used again, so a failed Save must not leave it unable to save. Where the
    // old file exists the question comes up once more and gets the default Yes.
    m_files << path;
    if (window == 0)
        SubDisp_SaveLoad::existing()->Command1_Click(2);
    else
        SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view)->Command1_Click(0);
    QCOMPARE(readFile(path).count("\r\n"), window == 0 ? 52 : 4160);
}

void TestSettingsFiles::loadChannelKeepsSwitches()
{
    // Save channel 1, change it, load the file back: the saved values
    // return, but the channel's own auto-tuning and output switches stay.
    DataModel &d = shared();
    fillPara();
    SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::existing();
    w->SaveLoad_CHname(0)->setCurrentIndex(1);
    const QString path = m_fx->dir.filePath(QStringLiteral("one.dat"));
    m_files << path;
    w->Command1_Click(2);
    // 7 cannot be mistaken for a saved value: 311 - 97 * item equals 7 for no whole item. The same
    // holds for the 1 given to the two switches below.
    for (int item = 0; item < ItemCount; ++item)
        d.Para[1][item] = 7;
    d.Para[1][ItemAT] = 1;
    d.Para[1][ItemOutOff] = 1;
    d.ChStatus[1] = StATRun;   // Load does not look at auto-tuning

    m_files << path;
    w->Command1_Click(3);
    QCOMPARE(m_messages, QStringList{ quotedEnglish(509) });
    for (const int item : ChannelSetFile::items()) {
        // The file does hold values for the switches, and Load must pass over them. For an
        // ordinary item such as item 10 the saved 311 - 970 = -659 has to come back.
        const bool own = item == ItemAT || item == ItemOutOff;
        QCOMPARE(d.Para[1][item], own ? qint16(1) : fixtureValue(1, item));
    }
    QCOMPARE(d.ReqState, qint16(ReqLoadsetWrite));
    QCOMPARE(d.ReqCh, qint16(1));
    QCOMPARE(m_fx->view.status[4], quotedEnglish(453));
}

void TestSettingsFiles::loadTakesPaddedAndLongFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint16>("first");   // value of item 10

    QList<QByteArray> padded = channelLines(0);
    // The header text is not compared on Load, so a file with another quoted header is accepted.
    // The next two fields cover blanks and a tab before a value and a blank after it.
    padded[0] = "  \"another header\"";
    padded[1] = "   \t-970";
    padded[2] = "  5 ";
    QTest::newRow("blanks before values, another header") << lines(padded) << qint16(-970);

    // Over 300 bytes, as this window writes for values of four digits.
    QList<qint16> wide;
    // Values from -1000 to -1050 take five characters and a line end each, so the 51 values alone
    // are 51 * 7 = 357 bytes.
    for (int i = 0; i < ChannelSetFile::ValueCount; ++i)
        wide << qint16(-1000 - i);
    const QByteArray longFile = SettingsFile::block(wide);
    QVERIFY(longFile.size() > 300);
    QTest::newRow("over 300 bytes") << longFile << qint16(-1000);
    QTest::newRow("LF line ends") << QByteArray(lines(channelLines(0))).replace("\r\n", "\n") << qint16(-970);
}

void TestSettingsFiles::loadTakesPaddedAndLongFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint16, first);
    SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
    m_files << writeFile(QStringLiteral("in.dat"), bytes);
    SubDisp_SaveLoad::existing()->Command1_Click(3);
    QCOMPARE(m_messages, QStringList{ quotedEnglish(509) });
    // The first value of the file goes to ItemSV, so this one item shows whether the header was
    // skipped and the padding stripped correctly.
    QCOMPARE(shared().Para[0][ItemSV], first);
    QCOMPARE(shared().ReqState, qint16(ReqLoadsetWrite));
}

void TestSettingsFiles::refusedFiles_data()
{
    QTest::addColumn<bool>("allChannels");   // the window: one channel or all channels
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");    // the text shown, or its start
    QTest::addColumn<int>("kind");           // RefusedInputs::Kind

    const QByteArray channel = lines(channelLines(0));
    const QByteArray all = fixture(QStringLiteral("allchannels.dat"));
    // Guards the rows below: a missing or altered reference file would otherwise turn them into
    // rows about an empty or short file.
    QVERIFY(all.count("\r\n") == 4160);
    // A header and 48 values, 49 fields. It starts like a channel file but has another length, and
    // it must be reported as another kind of file, not as an incomplete one.
    QList<QByteArray> page{ "\"TKV-500\"" };
    for (int i = 0; i < 48; ++i)
        page << "0";
    QList<QByteArray> garbled = channelLines(0);
    // The field numbers in the messages start at 1 and include the header, so index 6 is reported
    // as field 7 and index 51 below as field 52.
    garbled[6] = "12abc";
    QList<QByteArray> outOfRange = channelLines(0);
    // Beyond 32767, the largest qint16, so it must be refused and not wrapped to a negative value.
    outOfRange[51] = "40000";
    QList<QByteArray> decimal = channelLines(0);
    decimal[3] = "12.5";
    QByteArray garbledAll = all;
    // 4 * 311 - 970 = 274 occurs once, because the fixture values are distinct, so exactly one
    // field is spoiled. Four blocks of 52 fields and the header of the fifth come before it, which
    // makes it field 4 * 52 + 2 = 210.
    garbledAll.replace("\r\n274\r\n", "\r\nx\r\n");   // item 10 of channel 4
    QVERIFY(garbledAll != all);

    const QString otherKind1 = quotedEnglish(510);
    const QString otherKindAll = quotedEnglish(532);
    const QString incomplete = QStringLiteral("The file is incomplete or damaged");
    // The blank after the number is part of the match: without it an expected field 5 would also
    // accept a message about field 52.
    const QString damaged = QStringLiteral("The file is damaged: field %1 ");

    const int bytesKind = RefusedInputs::Bytes;
    QTest::newRow("one: all-channels file") << false << all << otherKind1 << bytesKind;
    QTest::newRow("one: page file") << false << lines(page) << otherKind1 << bytesKind;
    QTest::newRow("one: empty file") << false << QByteArray() << otherKind1 << bytesKind;
    QTest::newRow("one: truncated") << false << lines(channelLines(0).mid(0, 30)) << incomplete << bytesKind;
    // A field more than a channel file: not a file of this window.
    QTest::newRow("one: cut inside a line") << false << channel.left(channel.size() - 1) + "\r\n7\r\n"
                                            << otherKind1 << bytesKind;
    QTest::newRow("one: not a number") << false << lines(garbled) << damaged.arg(7) << bytesKind;
    QTest::newRow("one: out of range") << false << lines(outOfRange) << damaged.arg(52) << bytesKind;
    QTest::newRow("one: decimal") << false << lines(decimal) << damaged.arg(4) << bytesKind;
    QTest::newRow("all: channel file") << true << channel << otherKindAll << bytesKind;
    QTest::newRow("all: channel file over 300 bytes")
            << true << SettingsFile::block(QList<qint16>(ChannelSetFile::ValueCount, -1234)) << otherKindAll << bytesKind;
    // Drops the last channel's whole block. The rest ends cleanly after 79 * 52 = 4108 fields, so
    // only the count can reveal that something is missing.
    QTest::newRow("all: truncated") << true << all.left(all.lastIndexOf("\"TKV-500\"")) << incomplete << bytesKind;
    QTest::newRow("all: not a number") << true << garbledAll << damaged.arg(4 * 52 + 2) << bytesKind;

    // Cut inside the last value, with more fields than a file of the window,
    // over 1 MiB, and what is no regular file: each refused with its own word.
    const QString cut = ResText(804, ResLanguage::English);
    // The path is not known yet, so it is filled in as an empty string. What remains is the start
    // of the message up to the place of the path, and refusedFiles checks the path itself.
    const QString tooLarge = ResText(805, ResLanguage::English).arg(QString());
    const QString notAFile = ResText(806, ResLanguage::English).arg(QString());
    QTest::newRow("one: last value cut") << false << RefusedInputs::lastValueCut(channel) << cut << bytesKind;
    QTest::newRow("one: over 1 MiB") << false << RefusedInputs::overOneMiB(channel) << tooLarge << bytesKind;
    QTest::newRow("one: pipe") << false << QByteArray() << notAFile << int(RefusedInputs::Fifo);
    QTest::newRow("one: device") << false << QByteArray() << notAFile << int(RefusedInputs::Device);
    QTest::newRow("one: folder") << false << QByteArray() << notAFile << int(RefusedInputs::Directory);
    QTest::newRow("all: last value cut") << true << RefusedInputs::lastValueCut(all) << cut << bytesKind;
    QTest::newRow("all: a field too many") << true << all + "5\r\n" << otherKindAll << bytesKind;
    QTest::newRow("all: over 1 MiB") << true << RefusedInputs::overOneMiB(all) << tooLarge << bytesKind;
    QTest::newRow("all: pipe") << true << QByteArray() << notAFile << int(RefusedInputs::Fifo);
    QTest::newRow("all: device") << true << QByteArray() << notAFile << int(RefusedInputs::Device);
    QTest::newRow("all: folder") << true << QByteArray() << notAFile << int(RefusedInputs::Directory);
}

void TestSettingsFiles::refusedFiles()
{
    QFETCH(bool, allChannels);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, kind);
    DataModel &d = shared();
    // The same value everywhere, so that a Load which stored some fields before meeting the bad
    // one would show. A refusal has to come before the first value is stored.
    for (int ch = 0; ch < ChannelCount; ++ch) {
        for (int item = 0; item < ItemCount; ++item)
            d.Para[ch][item] = 3;
    }
    const quint32 serial = d.ReqSerial;

    const QString path = m_fx->dir.filePath(QStringLiteral("refused.dat"));
    QVERIFY(RefusedInputs::make(RefusedInputs::Kind(kind), path, bytes));
    m_files << path;
    if (allChannels) {
        SubDisp_AllSaveLoad *w = SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view);
        w->Command1_Click(1);
        // The window must be idle again after a refusal, with every button enabled; otherwise the
        // user could neither try another file nor leave.
        QVERIFY(!w->isLoading());
        for (const char *name : { "Command1_0", "Command1_1", "Command1_2" })
            QVERIFY(w->findChild<QPushButton *>(name)->isEnabled());
    } else {
        SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
        SubDisp_SaveLoad::existing()->Command1_Click(3);
    }
    // First the question whether to load, answered Yes by default, then one refusal. More boxes
    // would mean that one bad file is reported twice.
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(0), quotedEnglish(allChannels ? 534 : 509));
    QVERIFY2(m_messages.at(1).startsWith(message), qPrintable(m_messages.at(1)));
    // A text that ends in a line break had its path left out when the row was made, so the real
    // path must follow as the end of the message.
    if (message.endsWith(QLatin1Char('\n')))
        QVERIFY(m_messages.at(1).endsWith(QDir::toNativeSeparators(path)));
    for (int ch = 0; ch < ChannelCount; ++ch) {
        for (int item = 0; item < ItemCount; ++item)
            QCOMPARE(d.Para[ch][item], qint16(3));
    }
    QCOMPARE(d.ReqSerial, serial);
    QVERIFY(m_fx->view.status[4].isEmpty());
}

void TestSettingsFiles::noSelectionOrCancelDoesNothing()
{
    fillPara();
    const quint32 serial = shared().ReqSerial;
    SubDisp_SaveLoad *w = SubDisp_SaveLoad::load(*m_controls, m_fx->view);
    ChannelNames::ChName_set(*m_controls);   // lists filled, nothing selected
    // Move, Save and Load, without Exit. With nothing selected they must return before any
    // question or dialog.
    for (const int index : { 0, 2, 3 })
        w->Command1_Click(index);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_dialogs, 0);

    // A cancelled dialog ends Save and both Loads.
    w->SaveLoad_CHname(0)->setCurrentIndex(0);
    // m_files is empty, so each of the four dialogs from here on is cancelled. The two Loads ask
    // their question first and get Yes, otherwise their dialogs would not open and the count would
    // stay below 4.
    w->Command1_Click(2);
    w->Command1_Click(3);
    SubDisp_AllSaveLoad *all = SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view);
    all->Command1_Click(0);
    all->Command1_Click(1);
    QCOMPARE(m_dialogs, 4);
    QCOMPARE(shared().ReqSerial, serial);
    QCOMPARE(QDir(m_fx->dir.filePath(QStringLiteral("Setdata"))).entryList(QDir::Files), QStringList());

    // The question's No ends Load before the dialog.
    m_answers << QMessageBox::No << QMessageBox::No;
    w->Command1_Click(3);
    all->Command1_Click(1);
    QCOMPARE(m_dialogs, 4);
}

void TestSettingsFiles::saveAllChannels()
{
    // Every channel's block, the silent ones too (only 0 to 3 answer here).
    fillPara();
    const QString path = m_fx->dir.filePath(QStringLiteral("all.dat"));
    m_files << path;
    SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view)->Command1_Click(0);
    QVERIFY(m_messages.isEmpty());
    // Compared byte for byte with the stored reference file, which fixes the order of channels and
    // items, the headers and the line ends together.
    QCOMPARE(readFile(path), fixture(QStringLiteral("allchannels.dat")));
}

void TestSettingsFiles::allChannelsAutoTuning()
{
    // One channel in auto-tuning, even a silent one: Save refuses before
    // the dialog, Load after the dialog and the file's test, before
    // anything is stored.
    shared().ChStatus[70] = StATRun;
    SubDisp_AllSaveLoad *w = SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view);
    w->Command1_Click(0);
    QCOMPARE(m_messages, QStringList{ quotedEnglish(506) });
    QCOMPARE(m_dialogs, 0);

    m_messages.clear();
    m_files << writeFile(QStringLiteral("all.dat"), fixture(QStringLiteral("allchannels.dat")));
    const quint32 serial = shared().ReqSerial;
    w->Command1_Click(1);
    // The load question comes first and the auto-tuning refusal last. The file is a good one, so
    // no message about its contents comes between them.
    QCOMPARE(m_messages, (QStringList{ quotedEnglish(534), quotedEnglish(533) }));
    QCOMPARE(m_dialogs, 1);
    // This test does not fill the model, so 0 means that nothing was stored; the file would bring
    // 5 * 311 - 970 = 585.
    QCOMPARE(shared().Para[5][ItemSV], qint16(0));
    QCOMPARE(shared().ReqSerial, serial);
    QVERIFY(w->findChild<QPushButton *>("Command1_1")->isEnabled());
}

void TestSettingsFiles::allChannelsLoadPostsEveryChannel()
{
    // The pump runs with a write step that records, while it writes, the
    // channel, the window's progress texts and whether the close box is
    // refused.
    DataModel &d = shared();
    SettingsStore::setValue(ChannelNames::key(2), QStringLiteral("Zone C"));
    // Switches on in one channel, to show after the load that the all-channels Load also leaves
    // them alone.
    d.Para[6][ItemAT] = 1;
    d.Para[6][ItemOutOff] = 1;
    SubDisp_AllSaveLoad *w = SubDisp_AllSaveLoad::instance(*m_controls, m_fx->view);
    w->show();
    auto *label2 = w->findChild<QLabel *>("Label2");
    auto *loading = w->findChild<QLabel *>("Label1_1");
    QStringList seen;
    bool buttonsDisabled = true;
    bool closeRefused = true;
    auto steps = ControllerLink::Steps::standard();
    // Polling is replaced by a step that does nothing, so the only work the link does here is the
    // recorded writes.
    steps.Poll_next = [](ControllerLink &) { return true; };
    // Stands in for writing one channel to the controller. It looks at the window in the middle of
    // the load and then marks the request as finished, which lets the load go on to the next
    // channel.
    steps.Loadset_write = [&](ControllerLink &) {
        const int ch = shared().ReqCh;
        seen << QStringLiteral("%1 %2").arg(ch).arg(label2->text());
        for (const char *name : { "Command1_0", "Command1_1", "Command1_2" })
            buttonsDisabled = buttonsDisabled && !w->findChild<QPushButton *>(name)->isEnabled();
        buttonsDisabled = buttonsDisabled && loading->isVisible();
        // Tried once, about half way. The window has to stay visible, and the full count of
        // channels below shows that the attempt did not break off the load.
        if (ch == 40) {
            w->close();
            closeRefused = w->isVisible();
        }
        QCOMPARE(m_fx->view.status[4], quotedEnglish(453));
        // Cleared so that the check above proves the text is set anew for each channel and is not
        // left over from the one before.
        m_fx->view.setStatusText(4, QString());
        shared().ReqBusy = false;
    };
    m_fx->link.setSteps(steps);

    m_files << writeFile(QStringLiteral("all.dat"), fixture(QStringLiteral("allchannels.dat")));
    // The pump must be running before the click: Load returns only when all channels have gone
    // through the link, and the link takes requests from this timer.
    m_fx->link.Timer4().start();
    w->Command1_Click(1);
    m_fx->link.Timer4().stop();

    // One write for each channel, the silent ones included. The loop below also fixes their order.
    QCOMPARE(seen.size(), ChannelCount);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // While the link writes a channel, Label2 names the next one.
        const int next = qMin(ch + 1, ChannelCount - 1);
        const QString name = next == 2 ? QStringLiteral("Zone C") : ChannelNames::defaultName(next);
        QCOMPARE(seen.at(ch), QStringLiteral("%1 %2").arg(ch).arg(name));
    }
    QVERIFY(buttonsDisabled);
    QVERIFY(closeRefused);
    // The last channel's value, 79 * 311 - 970 = 23599, shows that the model was filled to the
    // end.
    QCOMPARE(d.Para[79][ItemSV], fixtureValue(79, ItemSV));
    QCOMPARE(d.Para[6][ItemAT], qint16(1));
    QCOMPARE(d.Para[6][ItemOutOff], qint16(1));
    // An ordinary item of the same channel does come from the file, so channel 6 was not skipped
    // as a whole because of its switches.
    QCOMPARE(d.Para[6][ItemA1Delay], fixtureValue(6, ItemA1Delay));
    // Idle again.
    QVERIFY(label2->text().isEmpty());
    QVERIFY(loading->isHidden());
    QVERIFY(w->findChild<QPushButton *>("Command1_2")->isEnabled());
    // The close that was refused during the load must work again now.
    w->close();
    QVERIFY(!w->isVisible());
}

// The tests use widgets, key events and timers, so they need a QApplication, which this macro
// creates before running the slots. The moc output is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
