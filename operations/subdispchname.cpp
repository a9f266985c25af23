/*
 * Edits the names of all channels in a grid of boxes and stores them on OK. Opening fills the
 * boxes from the stored names, and each change of text passes through ChName_Change, which puts
 * the stored name back when the new text does not fit. OK and Cancel both refresh the displays of
 * names and close, but only OK writes to the store. Since OK reads the boxes after its notice is
 * answered, m_noticeOpen keeps the dialog from closing until then.
 */
#include "subdispchname.h"

#include "display/placement.h"
#include "frame/channelnames.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int Columns = 4;
// 80 channels give 20 rows. The division must leave no remainder: with 81 channels the last would
// fall into a fifth column that has no heading.
constexpr int Rows = ChannelCount / Columns;

SubDisp_Chname *&dialog()
{
    static SubDisp_Chname *d = nullptr;
    return d;
}

} // namespace

SubDisp_Chname *SubDisp_Chname::existing()
{
    return dialog();
}

void SubDisp_Chname::mnuCHname_Click(MainControls &controls, QWidget *parent)
{
    if (!dialog())
        dialog() = new SubDisp_Chname(controls, parent);
    SubDisp_Chname *d = dialog();
    // Each setText that changes a box also runs ChName_Change; the stored names come already cut
    // to fit, so they pass.
    for (int ch = 0; ch < ChannelCount; ++ch)
        d->ChName[ch]->setText(ChannelNames::dialogText(ch));
    Prompt::present(d);
}

SubDisp_Chname::SubDisp_Chname(MainControls &controls, QWidget *parent)
    : QDialog(parent)
    , m_controls(controls)
{
    setObjectName(QStringLiteral("SubDisp_Chname"));
    // Closing deletes the dialog, and the destructor then clears the pointer, so the next menu
    // click builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    Label_channel[0] = new QLabel;
    layout->addWidget(Label_channel[0]);

    // Made without a parent: the grid and the widgets in it come to belong to the dialog when
    // addLayout puts it into the outer layout.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < Columns; ++k) {
        Label_channel[k + 1] = new QLabel;
        // Each group takes three grid columns: number label, box, gap. The heading spans the first
        // two, and the gap before group k is column 3k - 1.
        grid->addWidget(Label_channel[k + 1], 0, 3 * k, 1, 2);
        if (k > 0)
            grid->setColumnMinimumWidth(3 * k - 1, 16);
    }
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // Channels run down, then across, below the headings in row 0: channel 25 gets row 25 % 20
        // + 1 = 6 and column 3 * (25 / 20) = 3.
        const int row = ch % Rows + 1;
        const int column = 3 * (ch / Rows);
        Label1[ch] = new QLabel(QStringLiteral("No.") + QString::number(ch).rightJustified(2, QLatin1Char('0')));
        Label1[ch]->setObjectName(Placement::indexed("Label1", ch));
        ChName[ch] = new QLineEdit;
        ChName[ch]->setObjectName(Placement::indexed("ChName", ch));
        // This limit counts characters, while names are limited in bytes. Twelve two-byte
        // characters would get past it, which is why ChName_Change checks again.
        ChName[ch]->setMaxLength(ChannelNames::MaxBytes);
        ChName[ch]->setMinimumWidth(ChName[ch]->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 8);
        // The box is named after its row's channel label.
        Label1[ch]->setBuddy(ChName[ch]);
        grid->addWidget(Label1[ch], row, column);
        grid->addWidget(ChName[ch], row, column + 1);
        connect(ChName[ch], &QLineEdit::textChanged, this, [this, ch] { ChName_Change(ch); });
    }
    layout->addLayout(grid);
    for (int i = 0; i < 5; ++i)
        Label_channel[i]->setObjectName(Placement::indexed("Label_channel", i));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton;
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton;
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &SubDisp_Chname::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SubDisp_Chname::Command2_Click);

    Form_Load();
}

SubDisp_Chname::~SubDisp_Chname()
{
    if (dialog() == this)
        dialog() = nullptr;
}

void SubDisp_Chname::Form_Load()
{
    setWindowTitle(ResText(248));
    Label_channel[0]->setText(ResText(249));
    for (int k = 1; k <= Columns; ++k)
        Label_channel[k]->setText(ResText(250));
    Command1->setText(QStringLiteral("OK"));
    Command2->setText(ResText(29));
}

void SubDisp_Chname::ChName_Change(int index)
{
    QLineEdit *box = ChName[index];
    // A character the files' code page cannot hold counts as over the
    // limit: it would reach them as "?".
    if (ChannelNames::fits(box->text()))
        return;
    // The stored name is put back as the files hold it, cut to 12 bytes,
    // so this never repeats.
    box->setText(QString());
    // Both setText calls can enter this method again through textChanged, and return at the fits
    // test. The whole edit is lost, not just the last character typed.
    box->setText(ChannelNames::dialogText(index));
}

void SubDisp_Chname::Command1_Click()
{
    {
        // The braces matter: the flag must be down again before close() below, which runs reject
        // and would otherwise be refused.
        const QScopedValueRollback<bool> running(m_noticeOpen, true);
        Prompt::message(this, QMessageBox::Information, ResText(1), ResText(251));
    }
    // Every name is written, changed or not, and before ChName_set, so that the refresh comes
    // after the new names are stored.
    for (int ch = 0; ch < ChannelCount; ++ch)
        SettingsStore::setValue(ChannelNames::key(ch), ChName[ch]->text());
    SettingsStore::sync();
    ChannelNames::ChName_set(m_controls);
    close();
}

void SubDisp_Chname::Command2_Click()
{
    // Tested before the refresh, so a refused Cancel does nothing but beep.
    if (refuseClosing())
        return;
    ChannelNames::ChName_set(m_controls);
    close();
}

bool SubDisp_Chname::refuseClosing()
{
    // OK goes on with the boxes once its notice is answered: the dialog
    // stays until then.
    if (!m_noticeOpen)
        return false;
    Prompt::beep();
    return true;
}

// Leaving out the base call is what keeps the dialog open: QDialog runs reject for Escape and for
// a close event, and ignores the event if the dialog is still visible afterwards.
void SubDisp_Chname::reject()
{
    if (!refuseClosing())
        QDialog::reject();
}
