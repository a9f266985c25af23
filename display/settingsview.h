#pragma once

// The settings page as the display refresh and the page tabs see it.

class SettingsView
{
public:
    virtual ~SettingsView() = default;

    // Whether the group button Option1(k), k = 0 to 3, is set.
    virtual bool groupOptionSet(int k) const = 0;
    // Redraws the rows of channels base to base + 19.
    virtual void refreshGroup(int base) = 0;
    // The item list's selection handler Select_Command_Click.
    virtual void selectCommandClick() = 0;
};
