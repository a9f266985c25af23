#pragma once

// The alarm history viewer: a modeless window on the history grid that
// shows its rows 1 to 100 as they lie in the ring, with Erase (empties the
// entries kept in memory; the history file keeps them) and Exit. The grid is
// one stop of the Tab key (the arrow keys move inside it); Escape closes the
// viewer as Exit does.

#include "plainwindow.h"

#include <QStringList>

class QPushButton;
class QTableView;

class SubDisp_History : public PlainWindow
{
    Q_OBJECT
public:
    // The viewer, created on first use without being shown.
    static SubDisp_History *instance(QWidget *parent = nullptr);
    // The viewer when it exists, else null.
    static SubDisp_History *existing();
    ~SubDisp_History() override;

    // The main window's menu entry Alarm history: fills the grid from
    // HistText and shows the viewer modeless.
    static void numhyst_Click(QWidget *parent = nullptr);

    // 1 Erase, 2 Exit; other indexes do nothing.
    void Command1_Click(int index);

    QTableView *MSFlexGrid1() const { return m_grid; }

    // The headings of a grid layout text: fields separated by "|", each
    // led by its alignment character; the blanks of a heading stay.
    static QStringList layoutHeadings(const QString &layout);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit SubDisp_History(QWidget *parent);
    void Form_Load();
    // Height of the grid showing its heading and this many rows.
    int gridHeight(int rows) const;
    // No cell current, none selected.
    void unmark();

    static constexpr int VisibleRows = 20;   // rows shown when the viewer opens

    QTableView *m_grid = nullptr;
    QPushButton *m_erase = nullptr;
    QPushButton *m_exit = nullptr;
};
