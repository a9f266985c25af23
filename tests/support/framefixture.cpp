/*
 * Prepares the global state that the start-up code reads, and undoes it afterwards. The
 * constructor redirects the program folder, settings file, message boxes, dialogs and program end
 * to the fixture; the destructor clears these hooks again. FakePages::attach then fills the main
 * window's control table with plain widgets whose handlers write to the settings store and to a
 * PageLog. The hooks and the store are shared by the whole process, so only one fixture can be in
 * effect at a time.
 */
#include "framefixture.h"

#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"

#include "link/subdispcomm.h"

#include <QDialog>
#include <QVBoxLayout>

FrameFixture::FrameFixture()
{
    // Windows left from an earlier test go first, so that none is alive while the data model under
    // them is reset.
    unloadWindows();
    resetShared();
    setResTextLanguage(ResLanguage::English);
    Program::setFolder(m_dir.path());
    SettingsStore::setFileName(settingsFile());
    // The end of the program is only counted, so the test process keeps running.
    Program::setExitHook([this](int) { ++exits; });
    Prompt::answerMessages([this](const Prompt::Message &m) {
        // Recorded before onMessage runs, so the callback already finds this message in the list.
        // It may also still add to answers, since the answer is taken afterwards.
        messages.append(m);
        if (onMessage)
            onMessage(m);
        return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
    });
    // A controller that answers the connection probe late (a loaded
    // machine) brings up the communication dialog: closed at once, which
    // counts as OK, so the link tries again instead of the test waiting on
    // a window nobody answers. Tests that look at the dialog answer it
    // themselves.
    Prompt::answerDialogs([this](QDialog *dialog) {
        if (qobject_cast<SubDisp_comm *>(dialog)) {
            ++commDialogs;
            qWarning("communication dialog shown: closed, the link tries again");
            return int(QDialog::Rejected);
        }
        // Other dialogs run modally, so a test that opens one has to close it or install its own
        // answer.
        return dialog->exec();
    });
}

FrameFixture::~FrameFixture()
{
    // The windows are unloaded while the hooks still stand, so a message shown during unloading is
    // still answered.
    unloadWindows();
    MainDisp::setAttachHook({});
    // The message, dialog and exit hooks capture this and must not outlive the fixture.
    Prompt::answerMessages({});
    Prompt::answerDialogs({});
    Program::setExitHook({});
    Program::setFolder(QString());
    setResTextLanguage(ResLanguage::System);
    // Later writes to the store no longer reach the settings file of this test. The temporary
    // folder still exists here, because members are destroyed after this body.
    SettingsStore::setFileName(m_dir.path() + QStringLiteral("/unused.ini"));
}

QString FrameFixture::settingsFile() const
{
    return m_dir.path() + QStringLiteral("/config/DORVIK KELTRAN.ini");
}

void FrameFixture::unloadWindows()
{
    MainDisp::unload();
    OpuningDisp::unload();
}

// Each page widget owns its controls, through its layout or as their direct parent, and is handed
// to the window by index. The log is kept as a plain pointer by the handlers and loaders, so it
// must live as long as the window.
void FakePages::attach(MainDisp &window, PageLog *log)
{
    MainControls &c = window.controls();

    // Main page.
    auto *mainPage = new QWidget;
    auto *mainLayout = new QVBoxLayout(mainPage);
    c.TabStrip1 = new QTabBar;
    for (const char *text : { "1 to 20", "21 to 40", "41 to 60", "61 to 80" })
        c.TabStrip1->addTab(QLatin1String(text));
    mainLayout->addWidget(c.TabStrip1);
    for (int j = 0; j < GroupSize; ++j)
        mainLayout->addWidget(c.Frame_All[j] = new QGroupBox);
    mainLayout->addWidget(c.Check2 = new QCheckBox);
    mainLayout->addWidget(c.Check3 = new QCheckBox);
    // Parented to the page without a layout, since only their existence matters to the fixture.
    for (int i = 0; i < ChannelCount; ++i)
        c.BarGr1[i] = new QWidget(mainPage);
    window.setPage(0, mainPage);

    // One-channel page.
    auto *onePage = new QWidget;
    auto *oneLayout = new QVBoxLayout(onePage);
    oneLayout->addWidget(c.tb3_CHName = new QComboBox);
    c.SSTab1 = new QTabWidget;
    c.SSTab1->addTab(new QWidget, QStringLiteral("Alarm"));
    c.SSTab1->addTab(new QWidget, QStringLiteral("Other"));
    oneLayout->addWidget(c.SSTab1);
    // The position is logged on every change, but the key is stored only outside a restore;
    // otherwise restoring would write back over the options being read.
    QObject::connect(c.tb3_CHName.data(), qOverload<int>(&QComboBox::currentIndexChanged), onePage,
                     [log, box = c.tb3_CHName](int position) {
                         log->tb3Positions.append(position);
                         log->tb3Restoring.append(StoredOptions::restoring());
                         if (!StoredOptions::restoring())
                             SettingsStore::setValue(QStringLiteral("tab3name"), QString::number(box->currentIndex()));
                     });
    window.setPage(1, onePage);

    // Settings page.
    auto *settingsPage = new QWidget;
    auto *settingsLayout = new QVBoxLayout(settingsPage);
    for (int k = 0; k < 4; ++k)
        settingsLayout->addWidget(c.Option1[k] = new QRadioButton);
    for (int j = 0; j < GroupSize; ++j)
        settingsLayout->addWidget(c.label_setdata[j] = new QLabel);
    window.setPage(2, settingsPage);

    // Logging page.
    auto *loggingPage = new QWidget;
    auto *loggingLayout = new QVBoxLayout(loggingPage);
    loggingLayout->addWidget(c.Logging_time = new QComboBox);
    // Eight entries whose texts are the numbers themselves, "783" at index 0 to "790" at index 7.
    for (int id = 783; id <= 790; ++id)
        c.Logging_time->addItem(QString::number(id));
    c.Logging_time->setCurrentIndex(0);
    loggingLayout->addWidget(c.Check1 = new QCheckBox);
    // Ticked before the handler is connected, so this initial state is neither logged nor stored.
    c.Check1->setCheckState(Qt::Checked);
    loggingLayout->addWidget(c.Savename_text = new QLabel);
    for (int i = 0; i < ChannelCount; ++i)
        c.log_Check1[i] = new QCheckBox(loggingPage);
    QObject::connect(c.Check1.data(), &QCheckBox::stateChanged, loggingPage,
                     [log, box = c.Check1, name = c.Savename_text](int state) {
                         log->check1Restoring.append(StoredOptions::restoring());
                         // The log entry above is made even during a restore, so a test can see
                         // that the change came from there.
                         if (StoredOptions::restoring())
                             return;
                         SettingsStore::setValue(QStringLiteral("Check1"),
                                                 QString::number(StoredOptions::checkValue(Qt::CheckState(state))));
                         // The file name is stored only on ticking; unticking leaves the earlier
                         // "log_Filename" in place.
                         if (box->checkState() == Qt::Checked)
                             SettingsStore::setValue(QStringLiteral("log_Filename"), name->text());
                     });
    window.setPage(4, loggingPage);

    // All-channels page.
    auto *allPage = new QWidget;
    // Only the indices that StoredOptions lists get a check box; other entries of Option_Check are
    // left as they were.
    for (int i : StoredOptions::pageIndices())
        c.Option_Check[i] = new QCheckBox(allPage);
    window.setPage(5, allPage);

    // The two forms, loaded (hidden) on first touch.
    c.loadSubDispComm = [&c, log, parent = &window] {
        ++log->commDialogLoads;
        if (c.Combo_Port)
            return;
        auto *dialog = new QDialog(parent);
        c.Combo_Port = new QComboBox(dialog);
        c.Combo_Port->setEditable(true);
        c.Combo_Rate = new QComboBox(dialog);
        c.Combo_Rate->setEditable(true);
    };
    c.loadSubDispSaveLoad = [&c, log, parent = &window] {
        ++log->saveLoadLoads;
        // The first of the two boxes stands for both, since they are created together.
        if (c.SaveLoad_CHname[0])
            return;
        auto *dialog = new QDialog(parent);
        c.SaveLoad_CHname[0] = new QComboBox(dialog);
        c.SaveLoad_CHname[1] = new QComboBox(dialog);
    };
}
