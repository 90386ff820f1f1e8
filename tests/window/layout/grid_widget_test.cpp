#include "window/layout/grid_widget.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <optional>

TEST(GridTableModel, StaysAConsistentQtModelThroughEveryChange) {
    // Outside a command the view follows each change; within one it is told
    // of all of them when the command ends.
    for (const bool inCommand : {false, true}) {
        SCOPED_TRACE(inCommand ? "within a command" : "change by change");
        analysis::GridModel grid(1, 3, 0x80000018);
        window::ViewUpdates updates;
        window::GridWidget view(grid, updates);
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        std::optional<window::ViewUpdates::CommandScope> command;
        if (inCommand)
            command.emplace(updates);

        grid.setRows(5);
        grid.setCellText(4, 0, "5");
        grid.setCellBackground(4, 1, 0x8080FF);
        grid.setColAlignment(0, analysis::ColumnAlignment::CentreTop);
        grid.setCols(2);
        grid.setRows(1);
        grid.setColWidth(0, 500);
        grid.setHeight(90);
        command.reset();

        EXPECT_EQ(view.model()->rowCount(), 1);
        EXPECT_EQ(view.model()->columnCount(), 2);
        EXPECT_EQ(view.columnWidth(0), 33);
        EXPECT_EQ(view.height(), 90);
        EXPECT_EQ(view.model()->data(view.model()->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  Qt::AlignHCenter | Qt::AlignTop);
    }
}

TEST(GridTableModel, RowsDroppedAndAddedAgainWithinACommandAreRepainted) {
    // The view keeps its row count, but the rows come back empty: their
    // cells must be repainted even though no cell of theirs changed.
    analysis::GridModel grid(3, 2, 0x80000018);
    window::ViewUpdates updates;
    window::GridWidget view(grid, updates);
    grid.setCellText(2, 1, "36");
    QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);
    {
        const window::ViewUpdates::CommandScope command(updates);
        grid.setRows(1);
        grid.setRows(3);
        EXPECT_EQ(changed.count(), 0) << "nothing is told while the command runs";
    }

    ASSERT_EQ(changed.count(), 1);
    const auto topLeft = changed[0][0].value<QModelIndex>();
    const auto bottomRight = changed[0][1].value<QModelIndex>();
    EXPECT_LE(topLeft.row(), 2);
    EXPECT_GE(bottomRight.row(), 2);
    EXPECT_GE(bottomRight.column(), 1);
    EXPECT_EQ(view.model()->data(view.model()->index(2, 1)).toString(), "");
}
