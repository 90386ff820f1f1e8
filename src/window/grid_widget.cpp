/*
 * Shows a grid model in a table view. Change notices from the grid reach the table model: cell and
 * alignment changes become dataChanged, while shape and size changes end in geometryChanged, on
 * which the view sets its sizes again. Clicks go the other way, from the view straight to the grid
 * model.
 */
#include "grid_widget.h"

#include "colour_mapping.h"
#include "twips.h"

#include <QApplication>
#include <QHeaderView>

namespace window {

namespace {

constexpr int kDefaultRowHeightPx = 18;

Qt::Alignment alignmentFor(analysis::ColumnAlignment alignment) {
    switch (alignment) {
    case analysis::ColumnAlignment::CentreTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case analysis::ColumnAlignment::CentreCentre:
        return Qt::AlignCenter;
    case analysis::ColumnAlignment::Default:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

GridTableModel::GridTableModel(analysis::GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_rows(grid.rows()), m_cols(grid.cols()) {
    // The listener captures this, so the table model has to live as long as the grid reports
    // changes.
    m_grid.addListener([this](const analysis::GridChange& change) { onChange(change); });
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a cell of a table has no child rows, so the answer there is 0.
    return parent.isValid() ? 0 : m_rows;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    // The index is checked against m_rows and m_cols, the shape last announced to the views, not
    // against the grid's current one.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_grid.cellText(index.row(), index.column()));
    case Qt::BackgroundRole:
        return toQColor(m_grid.cellBackground(index.row(), index.column()), QApplication::palette());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentFor(m_grid.colAlignment(index.column())));
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridTableModel::onChange(const analysis::GridChange& change) {
    using Kind = analysis::GridChange::Kind;
    switch (change.kind) {
    case Kind::Cell: {
        const QModelIndex cell = index(change.row, change.column);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::BackgroundRole});
        break;
    }
    case Kind::Shape:
        followShape();
        // The shape comes first, because a header ignores a size for a section it does not know
        // yet.
        emit geometryChanged();
        break;
    case Kind::Alignment:
        // Without rows there is no first or last cell to name, and a negative column names none.
        if (rowCount() > 0 && change.column >= 0)
            emit dataChanged(index(0, change.column), index(rowCount() - 1, change.column),
                             {Qt::TextAlignmentRole});
        break;
    case Kind::ColumnWidth:
    case Kind::RowHeight:
    case Kind::Height:
        emit geometryChanged();
        break;
    }
}

void GridTableModel::followShape() {
    const int rows = m_grid.rows();
    if (m_grid.cols() != m_cols) {
        // A new column count resets the whole model, and the row count is taken over in the same
        // step.
        beginResetModel();
        m_rows = rows;
        m_cols = m_grid.cols();
        endResetModel();
    } else if (rows > m_rows) {
        // Rows come and go at the end, with both bounds inclusive: growing from 3 to 5 inserts
        // rows 3 to 4, shrinking from 5 to 3 removes rows 3 to 4.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

GridWidget::GridWidget(analysis::GridModel& grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_model(grid, this) {
    setModel(&m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The style's own minimum would widen narrow sections, so it is lowered to let small sizes
    // from the grid through.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeightPx);
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);

    connect(&m_model, &GridTableModel::geometryChanged, this, &GridWidget::applyGeometry);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { m_grid.click(index.row(), index.column()); });
    // The signal tells only of later changes; sizes the grid already has are taken over here.
    applyGeometry();
}

void GridWidget::applyGeometry() {
    for (int column = 0; column < m_grid.cols(); ++column) {
        // An unset width leaves the column as wide as it is at that moment.
        const int twips = m_grid.colWidth(column);
        if (twips != analysis::GridModel::kUnset)
            setColumnWidth(column, px(twips));
    }
    // Rows without a height of their own take the default section size.
    for (int row = 0; row < m_grid.rows(); ++row) {
        const int twips = m_grid.rowHeight(row);
        if (twips != analysis::GridModel::kUnset)
            setRowHeight(row, px(twips));
    }
    if (m_grid.height() != analysis::GridModel::kUnset)
        setFixedHeight(m_grid.height());
}

} // namespace window
