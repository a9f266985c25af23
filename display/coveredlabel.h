#pragma once

// A label that lies under other controls of its page and is seen only while
// they are hidden (the one-channel page's not-connected line under its
// frames). It stays shown as a widget; assistive technology is told it is
// not showing while shown controls above it cover it wholly.

#include <QLabel>

class CoveredLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CoveredLabel(QWidget *parent = nullptr);

    // Whether shown siblings above it cover it wholly.
    bool isCovered() const;
};
