#pragma once

// The version box: product name, version and product code.

#include <QDialog>

class QLabel;

class SubDisp_About : public QDialog
{
    Q_OBJECT
public:
    // The program's version.
    static constexpr int VersionMajor = 0;
    static constexpr int VersionMinor = 1;
    static constexpr int VersionRevision = 0;

    // "major.minor.revision", each in decimal without leading zeros.
    static QString versionText(int major, int minor, int revision);

    // numabout_Click: beeps and shows the box modeless (created when first
    // shown, unloaded by OK or by closing it).
    static void numabout_Click(QWidget *parent);
    // The box while it is shown, else null.
    static SubDisp_About *current();

    explicit SubDisp_About(QWidget *parent = nullptr);

private:
    void Form_Load();
    void Command1_Click();

    QLabel *m_label1;
    QLabel *m_label4;
};
