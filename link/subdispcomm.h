#pragma once

// The modal communication-settings dialog: port, line speed and reply
// time-out, OK and Shut down. It is loaded (Form_Load runs) when it is first
// touched and unloaded by the link after it was closed. Closing it from its
// title bar (or with Escape) counts as OK, so the link never ends up retrying
// without a way to correct the settings.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class SubDisp_comm : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { Open, Ok, ShutDown };

    explicit SubDisp_comm(QWidget *parent = nullptr);

    // Combo_Port and Combo_Rate as texts (any text may be typed).
    QString portText() const;
    void setPortText(const QString &text);
    QString rateText() const;
    void setRateText(const QString &text);
    // The lists themselves (the options restore sets the first two).
    QComboBox *Combo_Port() const { return m_comboPort; }
    QComboBox *Combo_Rate() const { return m_comboRate; }
    QComboBox *Combo1() const { return m_combo1; }

    // List position of Combo1, -1 when nothing is chosen.
    int timeOutPosition() const;

    Outcome outcome() const { return m_outcome; }

    // OK: stores the port, the speed and the time-out index, then closes.
    void Command1_Click();
    // Shut down: tells the operator, closes, then shutDown() ends the program.
    void Command3_Click();

    void reject() override;

signals:
    void shutDown();

private:
    void Form_Load();

    QLabel *m_label1;
    QComboBox *m_comboPort;
    QLabel *m_label2;
    QComboBox *m_comboRate;
    QLabel *m_label4;
    QComboBox *m_combo1;
    QPushButton *m_command1;
    QPushButton *m_command3;
    Outcome m_outcome = Outcome::Open;
};
