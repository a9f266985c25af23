/*
 * Builds the communication dialog by hand, fills in its captions and the stored time-out, and
 * turns the way it is closed into one outcome. The constructor creates the widgets and then runs
 * Form_Load, which loads the time-out but not the port or speed; those come in through setPortText
 * and setRateText. Both OK and a plain close store all three settings, while Shut down stores none
 * and emits shutDown. Each closing path looks at m_outcome first, so only the first one takes
 * effect.
 */
#include "subdispcomm.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Builds an editable box holding items. NoInsert keeps typed text out of the list, so pressing
// Enter in the field cannot shift the positions that the time-out index relies on.
QComboBox *editableCombo(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    return combo;
}

const int PortTextLength = 18;

// The order is part of the stored settings: Time_Count holds the position here plus one, so "300"
// at position 2 is stored as 3. Inserting or moving an entry would give stored indexes another
// meaning, and the limit of 14 in Form_Load has to match the number of entries.
const QStringList TimeOutList = { QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                                  QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("600"),
                                  QStringLiteral("700"), QStringLiteral("800"), QStringLiteral("900"),
                                  QStringLiteral("1000"), QStringLiteral("1500"), QStringLiteral("2000"),
                                  QStringLiteral("3000"), QStringLiteral("4000") };
} // namespace

// Form_Load has to come last because it writes to the labels, boxes and buttons created before it.
// Until a caller sets other texts, the port and speed boxes show their first entries, COM1 and
// 9600.
SubDisp_comm::SubDisp_comm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SubDisp_comm"));
    setModal(true);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QStringList ports;
    for (int i = 1; i <= 8; ++i)
        ports << QStringLiteral("COM%1").arg(i);
    m_comboPort = editableCombo(QStringLiteral("Combo_Port"), ports, this);
    // Wide enough for a device path such as /dev/ttyUSB0, not only COM1.
    m_comboPort->setMinimumContentsLength(PortTextLength);
    m_comboPort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_comboRate = editableCombo(QStringLiteral("Combo_Rate"),
                                { QStringLiteral("9600"), QStringLiteral("19200") }, this);

    m_label4 = new QLabel(this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_combo1 = editableCombo(QStringLiteral("Combo1"), TimeOutList, this);

    // Each box is named after the label above it.
    m_label1->setBuddy(m_comboPort);
    m_label2->setBuddy(m_comboRate);
    m_label4->setBuddy(m_combo1);

    m_command1 = new QPushButton(QStringLiteral("OK"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    m_command3 = new QPushButton(this);
    m_command3->setObjectName(QStringLiteral("Command3"));

    auto *grid = new QGridLayout;
    grid->addWidget(m_label1, 0, 0, 1, 2);
    grid->addWidget(m_comboPort, 1, 0);
    grid->addWidget(m_label2, 2, 0, 1, 2);
    grid->addWidget(m_comboRate, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("bps"), this), 3, 1);
    grid->addWidget(m_label4, 4, 0, 1, 2);
    grid->addWidget(m_combo1, 5, 0);
    grid->addWidget(new QLabel(QStringLiteral("msec"), this), 5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_command1, &QPushButton::clicked, this, &SubDisp_comm::Command1_Click);
    connect(m_command3, &QPushButton::clicked, this, &SubDisp_comm::Command3_Click);

    Form_Load();
}

// The labels get their texts first, since the accessible names of the typing fields are copied
// from them.
void SubDisp_comm::Form_Load()
{
    setWindowTitle(ResText(252));
    m_label1->setText(ResText(253));
    m_label2->setText(ResText(254));
    m_label4->setText(ResText(49));
    // The boxes' typing fields are named after the labels above them.
    m_comboPort->lineEdit()->setAccessibleName(m_label1->text());
    m_comboRate->lineEdit()->setAccessibleName(m_label2->text());
    m_combo1->lineEdit()->setAccessibleName(m_label4->text());

    // An unusable stored index counts as the default.
    bool ok = false;
    const int stored = SettingsStore::value(QStringLiteral("Time_Count"), QStringLiteral("2")).toInt(&ok);
    DataModel &d = shared();
    // The range is tested before the cast, as a larger number would wrap: 65538 would become 2. A
    // number that fits is kept even when the list has no such entry.
    d.TimeOutIdx = (ok && stored >= -32768 && stored <= 32767) ? qint16(stored) : qint16(2);
    // From the stored index, which starts at 1, to the box position, which starts at 0: 11 selects
    // position 10, "1500". An index such as 0 or 15 leaves the box empty.
    m_combo1->setCurrentIndex(d.TimeOutIdx >= 1 && d.TimeOutIdx <= 14 ? d.TimeOutIdx - 1 : -1);

    m_command3->setText(ResText(255));
}

QString SubDisp_comm::portText() const
{
    return m_comboPort->currentText();
}

// Sets the typing field only, so a device path that is not in the list is shown as it is and the
// list stays unchanged.
void SubDisp_comm::setPortText(const QString &text)
{
    m_comboPort->setEditText(text);
}

QString SubDisp_comm::rateText() const
{
    return m_comboRate->currentText();
}

void SubDisp_comm::setRateText(const QString &text)
{
    m_comboRate->setEditText(text);
}

// Searches by the visible text instead of taking the current index, because typing alone does not
// move that index. "200" gives 1 and "250" gives -1.
int SubDisp_comm::timeOutPosition() const
{
    // A typed time-out that is not one of the list's entries chooses nothing.
    return m_combo1->findText(m_combo1->currentText(), Qt::MatchFixedString);
}

void SubDisp_comm::Command1_Click()
{
    if (m_outcome != Outcome::Open)
        return;
    // Set before anything else, so that a second click or a close request finds the dialog already
    // decided.
    m_outcome = Outcome::Ok;
    DataModel &d = shared();
    d.CommDlgOpen = false;
    SettingsStore::setValue(QStringLiteral("Port"), portText());
    SettingsStore::setValue(QStringLiteral("Speed"), rateText());
    // A text outside the list gives -1 and is stored as 0, which the next Form_Load shows as an
    // empty box.
    d.TimeOutIdx = qint16(timeOutPosition() + 1);
    SettingsStore::setValue(QStringLiteral("Time_Count"), QString::number(d.TimeOutIdx));
    accept();
}

void SubDisp_comm::Command3_Click()
{
    if (m_outcome != Outcome::Open)
        return;
    // The message comes while the dialog is still open; the outcome is set only after it returns.
    Prompt::message(this, QMessageBox::NoIcon, ResText(1), ResText(22), QMessageBox::Ok);
    m_outcome = Outcome::ShutDown;
    // Closes through done, not accept, so Command1_Click is not involved and no setting is
    // written. The signal follows once the dialog has closed and outcome() already says ShutDown.
    done(QDialog::Rejected);
    emit shutDown();
}

// While undecided, this ends in accept, so the dialog's result is Accepted even for Escape. After
// a decision it is an ordinary rejection.
void SubDisp_comm::reject()
{
    // The title bar's close button and Escape.
    if (m_outcome == Outcome::Open)
        Command1_Click();
    else
        QDialog::reject();
}
