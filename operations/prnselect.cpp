/*
 * Offers the printers in an editable list and keeps the outcome as a number in m_PrnIndex. The
 * constructor builds the widgets, then Form_Load fills in the texts, the list and the starting
 * name. OK looks the text up in m_printers; Cancel and Escape meet in prnCancel_Click.
 */
#include "prnselect.h"

#include "frame/restext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

prnselect::prnselect(const QString &currentPrinter, const QStringList &printers, QWidget *parent)
    : QDialog(parent)
    , m_printers(printers)
    , m_prnName(new QComboBox)
    , m_Label1(new QLabel)
    , m_prnOK(new QPushButton(QStringLiteral("OK")))
    , m_prnCancel(new QPushButton)
{
    setObjectName(QStringLiteral("prnselect"));
    m_prnName->setObjectName(QStringLiteral("prnName"));
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_prnOK->setObjectName(QStringLiteral("prnOK"));
    m_prnCancel->setObjectName(QStringLiteral("prnCancel"));
    m_prnName->setEditable(true);
    // Keeps a typed name from becoming a list entry, so the list goes on offering just m_printers.
    m_prnName->setInsertPolicy(QComboBox::NoInsert);
    m_prnName->setMinimumContentsLength(32);
    // Enter in the box is OK, once; Escape is Cancel.
    m_prnOK->setDefault(true);

    auto *layout = new QGridLayout(this);
    m_Label1->setBuddy(m_prnName);
    layout->addWidget(m_Label1, 0, 0);
    layout->addWidget(m_prnName, 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_prnOK);
    buttons->addWidget(m_prnCancel);
    layout->addLayout(buttons, 2, 0);

    connect(m_prnOK, &QPushButton::clicked, this, &prnselect::prnOK_Click);
    connect(m_prnCancel, &QPushButton::clicked, this, &prnselect::prnCancel_Click);
    // Must follow setEditable(true): Form_Load uses lineEdit(), which is null on a box that is not
    // editable.
    Form_Load(currentPrinter);
}

void prnselect::Form_Load(const QString &currentPrinter)
{
    setWindowTitle(ResText(27));
    m_Label1->setText(ResText(28));
    m_prnCancel->setText(ResText(29));
    // The box's typing field is named after the label above the box.
    m_prnName->lineEdit()->setAccessibleName(m_Label1->text());
    m_PrnIndex = FindPrinterIndex(m_printers, currentPrinter);
    m_prnName->clear();
    m_prnName->addItems(m_printers);
    // Comes after addItems, which selects the first entry of an empty box and would overwrite this
    // text. A current printer missing from the list is still shown.
    m_prnName->setEditText(currentPrinter);
}

qint16 prnselect::FindPrinterIndex(const QStringList &printers, const QString &deviceName)
{
    for (int i = 0; i < printers.size(); ++i) {
        if (printers.at(i) == deviceName)
            return qint16(i);
    }
    return -1;
}

void prnselect::prnOK_Click()
{
    // With printers "A" and "B", the text "B" gives 1 and "b" gives -1.
    m_PrnIndex = FindPrinterIndex(m_printers, m_prnName->currentText());
    // Hidden, not unloaded: shown again after a name that matches nothing.
    accept();
}

void prnselect::prnCancel_Click()
{
    m_PrnIndex = -2;
    // The base class is named because a plain reject() would call the override below, which leads
    // back here without end.
    QDialog::reject();
}

void prnselect::reject()
{
    prnCancel_Click();
}

void prnselect::closeEvent(QCloseEvent *event)
{
    m_PrnIndex = -2;
    QDialog::closeEvent(event);
}
