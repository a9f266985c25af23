#pragma once

// The controls of the main window's pages, and of two forms, that the
// start-up, the options restore and store (StoredOptions) and the
// channel-name refresh (ChannelNames::ChName_set) set or read.
//
// Every pointer is null until the page or form that owns the control
// attaches it, and becomes null again when the control is destroyed. Each
// of those routines carries out, in its own order, only the steps whose
// controls are attached; a page that arrives later just fills its pointers
// when it is created (MainDisp::attachParts) and connects its own change
// handlers to the controls' toggled / currentIndexChanged / currentChanged
// signals, so that setting a control from the program runs its handler.
//
// Handlers that store a key (Check1's "Check1" and "log_Filename",
// tb3_CHName's "tab3name", ...) store nothing while
// StoredOptions::restoring() is true.

#include "datamodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <functional>

constexpr int GroupSize = 20;        // channels of one page group
constexpr int PageItemSlots = 45;    // all-channels page indices: item number - 10

struct MainControls
{
    // The main window's page container (attached by MainDisp itself).
    QPointer<QTabWidget> SSTab2;

    // Communication-settings dialog SubDisp_comm. loadSubDispComm loads the
    // dialog without showing it (its load handler runs) and attaches its
    // two lists; the restore calls it before it touches them.
    std::function<void()> loadSubDispComm;
    QPointer<QComboBox> Combo_Port;
    QPointer<QComboBox> Combo_Rate;

    // Main page: the group tab strip (tab index 0 to 3 = channels 1-20 to
    // 61-80), the 20 panel frames, the two bar-view check boxes and the 80
    // bar graphs (tool tip and the property "NrPM" are set).
    QPointer<QTabBar> TabStrip1;
    QPointer<QGroupBox> Frame_All[GroupSize];
    QPointer<QCheckBox> Check2;
    QPointer<QCheckBox> Check3;
    QPointer<QWidget> BarGr1[ChannelCount];

    // One-channel page: the channel list (position = channel) and the
    // information tabs.
    QPointer<QComboBox> tb3_CHName;
    QPointer<QTabWidget> SSTab1;

    // Settings page: the four group options and the 20 row name labels.
    QPointer<QRadioButton> Option1[4];
    QPointer<QLabel> label_setdata[GroupSize];

    // Logging page.
    QPointer<QComboBox> Logging_time;
    QPointer<QCheckBox> Check1;
    QPointer<QLabel> Savename_text;
    QPointer<QCheckBox> log_Check1[ChannelCount];

    // All-channels page: tick boxes indexed by item number - 10 (only the
    // 30 page items, StoredOptions::pageIndices()).
    QPointer<QCheckBox> Option_Check[PageItemSlots];

    // One-channel settings form SubDisp_SaveLoad. loadSubDispSaveLoad
    // creates the form, hidden, when it does not exist and attaches its two
    // lists; ChName_set calls it before it clears them.
    std::function<void()> loadSubDispSaveLoad;
    QPointer<QComboBox> SaveLoad_CHname[2];
};
