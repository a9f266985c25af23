#pragma once

// The history grid: a header row 0 and rows 1 to 101 of four columns
// (date, time, channel name, event text). The alarm history writes it
// whether or not its viewer is open; an open viewer shows every change at
// once. Cells are reached either directly or, as the history writer does,
// by choosing the current cell (Row, Col) and then reading or writing Text.

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class HistoryGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int Rows = 102;   // header row 0, rows 1 to 101
    static constexpr int Cols = 4;

    explicit HistoryGrid(QObject *parent = nullptr);

    // The current cell.
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    QString text() const;
    void setText(const QString &text);

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);

    // Blanks rows 1 to 101; the header row stays.
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The column headings are the texts of row 0.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<QString> m_cells;   // Rows x Cols, row by row
    int m_row = 0;
    int m_col = 0;
};
