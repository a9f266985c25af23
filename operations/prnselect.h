#pragma once

// The printer selection dialog: an editable list of the system's printers
// (prnName), OK and Cancel. It tells its outcome in PrnIndex:
//   0 or more  the position of the chosen printer in the printer list
//   -1         the name in the box matches no printer (the dialog is shown
//              again, keeping what the operator typed)
//   -2         cancelled or closed

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

class prnselect : public QDialog
{
    Q_OBJECT
public:
    // currentPrinter: the device name of the printer in use; printers: the
    // system's printers in the system's order.
    prnselect(const QString &currentPrinter, const QStringList &printers, QWidget *parent = nullptr);

    qint16 PrnIndex() const { return m_PrnIndex; }

    // Position of the first printer whose name equals deviceName exactly
    // (letter case counted), else -1.
    static qint16 FindPrinterIndex(const QStringList &printers, const QString &deviceName);

    void prnOK_Click();
    void prnCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Form_Load(const QString &currentPrinter);

    QStringList m_printers;
    qint16 m_PrnIndex = -2;
    QComboBox *m_prnName;
    QLabel *m_Label1;
    QPushButton *m_prnOK;
    QPushButton *m_prnCancel;
};
