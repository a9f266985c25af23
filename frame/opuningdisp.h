#pragma once

// The splash window that stands on the screen while the link reads every
// controller at start-up. Its only menu entry ends the program.

#include <QMainWindow>

class QLabel;
class QProgressBar;

class OpuningDisp : public QMainWindow
{
    Q_OBJECT
public:
    // The one splash window; the first touch creates it (Form_Load runs).
    static OpuningDisp &instance();
    static bool isLoaded();
    // Unloads the window (the link does it when the start-up read ends).
    static void unload();

    // The picture of the splash and of the version box.
    static QPixmap picture();

    // Advanced by the start-up read, 0 to 6250.
    QProgressBar *ProgressBar1() const { return m_progressBar1; }

    // End menu: asks message 17; Yes closes the port and ends at once.
    void mnuEnd_Click();

protected:
    // Closing the window by its frame asks as the End menu does.
    void closeEvent(QCloseEvent *event) override;

private:
    OpuningDisp();
    ~OpuningDisp() override;
    void Form_Load();

    QLabel *m_label1;
    QLabel *m_label3;
    QProgressBar *m_progressBar1;
    QAction *m_mnuEnd;
};
