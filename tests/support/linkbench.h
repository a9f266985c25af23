#pragma once

// A controller link on a scripted control for tests of its transaction
// steps: a fresh data model with the item codes filled, the alarm history
// and the settings store in a temporary folder, message boxes answered, and
// the control answered by a ControllerScript.

#include "controllerscript.h"
#include "fakelinkview.h"
#include "scriptedcommcontrol.h"

#include "link/controllerlink.h"

#include <QStringList>
#include <QTemporaryDir>

class LinkBench
{
public:
    LinkBench();
    ~LinkBench();

    // Event texts of the alarm-history entries made since construction.
    QStringList newHistoryTexts() const;
    // The item codes of the transactions made, in order ("P0001" for a write).
    QStringList transactionCodes() const;

    QTemporaryDir dir;
    ScriptedCommControl com;
    FakeLinkView view;
    ControllerScript controller;
    ControllerLink link;
    QStringList messages;   // message boxes shown

private:
    int m_historyRowAtStart = 1;
};
