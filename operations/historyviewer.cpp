/*
 * Shows the alarm grid model in a single window that is created on demand and destroyed on
 * closing. Opening copies HistText into the model, whose row 0 carries the headings, and then
 * presents the window. Erase blanks the model and HistText together, because the next opening
 * would otherwise copy the old entries back. A static pointer names the live window; the close
 * handler and the destructor both reset it.
 */
#include "historyviewer.h"

#include "frame/alarmhistory.h"
#include "frame/datamodel.h"
#include "frame/historygrid.h"
#include "frame/prompt.h"
#include "frame/restext.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

SubDisp_History *&viewer()
{
    static SubDisp_History *v = nullptr;
    return v;
}

} // namespace

// The parent counts only when the call creates the window; a later call gets the existing one with
// the parent it already has.
SubDisp_History *SubDisp_History::instance(QWidget *parent)
{
    if (!viewer())
        viewer() = new SubDisp_History(parent);
    return viewer();
}

SubDisp_History *SubDisp_History::existing()
{
    return viewer();
}

void SubDisp_History::numhyst_Click(QWidget *parent)
{
    SubDisp_History *w = instance(parent);
    const DataModel &d = shared();
    HistoryGrid *g = AlarmHistory::grid();
    for (int r = 1; r <= HistRows; ++r) {
        // HistText is indexed by column first, while setCell() takes the row first.
        for (int c = 0; c < HistoryGrid::Cols; ++c)
            g->setCell(r, c, d.HistText[c][r]);
    }
    Prompt::present(w);
}

SubDisp_History::SubDisp_History(QWidget *parent)
    : PlainWindow(parent)
{
    setObjectName(QStringLiteral("SubDisp_History"));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setModel(AlarmHistory::grid());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setWordWrap(false);
    m_grid->setTabKeyNavigation(false);
    // Row 0 is the heading row, shown as the header; row 101 only ever
    // holds the blank that follows entry 100.
    m_grid->setRowHidden(0, true);
    m_grid->setRowHidden(HistoryGrid::Rows - 1, true);
    unmark();

    m_erase = new QPushButton(this);
    m_erase->setObjectName(QStringLiteral("Command1_1"));
    m_exit = new QPushButton(this);
    m_exit->setObjectName(QStringLiteral("Command1_2"));
    connect(m_erase, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(m_exit, &QPushButton::clicked, this, [this] { Command1_Click(2); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_erase);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    Form_Load();
}

SubDisp_History::~SubDisp_History()
{
    // The test matters because a closed window is deleted late: if a new viewer was opened
    // meanwhile, the pointer names that one and must stay.
    if (viewer() == this)
        viewer() = nullptr;
}

void SubDisp_History::Form_Load()
{
    setWindowTitle(ResText(520));

    // The 88 blanks lengthen the last field. Column widths are measured from the headings below,
    // so the blanks are what makes room for long text in that column.
    const QStringList headings = layoutHeadings(ResText(521) + ResText(522) + QString(88, QLatin1Char(' ')));
    HistoryGrid *g = AlarmHistory::grid();
    QHeaderView *header = m_grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const QFontMetrics cellMetrics(m_grid->font());
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A cell's text margins and its grid line.
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 1;
    // The date and the time have fixed forms; their columns never clip them.
    const QString widest[HistoryGrid::Cols] = {
        AlarmHistory::dateText(QDate(2000, 12, 28)) + QLatin1Char(' '),
        AlarmHistory::timeText(QTime(10, 58, 58)) + QLatin1Char(' '), QString(), QString()
    };
    int width = 0;
    for (int c = 0; c < HistoryGrid::Cols; ++c) {
        // value() gives an empty string when the layout text has fewer fields than the grid has
        // columns, so a short text cannot index past the list.
        const QString heading = headings.value(c);
        g->setCell(0, c, heading);
        // Each column as wide as its heading with its blanks.
        const int w = qMax(metrics.horizontalAdvance(heading) + margin,
                           cellMetrics.horizontalAdvance(widest[c]) + cellMargin);
        m_grid->setColumnWidth(c, w);
        width += w;
    }
    m_grid->verticalHeader()->setMinimumSectionSize(cellMetrics.height() + 2);
    m_grid->verticalHeader()->setDefaultSectionSize(cellMetrics.height() + 6);

    m_erase->setText(ResText(779));
    m_exit->setText(ResText(767));

    const QMargins margins = layout()->contentsMargins();
    // The width is the sum of the columns plus frame, scroll bar and margins. For the height, the
    // grid's own hint is taken out of the window's hint, which leaves buttons, spacing and
    // margins, and the height for 20 rows is put in its place.
    resize(width + 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width()
                   + margins.left() + margins.right(),
           sizeHint().height() - m_grid->sizeHint().height() + gridHeight(VisibleRows));
}

int SubDisp_History::gridHeight(int rows) const
{
    return m_grid->horizontalHeader()->sizeHint().height()
            + rows * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth()
            + m_grid->horizontalScrollBar()->sizeHint().height();
}

void SubDisp_History::Command1_Click(int index)
{
    if (index == 1) {
        DataModel &d = shared();
        HistoryGrid *g = AlarmHistory::grid();
        // Back to the first entry row; row 0 belongs to the headings and is not erased.
        d.HistRow = 1;
        for (int r = 1; r <= HistRows; ++r) {
            for (int c = 0; c < HistoryGrid::Cols; ++c) {
                g->setCell(r, c, QString());
                d.HistText[c][r].clear();
            }
        }
        unmark();
    } else if (index == 2) {
        close();
    }
}

void SubDisp_History::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the viewer; with Shift or another modifier the key goes on to the
    // base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1_Click(2);
        event->accept();
        return;
    }
    PlainWindow::keyPressEvent(event);
}

void SubDisp_History::unmark()
{
    // An explicit "no current cell" also keeps the grid from taking its first
    // cell as current (with a focus frame) when it gets the focus.
    m_grid->setCurrentIndex(QModelIndex());
    m_grid->clearSelection();
}

void SubDisp_History::closeEvent(QCloseEvent *event)
{
    // Closing unloads the viewer; the next opening builds it afresh.
    if (viewer() == this)
        viewer() = nullptr;
    // Deletion waits for the event loop because close() can be running inside a click or key
    // handler of this very window, which must return before the object goes.
    deleteLater();
    event->accept();
}

QStringList SubDisp_History::layoutHeadings(const QString &layout)
{
    QStringList headings = layout.split(QLatin1Char('|'));
    for (QString &h : headings) {
        // Only one leading character is dropped, so "<Date |^Time" gives "Date " and "Time". An
        // empty field is left alone, since at(0) needs at least one character.
        if (!h.isEmpty() && QStringLiteral("<^>").contains(h.at(0)))
            h.remove(0, 1);
    }
    return headings;
}
