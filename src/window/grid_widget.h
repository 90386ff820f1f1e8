#pragma once

#include "analysis/grid_model.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace window {

// A thin Qt model over one of the program's grid models.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(analysis::GridModel& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void geometryChanged();

private:
    void onChange(const analysis::GridChange& change);
    void followShape();

    analysis::GridModel& m_grid;
    // The shape the views know; the grid model tells of a change only after
    // it happened, so rows are inserted or removed from these.
    int m_rows;
    int m_cols;
};

// The grid control of the window: no header rows or columns, no editing. It
// follows its model's cells, column widths, row heights, alignments and
// height, and hands a click on a cell to the model.
class GridWidget : public QTableView {
    Q_OBJECT
public:
    GridWidget(analysis::GridModel& grid, QWidget* parent = nullptr);

    analysis::GridModel& grid() { return m_grid; }

private:
    void applyGeometry();

    analysis::GridModel& m_grid;
    GridTableModel m_model;
};

} // namespace window
