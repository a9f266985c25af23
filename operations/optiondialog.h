#pragma once

// What the two selection dialogs share: the option frames above, OK and
// Cancel below (OK on the left), and the way an opening goes. The dialog is
// modeless. An opening while it is hidden loads it afresh (captions from
// the message table, every option off); an opening while it is shown reuses
// it. Either way the dialog binds itself to the item it was opened for (and
// the channel, for the channel dialog) and acts on that item at OK,
// whatever the other commands have set since. OK and Cancel unload it;
// the close box and Escape act as Cancel.

#include "optionframes.h"

#include <QDialog>

class QPushButton;

class OptionDialog : public QDialog
{
    Q_OBJECT
public:
    OptionFrames &frames() { return m_frames; }
    const OptionFrames &frames() const { return m_frames; }
    // The item the dialog was opened for.
    int item() const { return m_item; }

    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // OK (Command1).
    virtual void Command1_Click() = 0;
    // Cancel (Command2): unloads the dialog; nothing is stored or sent.
    void Command2_Click();

protected:
    OptionDialog(QWidget *parent, const QList<OptionFrames::Frame> &frames);

    // Binds the dialog to item, shows the item's frame alone with the
    // option of value on (none for a value without a button) and shows the
    // dialog.
    void present(int item, int value);
    // Hides the dialog; the next opening loads it afresh.
    void unload();
    void reject() override;

private:
    void Form_Load();

    OptionFrames m_frames;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_item = 0;
};
