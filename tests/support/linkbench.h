#pragma once

// A controller link on a scripted control for tests of its transaction
// steps: the link fixture with the item codes filled, the alarm history in
// its temporary folder, message boxes answered, and the control answered by
// a ControllerScript.

#include "controllerscript.h"
#include "linkfixture.h"

#include <QStringList>

class LinkBench : public LinkFixture
{
public:
    LinkBench();
    ~LinkBench();

    // Event texts of the alarm-history entries made since construction.
    QStringList newHistoryTexts() const;
    // The item codes of the transactions made, in order ("P0001" for a write).
    QStringList transactionCodes() const;

    ControllerScript controller;
    QStringList messages;   // message boxes shown

private:
    int m_historyRowAtStart = 1;
};
