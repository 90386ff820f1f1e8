/*
 * Tests a grid of cells with text and background, from resizing to its change listeners. Cells are
 * reached by row and column or through the current cell, which setRow, setCol and a click move.
 * Positions outside the grid are tolerated by reads and writes alike, and listeners are told only
 * when a call altered something.
 */
#include "analysis/grid_model.h"

#include <gtest/gtest.h>
#include <vector>

using analysis::GridChange;
using analysis::GridModel;

TEST(GridModel, AddedRowsAreEmptyAndPlainRemovedRowsAreDropped) {
    // One row, three columns, and the background that cells added later receive.
    GridModel grid(1, 3, 0x80000018);
    grid.setCellText(0, 0, "1");
    grid.setCellBackground(0, 1, 0x8080FF);
    grid.setRows(3);
    EXPECT_EQ(grid.cellText(0, 0), "1");
    EXPECT_EQ(grid.cellBackground(0, 1), 0x8080FFu);
    EXPECT_EQ(grid.cellText(2, 0), "");
    EXPECT_EQ(grid.cellBackground(2, 1), 0x80000018u);

    grid.setCellText(2, 2, "x");
    // Shrinking to two rows drops row 2 with its "x"; growing again must make a fresh row.
    grid.setRows(2);
    grid.setRows(3);
    EXPECT_EQ(grid.cellText(2, 2), "") << "a dropped row must not come back with its contents";
}

TEST(GridModel, ColumnCountKeepsTheCellsThatRemain) {
    GridModel grid(2, 3, 7);
    grid.setCellText(1, 1, "b");
    grid.setCellText(1, 2, "c");
    grid.setCols(2);
    EXPECT_EQ(grid.cellText(1, 1), "b");
    grid.setCols(3);
    EXPECT_EQ(grid.cellText(1, 2), "");
    EXPECT_EQ(grid.cellBackground(1, 2), 7u);
}

TEST(GridModel, CellsOutsideTheGridAreIgnored) {
    // Valid here are row 0 and columns 0 to 2, so the calls miss on both sides, column 3 by just
    // one.
    GridModel grid(1, 3, 0);
    grid.setCellText(5, 0, "x");
    grid.setCellText(0, 3, "x");
    grid.setCellBackground(-1, 0, 1);
    grid.setColWidth(7, 100);
    grid.setRowHeight(-2, 100);
    EXPECT_EQ(grid.cellText(5, 0), "");
    EXPECT_EQ(grid.rows(), 1);
    grid.setRow(4);
    grid.setText("y"); // current cell outside the grid
    EXPECT_EQ(grid.text(), "");
}

TEST(GridModel, CurrentCellOperationsAndClick) {
    GridModel grid(18, 2, 0);
    grid.setRow(17);
    grid.setCol(1);
    grid.setText("36");
    EXPECT_EQ(grid.cellText(17, 1), "36");

    int clicks = 0;
    // The handler reads the current cell, so click must move it to 3, 0 before calling.
    grid.setClickHandler([&] {
        ++clicks;
        EXPECT_EQ(grid.row(), 3);
        EXPECT_EQ(grid.col(), 0);
    });
    grid.click(3, 0);
    grid.click(18, 0); // no such cell: nothing happens
    EXPECT_EQ(clicks, 1);
}

// Of the five calls, three are heard: the repeated "a" and setRows(1) on a one-row grid alter
// nothing, and growing from one row to four is a single Shape change.
TEST(GridModel, ListenersHearOnlyRealChanges) {
    GridModel grid(1, 3, 0);
    std::vector<GridChange::Kind> heard;
    grid.addListener([&](const GridChange& change) { heard.push_back(change.kind); });
    grid.setCellText(0, 0, "a");
    grid.setCellText(0, 0, "a");
    grid.setRows(1);
    grid.setRows(4);
    grid.setHeight(72);
    EXPECT_EQ(heard,
              (std::vector{GridChange::Kind::Cell, GridChange::Kind::Shape, GridChange::Kind::Height}));
}
