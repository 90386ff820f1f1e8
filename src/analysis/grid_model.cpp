#include "grid_model.h"

#include <algorithm>

namespace analysis {

namespace {
const std::string kNoText;
}

GridModel::GridModel(int rows, int columns, Colour cellColour) : m_cellColour(cellColour) {
    setCols(columns);
    setRows(rows);
}

void GridModel::setRows(int rows) {
    rows = std::max(rows, 0);
    if (rows == m_rows)
        return;
    m_cells.resize(static_cast<std::size_t>(rows * m_cols), Cell{std::string(), m_cellColour});
    m_rowHeights.resize(static_cast<std::size_t>(rows), kUnset);
    m_rows = rows;
    notify(GridChange::Kind::Shape);
}

void GridModel::setCols(int columns) {
    columns = std::max(columns, 0);
    if (columns == m_cols)
        return;
    std::vector<Cell> cells(static_cast<std::size_t>(m_rows * columns), Cell{std::string(), m_cellColour});
    const int kept = std::min(columns, m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < kept; ++c)
            cells[static_cast<std::size_t>(r * columns + c)] = std::move(at(r, c));
    }
    m_cells = std::move(cells);
    m_colWidths.resize(static_cast<std::size_t>(columns), kUnset);
    m_colAlignments.resize(static_cast<std::size_t>(columns), ColumnAlignment::Default);
    m_cols = columns;
    notify(GridChange::Kind::Shape);
}

bool GridModel::contains(int row, int column) const {
    return row >= 0 && row < m_rows && column >= 0 && column < m_cols;
}

const std::string& GridModel::cellText(int row, int column) const {
    return contains(row, column) ? at(row, column).text : kNoText;
}

Colour GridModel::cellBackground(int row, int column) const {
    return contains(row, column) ? at(row, column).background : m_cellColour;
}

void GridModel::setCellText(int row, int column, std::string text) {
    if (!contains(row, column) || at(row, column).text == text)
        return;
    at(row, column).text = std::move(text);
    notify(GridChange::Kind::Cell, row, column);
}

void GridModel::setCellBackground(int row, int column, Colour colour) {
    if (!contains(row, column) || at(row, column).background == colour)
        return;
    at(row, column).background = colour;
    notify(GridChange::Kind::Cell, row, column);
}

int GridModel::colWidth(int column) const {
    return column >= 0 && column < m_cols ? m_colWidths[static_cast<std::size_t>(column)] : kUnset;
}

void GridModel::setColWidth(int column, int twips) {
    if (column < 0 || column >= m_cols)
        return;
    m_colWidths[static_cast<std::size_t>(column)] = twips;
    notify(GridChange::Kind::ColumnWidth, -1, column);
}

int GridModel::rowHeight(int row) const {
    return row >= 0 && row < m_rows ? m_rowHeights[static_cast<std::size_t>(row)] : kUnset;
}

void GridModel::setRowHeight(int row, int twips) {
    if (row < 0 || row >= m_rows)
        return;
    m_rowHeights[static_cast<std::size_t>(row)] = twips;
    notify(GridChange::Kind::RowHeight, row);
}

ColumnAlignment GridModel::colAlignment(int column) const {
    return column >= 0 && column < m_cols ? m_colAlignments[static_cast<std::size_t>(column)]
                                          : ColumnAlignment::Default;
}

void GridModel::setColAlignment(int column, ColumnAlignment alignment) {
    if (column < 0 || column >= m_cols)
        return;
    m_colAlignments[static_cast<std::size_t>(column)] = alignment;
    notify(GridChange::Kind::Alignment, -1, column);
}

void GridModel::setHeight(int windowUnits) {
    m_height = windowUnits;
    notify(GridChange::Kind::Height);
}

void GridModel::click(int row, int column) {
    if (!contains(row, column))
        return;
    m_row = row;
    m_col = column;
    if (m_clickHandler)
        m_clickHandler();
}

void GridModel::notify(GridChange::Kind kind, int row, int column) {
    const GridChange change{kind, row, column};
    for (const auto& listener : m_listeners)
        listener(change);
}

} // namespace analysis
