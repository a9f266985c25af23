/*
 * Lays the option frames above OK and Cancel and governs how the dialog opens and closes.
 * present() binds the item, shows its frame and raises the dialog; Cancel and reject() both end in
 * unload(). What OK does is left to the derived class.
 */
#include "optiondialog.h"

#include "frame/prompt.h"
#include "frame/restext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int MsgCaption = 233;   // "Setting item selection "
}

OptionDialog::OptionDialog(QWidget *parent, const QList<OptionFrames::Frame> &frames)
    : QDialog(parent)
    , m_frames(this, frames)
{
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // Neither button answers Enter: an option chosen by keys is not sent
    // until OK is pressed.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, &OptionDialog::Command2_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addSpacing(24);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_frames.area());
    layout->addLayout(buttons);
}

void OptionDialog::Form_Load()
{
    setWindowTitle(ResText(MsgCaption));
    m_frames.loadTexts();
    m_frames.clearAll();
}

void OptionDialog::present(int item, int value)
{
    // Loading must come before showItem(), because clearAll() would switch off the option just
    // set. A dialog still on screen skips it and only changes its item and frame.
    if (isHidden())
        Form_Load();
    m_item = item;
    m_frames.showItem(item, value);
    Prompt::present(this);
}

void OptionDialog::unload()
{
    // Named with its class because the override of reject() leads back here through
    // Command2_Click().
    QDialog::reject();
}

void OptionDialog::Command2_Click()
{
    unload();
}

void OptionDialog::reject()
{
    Command2_Click();
}
