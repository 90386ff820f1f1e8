#pragma once

#include "colours.h"

#include <functional>
#include <string>
#include <vector>

namespace analysis {

// How a column places its texts.
enum class ColumnAlignment {
    Default,      // the view's own: left, centred vertically
    CentreTop,    // centred across, at the top
    CentreCentre, // centred both ways
};

// What changed in a grid, so that a view can follow it.
struct GridChange {
    enum class Kind { Cell, Shape, ColumnWidth, RowHeight, Alignment, Height };
    Kind kind;
    int row = -1;
    int column = -1;
};

// The model behind one grid of the window: rows of cells, each a text and a
// background colour, plus the geometry a view needs (column widths and row
// heights in twips, alignments, the control's height in window units of 15
// twips). Rows and columns count from 0; there are no fixed rows or columns.
//
// Operations on a cell outside the grid are ignored, never undefined.
class GridModel {
public:
    using Listener = std::function<void(const GridChange&)>;
    static constexpr int kUnset = -1;

    GridModel(int rows, int columns, Colour cellColour);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Rows added at the end are empty and carry the stored cell colour; rows
    // beyond the new count are dropped with their contents. Columns alike.
    void setRows(int rows);
    void setCols(int columns);

    const std::string& cellText(int row, int column) const;
    Colour cellBackground(int row, int column) const;
    void setCellText(int row, int column, std::string text);
    void setCellBackground(int row, int column, Colour colour);

    // The current cell and the operations on it.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int column) { m_col = column; }
    const std::string& text() const { return cellText(m_row, m_col); }
    void setText(std::string text) { setCellText(m_row, m_col, std::move(text)); }
    void setCellBackColor(Colour colour) { setCellBackground(m_row, m_col, colour); }

    // Geometry; kUnset means the view's own default.
    int colWidth(int column) const;
    void setColWidth(int column, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    ColumnAlignment colAlignment(int column) const;
    void setColAlignment(int column, ColumnAlignment alignment);
    int height() const { return m_height; }
    void setHeight(int windowUnits);

    // A click on a cell makes it the current cell and then runs the click
    // handler, as the grid control does.
    void setClickHandler(std::function<void()> handler) { m_clickHandler = std::move(handler); }
    void click(int row, int column);

    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

private:
    struct Cell {
        std::string text;
        Colour background;
    };

    bool contains(int row, int column) const;
    Cell& at(int row, int column) { return m_cells[static_cast<std::size_t>(row * m_cols + column)]; }
    const Cell& at(int row, int column) const {
        return m_cells[static_cast<std::size_t>(row * m_cols + column)];
    }
    void notify(GridChange::Kind kind, int row = -1, int column = -1);

    int m_rows = 0;
    int m_cols = 0;
    Colour m_cellColour;
    std::vector<Cell> m_cells;
    std::vector<int> m_colWidths;
    std::vector<ColumnAlignment> m_colAlignments;
    std::vector<int> m_rowHeights;
    int m_row = 0;
    int m_col = 0;
    int m_height = kUnset;
    std::function<void()> m_clickHandler;
    std::vector<Listener> m_listeners;
};

} // namespace analysis
