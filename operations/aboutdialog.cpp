/*
 * Shows the version box as a single modeless window. numabout_Click creates it on demand and keeps
 * it in a guarded pointer; the box deletes itself when closed, which clears that pointer, so the
 * next click builds a new one.
 */
#include "aboutdialog.h"

#include "frame/opuningdisp.h"
#include "frame/prompt.h"
#include "frame/restext.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// The QPointer becomes null by itself when the box is destroyed, whether by closing or along with
// its parent, so no code has to reset it.
QPointer<SubDisp_About> &box()
{
    static QPointer<SubDisp_About> b;
    return b;
}
} // namespace

QString SubDisp_About::versionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

// While a box exists it is presented again, and parent is then ignored.
void SubDisp_About::numabout_Click(QWidget *parent)
{
    Prompt::beep();
    if (!box())
        box() = new SubDisp_About(parent);
    Prompt::present(box());
}

SubDisp_About *SubDisp_About::current()
{
    return box();
}

SubDisp_About::SubDisp_About(QWidget *parent)
    : QDialog(parent), m_label1(new QLabel(this)), m_label4(new QLabel(this))
{
    setObjectName(QStringLiteral("SubDisp_About"));
    // Deletes the box on closing, so it must be created with new, never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    // Fits the picture into 48 by 48 pixels without distortion: one of 96 by 48 becomes 48 by 24.
    icon->setPixmap(OpuningDisp::picture().scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_label1->setObjectName(QStringLiteral("Label1"));
    auto *label3 = new QLabel(QStringLiteral("Version"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    m_label4->setObjectName(QStringLiteral("Label4"));
    auto *label6 = new QLabel(QStringLiteral("QPL-TKV07R"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    auto *command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &SubDisp_About::Command1_Click);

    auto *layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(m_label1, 0, 1, 1, 2);
    layout->addWidget(label3, 1, 1);
    layout->addWidget(m_label4, 1, 2);
    layout->addWidget(label6, 2, 1, 1, 2);
    layout->addWidget(command1, 3, 2, Qt::AlignRight);
    layout->setColumnStretch(2, 1);

    Form_Load();
}

void SubDisp_About::Form_Load()
{
    setWindowTitle(ResText(256));
    m_label1->setText(ResText(1));
    m_label4->setText(versionText(VersionMajor, VersionMinor, VersionRevision));
}

// close() only schedules the deletion, so the object is still valid when this slot returns.
void SubDisp_About::Command1_Click()
{
    Prompt::beep();
    close();
}
