/*
 * Builds both pages in one hidden parent window and fills the channel names before the commands
 * object is created on top of them.
 */
#include "commandpages.h"

#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "operations/settingcommands.h"

#include <QComboBox>

CommandPages::CommandPages()
    : window(std::make_unique<QWidget>())
{
    settingsPage = new SettingsPage(window.get());
    oneChannelPage = new OneChannelPage(window.get());
    for (int ch = 0; ch < ChannelCount; ++ch)
        oneChannelPage->tb3_CHName->addItem(QStringLiteral("Ch%1").arg(ch + 1));
    commands = new SettingCommands(settingsPage, oneChannelPage, window.get());
}

// Defined here because the header only forward-declares QWidget, which unique_ptr must see
// complete to delete.
CommandPages::~CommandPages() = default;
