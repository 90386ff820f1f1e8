/*
 * Takes a grid through growing, shrinking and cell changes while Qt's model tester, set to abort
 * on the first inconsistency, watches the view's model, and then compares what the view ends up
 * with.
 */
#include "window/grid_widget.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

TEST(GridTableModel, StaysAConsistentQtModelThroughEveryChange) {
    analysis::GridModel grid(1, 3, 0x80000018);
    window::GridWidget view(grid);
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    grid.setRows(5);
    grid.setCellText(4, 0, "5");
    grid.setCellBackground(4, 1, 0x8080FF);
    grid.setColAlignment(0, analysis::ColumnAlignment::CentreTop);
    grid.setCols(2);
    grid.setRows(1);
    grid.setColWidth(0, 500);
    grid.setHeight(90);

    EXPECT_EQ(view.model()->rowCount(), 1);
    EXPECT_EQ(view.model()->columnCount(), 2);
    // 500 twips at 15 to the pixel are 33.3, shown as 33.
    EXPECT_EQ(view.columnWidth(0), 33);
    EXPECT_EQ(view.height(), 90);
    EXPECT_EQ(view.model()->data(view.model()->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignTop);
}
