/*
 * Drives the alarm history window as an operator would, through its opening command, its buttons
 * and the keyboard, and compares what its grid shows with the shared data and the history file.
 * Entries go in through AlarmHistory, whose grid model the window displays, so a case can write
 * before, during or after the window's life. Shared data, history state and file start fresh for
 * each case, and a window left open is deleted after it. Closing goes through deferred deletion,
 * so the cases that check it deliver those events themselves.
 */
#include "frame/alarmhistory.h"
#include "frame/datamodel.h"
#include "frame/historygrid.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "operations/historyviewer.h"
#include "support/quotedmessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

class TestHistoryViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutHeadings();
    void opensWithTextsAndRows();
    void showsTheRingAndLiveEntries();
    void opensWithNoCellMarked();
    void eraseKeepsTheFile();
    void exitUnloads();
    void keyboardWalk();

private:
    // Opens the viewer by its own command. The result is not the caller's to delete: cleanup()
    // removes whatever window still exists.
    static SubDisp_History *open();
    // Needs an open viewer, since existing() is used unchecked. Rows are model rows, so the first
    // entry is row 1, below the hidden row 0.
    static QString shown(int row, int col);
    // Counts CR LF pairs, so a last line without its ending is not counted; a file that cannot be
    // opened gives 0.
    int fileLineCount() const;

    // Lives as long as the test object, so the settings file and the history file are in one
    // folder that goes away with it.
    QTemporaryDir m_dir;
};

void TestHistoryViewer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setResTextLanguage(ResLanguage::English);
    SettingsStore::setFileName(m_dir.path() + QStringLiteral("/settings.ini"));
    // Stays in force for all cases. A message is logged and answered with OK, so an unexpected one
    // shows in the test's output without holding up the run.
    Prompt::answerMessages([](const Prompt::Message &m) {
        qWarning("unexpected message: %s", qPrintable(m.text));
        return QMessageBox::Ok;
    });
}

void TestHistoryViewer::init()
{
    resetShared();
    AlarmHistory::reset();
    // Set after resetShared(), so that the reset cannot replace the path. The file is then removed
    // because the line counts in eraseKeepsTheFile() start from nothing.
    shared().HistFile = m_dir.path() + QStringLiteral("/His_test.txt");
    QFile::remove(shared().HistFile);
}

void TestHistoryViewer::cleanup()
{
    // Deleting null is harmless, so cases that closed the viewer or never opened it need no check.
    delete SubDisp_History::existing();
}

SubDisp_History *TestHistoryViewer::open()
{
    SubDisp_History::numhyst_Click(nullptr);
    return SubDisp_History::existing();
}

// The text the viewer shows in a grid cell.
QString TestHistoryViewer::shown(int row, int col)
{
    QTableView *view = SubDisp_History::existing()->MSFlexGrid1();
    return view->model()->index(row, col).data().toString();
}

int TestHistoryViewer::fileLineCount() const
{
    QFile file(shared().HistFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().count("\r\n");
}

void TestHistoryViewer::layoutHeadings()
{
    // Each column is introduced by "<" and separated by "|". Both marks must go, but the trailing
    // blanks must stay, as the column widths depend on them.
    const QString layout = QStringLiteral("<Date         |<Time           |")
            + QStringLiteral("<Channel          |<Contents") + QString(88, QLatin1Char(' '));
    QCOMPARE(SubDisp_History::layoutHeadings(layout),
             (QStringList{ QStringLiteral("Date         "), QStringLiteral("Time           "),
                           QStringLiteral("Channel          "),
                           QStringLiteral("Contents") + QString(88, QLatin1Char(' ')) }));
}

void TestHistoryViewer::opensWithTextsAndRows()
{
    SubDisp_History *w = open();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->objectName(), QStringLiteral("SubDisp_History"));
    QCOMPARE(w->windowTitle(), quotedEnglish(520));
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("Command1_1"))->text(),
             quotedEnglish(779));
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("Command1_2"))->text(),
             quotedEnglish(767));

    QTableView *view = w->MSFlexGrid1();
    QCOMPARE(view->objectName(), QStringLiteral("MSFlexGrid1"));
    // The view must show the very model AlarmHistory writes to, not a copy; live entries depend on
    // it.
    QCOMPARE(view->model(), static_cast<QAbstractItemModel *>(AlarmHistory::grid()));
    QCOMPARE(view->model()->rowCount(), 102);
    QCOMPARE(view->model()->columnCount(), 4);
    // Of the 102 model rows, 0 and 101 are hidden, which leaves rows 1 to 100 for entries.
    QVERIFY(view->isRowHidden(0));
    QVERIFY(view->isRowHidden(101));
    for (int r = 1; r <= 100; ++r)
        QVERIFY(!view->isRowHidden(r));

    const QStringList headings = { QStringLiteral("Date         "), QStringLiteral("Time           "),
                                   QStringLiteral("Channel          "),
                                   QStringLiteral("Contents") + QString(88, QLatin1Char(' ')) };
    const QFontMetrics metrics(view->horizontalHeader()->font());
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(), headings.value(c));
        QVERIFY(view->columnWidth(c) >= metrics.horizontalAdvance(headings.value(c)));
    }
    // The date and time columns hold their texts unclipped.
    const QFontMetrics cellMetrics(view->font());
    QVERIFY(view->columnWidth(0) > cellMetrics.horizontalAdvance(AlarmHistory::dateText(QDate(2000, 12, 28))));
    QVERIFY(view->columnWidth(1) > cellMetrics.horizontalAdvance(AlarmHistory::timeText(QTime(10, 58, 58))));
    // The trailing blanks make the Contents column the widest.
    for (int c = 0; c < 3; ++c)
        QVERIFY(view->columnWidth(3) > view->columnWidth(c));
    // It opens tall enough to show the first 20 rows.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The lower edge of row 20 must lie within the viewport. The geometry is read only after the
    // window is exposed, when its layout is in place.
    QVERIFY2(view->rowViewportPosition(20) + view->rowHeight(20) <= view->viewport()->height(),
             qPrintable(QString::number(view->viewport()->height())));
}

void TestHistoryViewer::showsTheRingAndLiveEntries()
{
    // Channels count from 0 but are shown from 1: entries for 0, 1 and 2 fill rows 1 to 3 as Ch01
    // to Ch03.
    for (int ch = 0; ch < 3; ++ch)
        AlarmHistory::History_Write(QStringLiteral("Alarm2"), ch, true);
    // The opening fills the grid from the ring copy.
    shared().HistText[3][50] = QStringLiteral("kept in memory");
    open();
    QCOMPARE(shown(1, 2), QStringLiteral("Ch01"));
    QCOMPARE(shown(3, 2), QStringLiteral("Ch03"));
    QCOMPARE(shown(3, 3), quotedEnglish(402));
    for (int c = 0; c < 4; ++c)
        QVERIFY(shown(4, c).isEmpty());
    QCOMPARE(shown(50, 3), QStringLiteral("kept in memory"));

    // A new entry shows at once while the viewer is open.
    QSignalSpy changed(SubDisp_History::existing()->MSFlexGrid1()->model(), &QAbstractItemModel::dataChanged);
    AlarmHistory::History_Write(QStringLiteral("CHKSUM"), 9, false);
    // The spy was attached after the opening had filled the grid, so a recorded change comes from
    // this write. The entry takes row 4, the next after the three above.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(shown(4, 2), QStringLiteral("Ch10"));
    QCOMPARE(shown(4, 3), quotedEnglish(413));
}

// Shown and given the focus, the grid has no current cell (no focus frame)
// and no selection.
void TestHistoryViewer::opensWithNoCellMarked()
{
    for (int ch = 0; ch < 3; ++ch)
        AlarmHistory::History_Write(QStringLiteral("UPS"), ch, true);
    SubDisp_History *w = open();
    // Keyboard focus comes only with an active window, so activation is awaited before the focus
    // is checked.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableView *grid = w->MSFlexGrid1();
    QTRY_VERIFY(grid->hasFocus());
    QVERIFY(!grid->currentIndex().isValid());
    QVERIFY(!grid->selectionModel()->hasSelection());
}

void TestHistoryViewer::eraseKeepsTheFile()
{
    for (int ch = 0; ch < 3; ++ch)
        AlarmHistory::History_Write(QStringLiteral("UPS"), ch, true);
    SubDisp_History *w = open();
    // Row 101 lies outside the entry rows. The marker is set after the opening has filled the
    // grid, and shows later that Erase stops at row 100.
    AlarmHistory::grid()->setCell(101, 1, QStringLiteral("row 101"));

    w->Command1_Click(3);   // no such button: nothing happens
    QCOMPARE(shown(1, 2), QStringLiteral("Ch01"));

    // A selected row gives Erase a selection and a current cell to clear; without it the two
    // checks after the click would prove nothing.
    w->MSFlexGrid1()->selectRow(2);
    w->findChild<QPushButton *>(QStringLiteral("Command1_1"))->click();
    QVERIFY(!w->MSFlexGrid1()->selectionModel()->hasSelection());
    QVERIFY(!w->MSFlexGrid1()->currentIndex().isValid());
    const DataModel &d = shared();
    // The next entry goes to row 1 again. HistText is indexed by column first, then row, and must
    // be emptied along with the grid, or the next opening would bring the old texts back.
    QCOMPARE(d.HistRow, qint16(1));
    for (int r = 1; r <= 100; ++r) {
        for (int c = 0; c < 4; ++c) {
            QVERIFY(shown(r, c).isEmpty());
            QVERIFY(d.HistText[c][r].isEmpty());
        }
    }
    QCOMPARE(shown(101, 1), QStringLiteral("row 101"));
    // The three entries written before the erase are still in the file; the write below makes it
    // four.
    QCOMPARE(fileLineCount(), 3);

    AlarmHistory::History_Write(QStringLiteral("DOWNS"), 7, true);
    QCOMPARE(shown(1, 2), QStringLiteral("Ch08"));
    QCOMPARE(shown(1, 3), quotedEnglish(410));
    QVERIFY(shown(2, 2).isEmpty());
    QCOMPARE(fileLineCount(), 4);
}

void TestHistoryViewer::exitUnloads()
{
    SubDisp_History *w = open();
    QPointer<SubDisp_History> first(w);
    w->findChild<QPushButton *>(QStringLiteral("Command1_2"))->click();
    // existing() is already null here although the object itself is still waiting for its deferred
    // deletion. The QPointer turns null once that has run.
    QVERIFY(!SubDisp_History::existing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    // Entries go on while the viewer is closed; the next opening shows them.
    AlarmHistory::History_Write(QStringLiteral("NAK"), 1, false);
    SubDisp_History *again = open();
    QVERIFY(again && again->isVisible());
    QCOMPARE(shown(1, 2), QStringLiteral("Ch02"));
    QCOMPARE(shown(1, 3), quotedEnglish(412));
}

// The grid is one stop of the Tab key: the arrow keys move inside it, Tab
// goes on to Erase and Exit and back; Escape in the grid closes the viewer
// as Exit does.
void TestHistoryViewer::keyboardWalk()
{
    for (int ch = 0; ch < 3; ++ch)
        AlarmHistory::History_Write(QStringLiteral("UPS"), ch, true);
    SubDisp_History *w = open();
    QPointer<SubDisp_History> viewer(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTableView *grid = w->MSFlexGrid1();
    QTRY_VERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(grid->hasFocus());
    // The grid starts with no current cell, and row 0 is hidden: the first Down goes to row 1, the
    // second to row 2.
    QCOMPARE(grid->currentIndex().row(), 2);

    const QString walk[] = { QStringLiteral("Command1_1"), QStringLiteral("Command1_2"),
                             QStringLiteral("MSFlexGrid1") };
    for (const QString &next : walk) {
        // The key goes to whichever widget has the focus, so each step starts where the last one
        // ended. The third Tab returns to the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1_2"));

    // The focus is on Command1_2 by now, but the key is sent to the grid itself.
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(!SubDisp_History::existing());
    // w may still be used here because deletion is deferred; after the posted events have run,
    // only the QPointer may be asked.
    QVERIFY(!w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(viewer.isNull());
}

QTEST_MAIN(TestHistoryViewer)
#include "tst_historyviewer.moc"
