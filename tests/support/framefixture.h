#pragma once

// Fixtures for end-to-end tests of the start-up and the main window: a
// temporary program folder and settings file, answered message boxes, a
// recorded program end, and stand-in pages that attach the controls the
// frame touches.

#include "frame/prompt.h"
#include "link/commcontrol.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class MainDisp;
class QDialog;

class FrameFixture
{
public:
    FrameFixture();
    ~FrameFixture();

    QString folder() const { return m_dir.path(); }
    QString settingsFile() const;

    // Unloads both windows, as the end of a run does.
    static void unloadWindows();

    // Message boxes: each answer is taken in turn (No when none is left);
    // onMessage runs before the answer is given.
    QList<QMessageBox::StandardButton> answers;
    QList<Prompt::Message> messages;
    std::function<void(const Prompt::Message &)> onMessage;

    // Program ends seen (the exit hook).
    int exits = 0;
    // Communication dialogs closed by the fixture's own dialog answer.
    int commDialogs = 0;

private:
    QTemporaryDir m_dir;
};

// A communication control that records what is done to it.
class FakeComm : public CommControl
{
public:
    QString Transact(const QString &, const QString &, const QString &, const QString &, const QString &,
                     int) override
    {
        return QString();
    }
    void Prepare1() override {}
    void Prepare2() override {}
    qint16 PortOpen() override { return 0; }
    void PortClose() override
    {
        if (closeCounter)
            ++*closeCounter;
    }
    bool lineLost() const override { return false; }

    int *closeCounter = nullptr;
};

// What the stand-in pages' change handlers saw.
struct PageLog
{
    QList<bool> check1Restoring;      // StoredOptions::restoring() at each Check1 change
    QList<int> tb3Positions;          // tb3_CHName positions reported
    QList<bool> tb3Restoring;
    int commDialogLoads = 0;
    int saveLoadLoads = 0;
};

// Stand-in pages with every control the frame touches, attached to the main
// window as the real pages are. Their handlers store keys as the real ones
// do (Check1: "Check1" and "log_Filename"; tb3_CHName: "tab3name"), except
// while the options are being restored.
class FakePages
{
public:
    static void attach(MainDisp &window, PageLog *log);
};
