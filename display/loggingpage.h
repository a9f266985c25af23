#pragma once

// The logging page (page 4 of the main window's page tabs): the buttons
// Start, Stop and Browse (Command1(0..2)) and the frame Frame_logging with
// every logging option: the 80 channel boxes log_Check1, the interval list
// Logging_time, the continue-saving box Check1, the file name
// Savename_text and Browse. The page only shows the controls; the logging
// itself connects to command1Clicked and to Check1.

#include "frame/datamodel.h"

#include <QWidget>

struct MainControls;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class LoggingPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IntervalCount = 8;

    explicit LoggingPage(QWidget *parent = nullptr);

    // Captions and the interval list from the message table; the first
    // interval is selected.
    void loadCaptions();

    // Hands the interval list, Check1, Savename_text and the 80 channel
    // boxes to the options restore and store and to the channel names.
    void attach(MainControls &controls);

    QPushButton *Command1[3] = {};   // Start, Stop, Browse
    QGroupBox *Frame_logging = nullptr;
    QCheckBox *log_Check1[ChannelCount] = {};
    QComboBox *Logging_time = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Savename_text = nullptr;

signals:
    // Command1(index) was pressed: 0 Start, 1 Stop, 2 Browse.
    void command1Clicked(int index);

private:
    QLabel *Label57 = nullptr;
    QLabel *Label61 = nullptr;
    QLabel *Label1 = nullptr;
};
