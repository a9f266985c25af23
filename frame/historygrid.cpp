/*
 * Keeps the history's texts in one flat vector and offers them to Qt views as a table model. A
 * writer picks the current cell and sets its text, which passes through setCell so that views hear
 * of the change. Row 0 is an ordinary row of the model and also supplies the column headings.
 */
#include "historygrid.h"

HistoryGrid::HistoryGrid(QObject *parent)
    : QAbstractTableModel(parent), m_cells(Rows * Cols)
{
}

void HistoryGrid::setRow(int row)
{
    // Moves to the nearest row instead of refusing: 150 selects row 101.
    m_row = qBound(0, row, Rows - 1);
}

void HistoryGrid::setCol(int col)
{
    m_col = qBound(0, col, Cols - 1);
}

QString HistoryGrid::text() const
{
    return cell(m_row, m_col);
}

void HistoryGrid::setText(const QString &text)
{
    setCell(m_row, m_col, text);
}

QString HistoryGrid::cell(int row, int col) const
{
    if (row < 0 || row >= Rows || col < 0 || col >= Cols)
        return QString();
    // Row 2, column 3 is element 2 * 4 + 3 = 11.
    return m_cells.at(row * Cols + col);
}

void HistoryGrid::setCell(int row, int col, const QString &text)
{
    if (row < 0 || row >= Rows || col < 0 || col >= Cols)
        return;
    QString &c = m_cells[row * Cols + col];
    if (c == text)
        return;
    c = text;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i, { Qt::DisplayRole });
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
}

void HistoryGrid::clear()
{
    // Writes past setCell, so that one signal covers the 101 rows instead of one per cell.
    for (int r = 1; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c)
            m_cells[r * Cols + c].clear();
    }
    emit dataChanged(index(1, 0), index(Rows - 1, Cols - 1), { Qt::DisplayRole });
}

int HistoryGrid::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : Rows;
}

int HistoryGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Cols;
}

QVariant HistoryGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

QVariant HistoryGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Qt's default numbers the rows from 1, so row 0 is labelled 1.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return cell(0, section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}
