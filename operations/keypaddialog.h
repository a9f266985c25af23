#pragma once

// The ten-key keypad window of the numeric entry dialogs: a caption, the
// current value (Now_data) and the settable range (Limit_data), the entry
// field, the hidden digit buffer, the keys 0 to 9, "+/-", "CE", "OK" and
// "Cancel". The dialogs built on it say what differs by overriding the
// virtual functions below: what the entry field shows, which range "+/-"
// and OK accept, and what an accepted OK does.
//
// The digit buffer is empty or a whole number in its number-to-text form
// (" 125", "-40", " 0"), in the item's raw units: a value kept in tenths is
// typed in tenths, no point is ever typed. It holds at most eight digits.
// The entry field is only the buffer's formatted view; keys typed into it
// act through the key rules and never change its text by themselves:
//   "0" to "9"  append the digit        "-"      change the sign (no test)
//   Enter       OK                      Backspace, "."  empty the entry
//   any other   the display rule only (Escape too: it closes nothing)
// No button is the window's default or cancel button. The window is
// modeless; Cancel, the close box and an accepted OK hide it.

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class KeypadDialog : public QDialog
{
    Q_OBJECT
public:
    struct Range
    {
        qint32 min = 0;
        qint32 max = 0;
    };

    // name: the window's objectName ("Setting_Disp"); suffix: that of its
    // entry field and buffer label ("" for Disp_setdata and change_data, "2"
    // for Disp_setdata2 and change_data2, ...). Captions from messages 230,
    // 231 and 232.
    KeypadDialog(const QString &name, const QString &suffix, QWidget *parent = nullptr);

    // The captions of Now_data and Limit_data.
    void setInformation(const QString &now, const QString &limit);
    // Empties the buffer and the entry field; the focus goes to the field.
    void clearEntry();
    // Shows the window modeless, in front, with the focus in the entry field.
    void showEntry();

    // The digit buffer (the hidden label's caption) and its numeric value.
    QString buffer() const;
    qint32 bufferValue() const;

    QLineEdit *entryField() const { return m_field; }
    QLabel *nowData() const { return m_now; }
    QLabel *limitData() const { return m_limit; }

    // The keys, as the buttons and the entry field run them.
    void Ten_key_Click(int digit);
    void keyTyped(QChar key);
    void Command1_Click();   // "+/-"
    void Command2_Click();   // "CE"
    void Command3_Click();   // "OK"
    void Command4_Click();   // "Cancel"

    // Puts the buffer into the entry field by displayText().
    void showBuffer();

protected:
    // What the entry field shows for the buffer; nothing leaves the field as
    // it is. The buffer text itself unless overridden.
    virtual std::optional<QString> displayText() const;
    // The values "+/-" accepts: -1999 to 9999 unless overridden.
    virtual Range signRange() const;
    // The values OK accepts, limits included.
    virtual Range entryRange() const = 0;
    // OK with an empty entry field: message 559.
    virtual void emptyEntry();
    // OK with value inside entryRange(): the text of a refusal of the
    // dialog's own (shown as refuseOutOfRange() shows message 229), or
    // nothing when the value may be applied. Nothing unless overridden.
    virtual std::optional<QString> refusal(qint32 value) const;
    // OK with value inside entryRange() and no refusal: store or apply it.
    // The window then hides.
    virtual void accepted(qint32 value) = 0;

    // Message 229, then the entry emptied.
    void refuseOutOfRange();
    // The text in a message box, then the entry emptied.
    void refuse(const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void setBuffer(qint64 value);

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_now = nullptr;
    QLabel *m_limit = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_buffer = nullptr;
};
