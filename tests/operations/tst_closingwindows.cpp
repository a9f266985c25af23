// The windows that are deleted when they close (the two settings-file
// windows and the channel names dialog), closed while a box or file dialog
// of their own stands, as an assistive tool, an orderly end of the program
// or other code may close them although the box is modal: the close is
// refused with a beep (Exit does nothing else), the window stays until the
// box is answered, its command goes on with it, and afterwards the window
// closes as before.

#include "operations/channelsetfile.h"
#include "operations/subdispallsaveload.h"
#include "operations/subdispchname.h"
#include "operations/subdispsaveload.h"

#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/maincontrols.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/linkfixture.h"
#include "support/quotedmessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

enum class Window { Channel, AllChannels, Names };
enum class Closer { Exit, CloseBox, Escape };
// What the command has done once the box is answered.
enum class Outcome { Nothing, Loaded, Saved, Stored };

constexpr qint16 LoadedValue = 123;

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Closer)
Q_DECLARE_METATYPE(Outcome)

class TestClosingWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closedWhileItsBoxStands_data();
    void closedWhileItsBoxStands();

private:
    QWidget *open(Window window);
    void runCommand(Window window, int command);
    static QPushButton *exitButton(Window window, QWidget *w);

    std::unique_ptr<LinkFixture> m_fx;
    std::unique_ptr<MainControls> m_controls;
    int m_beeps = 0;
};

void TestClosingWindows::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestClosingWindows::init()
{
    m_fx = std::make_unique<LinkFixture>();
    m_controls = std::make_unique<MainControls>();
    m_controls->loadSubDispSaveLoad = [this] { SubDisp_SaveLoad::load(*m_controls, m_fx->view); };
    Program::setFolder(m_fx->dir.path());
    QDir(m_fx->dir.path()).mkdir(QStringLiteral("Setdata"));
    ItemTable::fillItemCodes();
    DataModel &d = shared();
    d.ReqState = ReqPoll;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        d.ChNoResp[ch] = ch < 4 ? 0 : 1;
        d.ChUsed[ch] = ch < 4 ? 1 : 0;
    }
    m_beeps = 0;
    Prompt::hearBeeps([this] { ++m_beeps; });
}

void TestClosingWindows::cleanup()
{
    delete SubDisp_SaveLoad::existing();
    delete SubDisp_AllSaveLoad::existing();
    delete SubDisp_Chname::existing();
    Prompt::answerMessages(nullptr);
    Prompt::answerFiles(nullptr);
    Prompt::hearBeeps(nullptr);
    m_controls.reset();
    m_fx.reset();
}

QWidget *TestClosingWindows::open(Window window)
{
    switch (window) {
    case Window::Channel:
        SubDisp_SaveLoad::mnuSave_CH_Click(*m_controls, m_fx->view);
        return SubDisp_SaveLoad::existing();
    case Window::AllChannels:
        SubDisp_AllSaveLoad::mnuSave_ALL_Click(*m_controls, m_fx->view);
        return SubDisp_AllSaveLoad::existing();
    case Window::Names:
        SubDisp_Chname::mnuCHname_Click(*m_controls);
        return SubDisp_Chname::existing();
    }
    return nullptr;
}

void TestClosingWindows::runCommand(Window window, int command)
{
    switch (window) {
    case Window::Channel:
        SubDisp_SaveLoad::existing()->Command1_Click(command);
        break;
    case Window::AllChannels:
        SubDisp_AllSaveLoad::existing()->Command1_Click(command);
        break;
    case Window::Names:
        SubDisp_Chname::existing()->Command1_Click();
        break;
    }
}

QPushButton *TestClosingWindows::exitButton(Window window, QWidget *w)
{
    const char *name = window == Window::Channel ? "Command1_1"
            : window == Window::AllChannels      ? "Command1_2"
                                                 : "Command2";   // Cancel
    return w->findChild<QPushButton *>(name);
}

void TestClosingWindows::closedWhileItsBoxStands_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("message");   // the box the window is closed under; 0: the file dialog
    QTest::addColumn<bool>("autoTuning");
    QTest::addColumn<Closer>("closer");
    QTest::addColumn<Outcome>("outcome");

    // Channel window: 0 Move, 2 Save, 3 Load.
    QTest::newRow("channel Load question, Exit") << Window::Channel << 3 << 509 << false << Closer::Exit
                                                 << Outcome::Loaded;
    QTest::newRow("channel Load question, close box")
            << Window::Channel << 3 << 509 << false << Closer::CloseBox << Outcome::Loaded;
    QTest::newRow("channel Load file dialog, Exit") << Window::Channel << 3 << 0 << false << Closer::Exit
                                                    << Outcome::Loaded;
    QTest::newRow("channel Save file dialog, close box")
            << Window::Channel << 2 << 0 << false << Closer::CloseBox << Outcome::Saved;
    QTest::newRow("channel Move refused in auto-tuning, Exit")
            << Window::Channel << 0 << 503 << true << Closer::Exit << Outcome::Nothing;
    // All-channels window: 0 Save, 1 Load (its file dialog cancelled: the
    // sending phase has tests of its own).
    QTest::newRow("all channels Load question, Exit")
            << Window::AllChannels << 1 << 534 << false << Closer::Exit << Outcome::Nothing;
    QTest::newRow("all channels Load file dialog, close box")
            << Window::AllChannels << 1 << 0 << false << Closer::CloseBox << Outcome::Nothing;
    QTest::newRow("all channels Save file dialog, Exit")
            << Window::AllChannels << 0 << 0 << false << Closer::Exit << Outcome::Saved;
    QTest::newRow("all channels Save refused in auto-tuning, close box")
            << Window::AllChannels << 0 << 506 << true << Closer::CloseBox << Outcome::Nothing;
    // Names dialog: OK's notice.
    QTest::newRow("names OK notice, Cancel") << Window::Names << 0 << 251 << false << Closer::Exit
                                             << Outcome::Stored;
    QTest::newRow("names OK notice, close box") << Window::Names << 0 << 251 << false << Closer::CloseBox
                                                << Outcome::Stored;
    QTest::newRow("names OK notice, Escape") << Window::Names << 0 << 251 << false << Closer::Escape
                                             << Outcome::Stored;
}

void TestClosingWindows::closedWhileItsBoxStands()
{
    QFETCH(Window, window);
    QFETCH(int, command);
    QFETCH(int, message);
    QFETCH(bool, autoTuning);
    QFETCH(Closer, closer);
    QFETCH(Outcome, outcome);

    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChStatus[ch] = autoTuning ? StATRun : 0;
    QList<qint16> values;
    for (int i = 0; i < ChannelSetFile::ValueCount; ++i)
        values << LoadedValue;
    const QString loadPath = m_fx->dir.filePath(QStringLiteral("in.dat"));
    QFile in(loadPath);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(SettingsFile::block(values));
    in.close();
    const QString savePath = m_fx->dir.filePath(QStringLiteral("out.dat"));
    // Load in the channel window takes in.dat, Save writes out.dat; the
    // all-channels Load is cancelled.
    const QString chosen = outcome == Outcome::Loaded ? loadPath : outcome == Outcome::Saved ? savePath : QString();

    QPointer<QWidget> w = open(window);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    auto *name = w->findChild<QLineEdit *>(QStringLiteral("ChName_1"));
    if (name)
        name->setText(QStringLiteral("Zone B"));

    // Closes the window as the operator's press, a shutdown or other code
    // would, then lets the deletions that are due run, as the box's own
    // event loop does.
    bool asked = false;
    bool stood = false;
    const auto closeWhileOpen = [&] {
        asked = true;
        switch (closer) {
        case Closer::Exit:
            exitButton(window, w)->click();
            break;
        case Closer::CloseBox:
            w->close();
            break;
        case Closer::Escape:
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // A refused Exit leaves the window as it was: the channel window's
        // lists keep their selections.
        auto *list = w ? w->findChild<QComboBox *>(QStringLiteral("SaveLoad_CHname_0")) : nullptr;
        stood = w && w->isVisible() && (!list || list->currentIndex() == 0);
    };
    QStringList messages;
    Prompt::answerMessages([&](const Prompt::Message &m) {
        messages << m.text;
        if (message != 0 && m.text == quotedEnglish(message) && !asked)
            closeWhileOpen();
        return m.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Prompt::answerFiles([&](const Prompt::File &) {
        if (message == 0 && !asked)
            closeWhileOpen();
        return chosen;
    });

    runCommand(window, command);
    QVERIFY2(asked, qPrintable(messages.join(QLatin1Char('|'))));
    QVERIFY(stood);
    QCOMPARE(m_beeps + m_fx->view.beeps, 1);

    switch (outcome) {
    case Outcome::Nothing:
        break;
    case Outcome::Loaded:
        QCOMPARE(d.Para[0][ItemSV], LoadedValue);
        QCOMPARE(d.ReqState, qint16(ReqLoadsetWrite));
        QCOMPARE(d.ReqCh, qint16(0));
        break;
    case Outcome::Saved:
        QVERIFY(QFileInfo(savePath).size() > 0);
        break;
    case Outcome::Stored:
        QCOMPARE(SettingsStore::value(ChannelNames::key(1)), QStringLiteral("Zone B"));
        break;
    }

    // Idle again, the window closes as before: OK of the names dialog
    // already closed it, the settings-file windows close by Exit.
    if (window != Window::Names) {
        QVERIFY(w);
        QVERIFY(w->isVisible());
        exitButton(window, w)->click();
    }
    QTRY_VERIFY(w.isNull());
}

QTEST_MAIN(TestClosingWindows)
#include "tst_closingwindows.moc"
