#pragma once

// The all-channels page as the display refresh sees it.

class QLabel;

class AllChannelsView
{
public:
    virtual ~AllChannelsView() = default;

    // The value label Setdata_Para2(k) of item k + 10, or nullptr for an
    // item that has no label on the page.
    virtual QLabel *valueLabel(int k) const = 0;
};
