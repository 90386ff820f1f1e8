/*
 * Puts a grid model on screen in two stages. A change in the grid model reaches onChange, which
 * only notes it in m_changes and reports to the ViewUpdates object; that object later calls
 * tellViews, which turns the notes into Qt signals. The row and column counts given to Qt are
 * copies, moved on only in followShape, so the view never sees a size it was not told about.
 * GridWidget owns the Qt model, takes text, colour and alignment through it, and reads widths and
 * heights straight from the grid model when geometryChanged arrives.
 */
#include "grid_widget.h"

#include "colour_mapping.h"
#include "twips.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace window {

namespace {

// Already in pixels, unlike the grid model's row heights, so it goes to the header without px().
constexpr int kDefaultRowHeightPx = 18;

// Default leaves the switch for the last return, which also catches a value outside the
// enumeration. With no default label, a compiler can warn when a new alignment has no case here.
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

// The counts start as the grid model's own, so the first display needs no insert or reset. The
// listener is added last, when m_view is set, because onChange passes m_view on. Both lambdas hold
// a bare this, so neither may be called once this object is gone.
GridTableModel::GridTableModel(analysis::GridModel& grid, ViewUpdates& updates, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_rows(grid.rows()), m_cols(grid.cols()), m_updates(updates),
      m_view(updates.addView([this] { tellViews(); })) {
    m_grid.addListener([this](const analysis::GridChange& change) { onChange(change); });
}

// A valid parent is a cell, and cells of a table have no children, hence 0. The answer is the
// stored m_rows and not the grid model's count, since Qt allows the count to change only between a
// begin and an end call.
int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

// Follows the same rule as rowCount: the stored count, and 0 below a cell.
int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    // Turns away an invalid index, one of another model, and one outside m_rows by m_cols, before
    // the grid model is asked for the cell.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_grid.cellText(index.row(), index.column()));
    case Qt::BackgroundRole:
        return toQColor(m_grid.cellBackground(index.row(), index.column()), QApplication::palette());
    case Qt::TextAlignmentRole:
        // Alignment belongs to the column, so the row plays no part; this is why onChange marks a
        // full column when an alignment changes. The flags type has to be wrapped with fromValue
        // to travel in a QVariant.
        return QVariant::fromValue(alignmentFor(m_grid.colAlignment(index.column())));
    default:
        return {};
    }
}

// The editable flag is left out, so the cells stay read-only whatever edit triggers a view has.
Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Grows the block to the smallest rectangle that holds both the old cells and the new ones. Cells
// (2,1) and (5,3) give rows 2 to 5 and columns 1 to 3: twelve cells are announced for two changes,
// which costs some repainting but loses nothing.
void GridTableModel::Changes::addCells(int top, int left, int bottom, int right) {
    // An empty block must be replaced, not widened. It starts at row 0 to -1, so widening it by a
    // first cell in row 4 would give rows 0 to 4 instead of row 4 alone.
    if (lastRow < firstRow || lastCol < firstCol) {
        firstRow = top;
        lastRow = bottom;
        firstCol = left;
        lastCol = right;
        return;
    }
    firstRow = std::min(firstRow, top);
    lastRow = std::max(lastRow, bottom);
    firstCol = std::min(firstCol, left);
    lastCol = std::max(lastCol, right);
}

// Sorts a change into one of three notes: a block of cells, the shape, or the geometry. Repeated
// changes merge, so a long command leaves one set of notes for tellViews.
void GridTableModel::onChange(const analysis::GridChange& change) {
    using Kind = analysis::GridChange::Kind;
    switch (change.kind) {
    case Kind::Cell:
        m_changes.addCells(change.row, change.column, change.row, change.column);
        break;
    case Kind::Shape:
        // Only the fact is kept. followShape reads the final size later, so several changes of
        // shape in one go become a single step.
        m_changes.shape = true;
        break;
    case Kind::Alignment:
        // With no rows the block becomes row 0 alone, because 0 to -1 would count as empty.
        // tellViews cuts it back if that row does not exist.
        m_changes.addCells(0, change.column, std::max(m_grid.rows() - 1, 0), change.column);
        break;
    case Kind::ColumnWidth:
    case Kind::RowHeight:
    case Kind::Height:
        m_changes.geometry = true;
        break;
    }
    // Has to come after the note is made, as the views may be brought up to date within this call.
    m_updates.modelChanged(m_view);
}

// The order matters: first the shape, then the cells, then the geometry. Cell signals need indexes
// that are valid in the new shape, and sizes can only be set on rows and columns the view already
// has.
void GridTableModel::tellViews() {
    // Empties the notes before a signal goes out, so a change made by a receiver starts a fresh
    // set and is neither lost nor told twice.
    Changes changes = std::exchange(m_changes, {});
    if (changes.shape) {
        followShape();
        // Rows dropped and added again within the changes come back empty
        // without a change of their cells of their own.
        changes.addCells(0, 0, m_rows - 1, m_cols - 1);
    }
    // Cuts the block to the rows and columns that are left. If row 9 changed and the grid then
    // shrank to 6 rows, the block of rows 0 to 9 ends at 5. In a grid without rows the last row is
    // -1, the test below fails and no cell signal is sent.
    const int lastRow = std::min(changes.lastRow, m_rows - 1);
    const int lastCol = std::min(changes.lastCol, m_cols - 1);
    if (changes.firstRow <= lastRow && changes.firstCol <= lastCol)
        emit dataChanged(index(changes.firstRow, changes.firstCol), index(lastRow, lastCol),
                         {Qt::DisplayRole, Qt::BackgroundRole, Qt::TextAlignmentRole});
    // A change of shape counts as well, because new rows and columns arrive with default sizes and
    // need the grid model's own.
    if (changes.shape || changes.geometry)
        emit geometryChanged();
}

// Brings m_rows and m_cols up to the grid model's size. A different column count resets the whole
// model and takes the row count along; otherwise rows are added or dropped at the end, so those
// that stay keep their place. With the same size nothing is sent.
void GridTableModel::followShape() {
    const int rows = m_grid.rows();
    if (m_grid.cols() != m_cols) {
        beginResetModel();
        m_rows = rows;
        m_cols = m_grid.cols();
        endResetModel();
    } else if (rows > m_rows) {
        // Qt wants the first and last new row, both included: growing from 3 to 5 rows inserts
        // rows 3 to 4.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        // Shrinking from 5 to 3 rows removes rows 3 to 4. As with inserting, the count changes
        // only between the begin and the end call.
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

// The Qt model is a member and also has this widget as parent. Members go before the base class
// does, so it leaves the list of children in time and is not deleted a second time.
GridWidget::GridWidget(analysis::GridModel& grid, ViewUpdates& updates, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_model(grid, updates, this) {
    setModel(&m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The style's own minimum may be larger than a size the grid model asks for, and the header
    // would then hold the row at that minimum. The same goes for the columns below.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeightPx);
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab then leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);

    connect(&m_model, &GridTableModel::geometryChanged, this, &GridWidget::applyGeometry);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { m_grid.click(index.row(), index.column()); });
    // Needed once by hand, since geometryChanged comes only with a later change.
    applyGeometry();
}

// Sets the sizes from the grid model. Its counts match the view's here, because tellViews follows
// the shape before it emits geometryChanged and the constructor starts from equal counts.
void GridWidget::applyGeometry() {
    for (int column = 0; column < m_grid.cols(); ++column) {
        const int twips = m_grid.colWidth(column);
        // An unset width makes no call at all, so the column keeps the width it has.
        if (twips != analysis::GridModel::kUnset)
            setColumnWidth(column, px(twips));
    }
    // Rows without a height of their own take the default section size.
    for (int row = 0; row < m_grid.rows(); ++row) {
        const int twips = m_grid.rowHeight(row);
        if (twips != analysis::GridModel::kUnset)
            setRowHeight(row, px(twips));
    }
    // The height goes in without px(), so it is in pixels, while the widths and heights above are
    // in twips. Fixing it sets both the minimum and the maximum height of the widget.
    if (m_grid.height() != analysis::GridModel::kUnset)
        setFixedHeight(m_grid.height());
}

} // namespace window
