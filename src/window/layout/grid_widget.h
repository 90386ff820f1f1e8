#pragma once

#include "analysis/grid_model.h"
#include "view_updates.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace window {

// A thin Qt model over one of the program's grid models. It gathers the grid
// model's changes and tells the views of them when `updates` brings it up to
// date: at once, or once at the end of a command.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(analysis::GridModel& grid, ViewUpdates& updates, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void geometryChanged();

private:
    // What changed since the views were last told.
    struct Changes {
        bool shape = false;
        bool geometry = false;
        // The cells that changed, as a block; empty while last < first.
        int firstRow = 0;
        int lastRow = -1;
        int firstCol = 0;
        int lastCol = -1;

        void addCells(int top, int left, int bottom, int right);
    };

    void onChange(const analysis::GridChange& change);
    void tellViews();
    void followShape();

    analysis::GridModel& m_grid;
    // The shape the views know; the grid model tells of a change only after
    // it happened, so rows are inserted or removed from these.
    int m_rows;
    int m_cols;
    Changes m_changes;
    ViewUpdates& m_updates;
    ViewUpdates::View m_view;
};

// The grid control of the window: no header rows or columns, no editing. It
// follows its model's cells, column widths, row heights, alignments and
// height, through `updates`, and hands a click on a cell to the model.
class GridWidget : public QTableView {
    Q_OBJECT
public:
    GridWidget(analysis::GridModel& grid, ViewUpdates& updates, QWidget* parent = nullptr);

    analysis::GridModel& grid() { return m_grid; }

private:
    void applyGeometry();

    analysis::GridModel& m_grid;
    GridTableModel m_model;
};

} // namespace window
