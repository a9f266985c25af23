#pragma once

// The settings page and the one-channel page in a window of their own, with
// the 80 channel names in tb3_CHName and the setting commands connected to
// both, for tests of the commands and the dialogs they open.

#include <memory>

class OneChannelPage;
class QWidget;
class SettingCommands;
class SettingsPage;

class CommandPages
{
public:
    CommandPages();
    ~CommandPages();

    std::unique_ptr<QWidget> window;
    SettingsPage *settingsPage = nullptr;
    OneChannelPage *oneChannelPage = nullptr;
    SettingCommands *commands = nullptr;
};
