/*
 * Builds the controls without captions, then has loadCaptions() write the texts and fill the
 * interval list, so that call comes last and needs those controls in place. attach() copies
 * pointers to the interval list, the tick boxes and the file name label into MainControls, while
 * the page goes on owning them through its widget tree. The three buttons are not handed over:
 * their clicks leave as command1Clicked with the button's index.
 */
#include "loggingpage.h"

#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int BoxRows = 10;   // the channel boxes stand in 8 columns of 10

// In list order, so index 2 of Logging_time shows text 785; moving an entry changes what an index
// stands for.
constexpr int IntervalTexts[LoggingPage::IntervalCount] = { 783, 784, 785, 786, 787, 788, 789, 790 };

} // namespace

LoggingPage::LoggingPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LoggingPage"));
    auto *layout = new QVBoxLayout(this);

    Frame_logging = new QGroupBox;
    Frame_logging->setObjectName(QStringLiteral("Frame_logging"));
    auto *frame = new QVBoxLayout(Frame_logging);

    Label57 = new QLabel;
    Label57->setObjectName(QStringLiteral("Label57"));
    frame->addWidget(Label57);

    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(12);
    boxes->setVerticalSpacing(2);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        log_Check1[ch] = new QCheckBox;
        log_Check1[ch]->setObjectName(Placement::indexed("log_Check1", ch));
        // Fills downwards first: channel 37 stands in row 7 of column 3, both counted from 0.
        boxes->addWidget(log_Check1[ch], ch % BoxRows, ch / BoxRows);
    }
    frame->addLayout(boxes);
    frame->addSpacing(8);

    auto *interval = new QHBoxLayout;
    Label61 = new QLabel;
    Label61->setObjectName(QStringLiteral("Label61_1"));
    Logging_time = new QComboBox;
    Logging_time->setObjectName(QStringLiteral("Logging_time"));
    Logging_time->setMinimumWidth(120);
    Label61->setBuddy(Logging_time);
    interval->addWidget(Label61);
    interval->addWidget(Logging_time);
    interval->addStretch();
    frame->addLayout(interval);

    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1_80"));
    frame->addWidget(Label1);
    auto *file = new QHBoxLayout;
    Savename_text = new QLabel;
    Savename_text->setObjectName(QStringLiteral("Savename_text"));
    Savename_text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Savename_text->setMinimumHeight(24);
    Savename_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    file->addWidget(Savename_text, 1);
    // Made here for its place beside the file name; its object name, width and click come from the
    // loop below, which needs all three buttons to exist.
    Command1[2] = new QPushButton;
    file->addWidget(Command1[2]);
    frame->addLayout(file);

    Check1 = new QCheckBox;
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    frame->addWidget(Check1);
    layout->addWidget(Frame_logging);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1[0] = new QPushButton;
    Command1[1] = new QPushButton;
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch();

    for (int i = 0; i < 3; ++i) {
        Command1[i]->setObjectName(Placement::indexed("Command1", i));
        Command1[i]->setMinimumWidth(100);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { emit command1Clicked(i); });
    }
    loadCaptions();
}

void LoggingPage::loadCaptions()
{
    Frame_logging->setTitle(ResText(550));
    Label57->setText(ResText(551));
    Label61->setText(ResText(552));
    Label1->setText(ResText(553));
    Check1->setText(ResText(554));
    Command1[0]->setText(ResText(330));
    Command1[1]->setText(ResText(331));
    Command1[2]->setText(ResText(334));
    // clear() moves the current index to -1 and the first addItem() moves it to 0, which connected
    // slots would take for a change of choice. The blocker lasts to the end of the method and so
    // covers setCurrentIndex() too: a call made with entry 5 chosen ends at entry 0 without a
    // signal.
    const QSignalBlocker blocker(Logging_time);
    Logging_time->clear();
    for (int id : IntervalTexts)
        Logging_time->addItem(ResText(id));
    Logging_time->setCurrentIndex(0);
}

void LoggingPage::attach(MainControls &c)
{
    c.Logging_time = Logging_time;
    c.Check1 = Check1;
    c.Savename_text = Savename_text;
    for (int ch = 0; ch < ChannelCount; ++ch)
        c.log_Check1[ch] = log_Check1[ch];
}
