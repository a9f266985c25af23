#pragma once

// A controller link on a scripted control and a fake view, for tests of the
// link: a fresh data model, the settings store in a temporary folder, and a
// program end that does nothing. The control answers nothing until a test
// queues replies or sets an answer.

#include "fakelinkview.h"
#include "scriptedcommcontrol.h"

#include "link/controllerlink.h"

#include <QTemporaryDir>

class LinkFixture
{
public:
    LinkFixture();

    QTemporaryDir dir;
    ScriptedCommControl com;
    FakeLinkView view;
    ControllerLink link;
};
