#pragma once

// The all-channels page as the display refresh sees it.

class QLabel;
class QString;

class AllChannelsView
{
public:
    virtual ~AllChannelsView() = default;

    // The value label Setdata_Para2(k) of item k + 10, or nullptr for an
    // item that has no label on the page.
    virtual QLabel *valueLabel(int k) const = 0;

    // The refresh's write of item k + 10's value text; nothing for an item
    // that has no label.
    virtual void showValueText(int k, const QString &text) = 0;
};
