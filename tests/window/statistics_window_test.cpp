/*
 * These tests drive the statistics window through the main window and check what its views show
 * rather than its inner data. The helpers read the text of table rows, count the points of the
 * chart's curves and read saved files back, so the tests compare plain strings, counts and bytes.
 * Several tests start from the same five spins, whose figures can be worked out by hand. From
 * there spins are added or taken back on the main window, and the open statistics window must
 * follow without being told.
 */
#include "analysis/statistics_tables.h"
#include "files/csv_table.h"
#include "window/statistics_window.h"
#include "window/surplus_chart.h"
#include "window_doubles.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::menuEntry;
using testing_support::WindowFixture;

namespace {

// The texts of a table view's row, as the view shows them (after sorting).
QStringList rowTexts(const QTableView* view, int row) {
    // The texts are read through the view's own model, so row 0 is the row on top after any
    // sorting, and column positions match the table's layout.
    QStringList texts;
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The row of the number table that shows `number`.
QStringList numberRow(const QTableView* view, int number) {
    // The row is searched by its first column because sorting moves rows about. A missing number
    // records a failure and returns an empty list, so the caller's comparison fails too but the
    // test runs on.
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == QString::number(number))
            return rowTexts(view, row);
    }
    ADD_FAILURE() << "no row of number " << number;
    return {};
}

int chartPoints(const window::StatisticsWindow* statistics, const analysis::Statistics& figures) {
    const window::SurplusChartGeometry geometry =
        window::surplusChartGeometry(figures, statistics->chart()->size());
    // The sum runs over the curves, so with one point per spin on three curves, five spins give
    // 15.
    int points = 0;
    for (const QPolygonF& curve : geometry.curves)
        points += static_cast<int>(curve.size());
    return points;
}

QByteArray fileBytes(const QString& path) {
    // The file is opened without text mode, so line endings arrive as written. A file that cannot
    // be opened gives empty bytes, which then fail the comparison with the expected CSV.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The worked example of a rotation of 4: 7, 20, 3, 15, then 22 closes the
// first rotation. Red/black R B R B B, even/odd o e o o e, manque/passe
// M P M M P.
struct WorkedExample : WindowFixture {
    WorkedExample() {
        startManual("4");
        enterSpins({7, 20, 3, 15, 22});
    }
};

} // namespace

TEST(StatisticsWindow, F2OpensItWithTheFiguresOfTheWorkedExample) {
    WorkedExample f;
    // Counted before the key press, so that an entry added by opening the window would show as a
    // difference.
    const std::size_t events = f.window->journal().size();
    ASSERT_TRUE(f.activate());
    QTest::keyClick(f.window.get(), Qt::Key_F2);
    window::StatisticsWindow* statistics = f.window->statisticsWindow();
    ASSERT_NE(statistics, nullptr);
    EXPECT_TRUE(statistics->isVisible());
    EXPECT_FALSE(statistics->isModal());
    EXPECT_EQ(statistics->windowTitle(), "Statistik");
    EXPECT_EQ(f.window->journal().size(), events) << "opening it is no command of the analysis";

    struct NumberCase {
        int number;
        QStringList row;
    };
    // The columns after the number are hits, share in percent, spins since the last hit and
    // longest absence. 7 fell first, so four spins have passed since; 22 fell last, so its absence
    // is 0 and its longest is the four spins before it; 36 never fell, so both are 5. One hit in
    // five is 20,00.
    for (const NumberCase& c :
         {NumberCase{7, {"7", "1", "20,00", "4", "4"}}, NumberCase{22, {"22", "1", "20,00", "0", "4"}},
          NumberCase{36, {"36", "0", "0,00", "5", "5"}}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(numberRow(statistics->numberView(), c.number), c.row);
    }

    // Side, hits, series going on, longest series, series of 1 to 10+,
    // surplus and longest alternation of the chance.
    const QStringList expected[] = {
        {"Rot", "2", "", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "4"},
        {"Schwarz", "3", "2", "2", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "4"},
        {"Gerade", "2", "1", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "3"},
        {"Ungerade", "3", "", "2", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "3"},
        {"Manque", "3", "", "2", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "1", "3"},
        {"Passe", "2", "1", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "3"},
    };
    // Black, for example, fell as 20 alone and then as 15 and 22: three hits, a series of two
    // still going on, one series of length 1 and one of length 2. Red has no series going on, so
    // that cell is empty. Both rows carry the same surplus, 2 - 3 = -1, and the same alternation
    // of four, from R B R B.
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rowTexts(statistics->chanceView(), row), expected[row]);
    }

    EXPECT_EQ(chartPoints(statistics, f.window->statistics()), 3 * 5);
    // The geometry is computed for the chart's present size. Run 5 already belongs to the second
    // rotation, which is still open, so one end is expected and not two.
    const window::SurplusChartGeometry geometry =
        window::surplusChartGeometry(f.window->statistics(), statistics->chart()->size());
    EXPECT_EQ(geometry.rotationEnds.size(), 1u) << "the rotation of runs 1 to 4";
}

TEST(StatisticsWindow, FollowsEverySpinAndEveryTakeBackLive) {
    WorkedExample f;
    f.window->showStatistics();
    window::StatisticsWindow* statistics = f.window->statisticsWindow();
    ASSERT_NE(statistics, nullptr);
    // Qt's checks of a model's signals and answers, through every change.
    using Tester = QAbstractItemModelTester;
    // The testers must exist before the first change, since they watch the signals as these are
    // sent. In Fatal mode a breach ends the whole test program instead of failing one check.
    const Tester numbers(statistics->numberView()->model(), Tester::FailureReportingMode::Fatal);
    const Tester chances(statistics->chanceView()->model(), Tester::FailureReportingMode::Fatal);

    // 36 now has one hit in six spins, 16,67 percent. Its absence falls to 0, while the longest
    // stays at the five spins it was missing.
    f.enterSpins({36});
    EXPECT_EQ(numberRow(statistics->numberView(), 36), (QStringList{"36", "1", "16,67", "0", "5"}));
    EXPECT_EQ(chartPoints(statistics, f.window->statistics()), 3 * 6);
    EXPECT_EQ(rowTexts(statistics->chanceView(), 0)[2], "1") << "red runs now";

    ASSERT_TRUE(f.activate());
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Taking the spin back must restore the earlier figures exactly, including the running absence
    // of 5 that the hit had reset.
    EXPECT_EQ(numberRow(statistics->numberView(), 36), (QStringList{"36", "0", "0,00", "5", "5"}));
    EXPECT_EQ(chartPoints(statistics, f.window->statistics()), 3 * 5);
}

TEST(StatisticsWindow, TheNumberTableSortsByValue) {
    WindowFixture f;
    f.startManual("5");
    // The hits are distinct for the three numbers, 10 three times, 9 twice and 2 once, so the
    // order of the top rows does not hang on how ties are broken.
    f.enterSpins({9, 10, 10, 2, 10, 9});
    f.window->showStatistics();
    QTableView* view = f.window->statisticsWindow()->numberView();

    view->sortByColumn(1, Qt::DescendingOrder); // hits
    EXPECT_EQ(rowTexts(view, 0)[0], "10");
    EXPECT_EQ(rowTexts(view, 1)[0], "9");
    EXPECT_EQ(rowTexts(view, 2)[0], "2");
    view->sortByColumn(0, Qt::DescendingOrder); // the number: 36 before 9
    EXPECT_EQ(rowTexts(view, 0)[0], "36");
    // Counting down from 36 in row 0, row 27 holds 36 - 27 = 9. Sorted as text, 9 would come
    // before 36.
    EXPECT_EQ(rowTexts(view, 27)[0], "9");
}

TEST(StatisticsWindow, TheContextMenuOpensItAndKeepsItsOtherEntries) {
    WorkedExample f;
    // The caller owns the menu, and the entries looked up in it are used while it lives.
    std::unique_ptr<QMenu> menu(f.window->createContextMenu());
    EXPECT_NE(menuEntry(menu.get(), "Rückgängig: Wurf 5 (Zahl 22)"), nullptr);
    // With nothing to put back, the redo entry carries its bare name, without a spin behind it.
    EXPECT_NE(menuEntry(menu.get(), "Wiederherstellen"), nullptr);
    QAction* entry = menuEntry(menu.get(), "Statistik");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F2));
    entry->trigger();
    ASSERT_NE(f.window->statisticsWindow(), nullptr);
    EXPECT_TRUE(f.window->statisticsWindow()->isVisible());
}

TEST(StatisticsWindow, SavesTheTablesAsCsvAndTheChartAsPngOfItsSize) {
    WorkedExample f;
    f.window->showStatistics();
    window::StatisticsWindow* statistics = f.window->statisticsWindow();
    ASSERT_NE(statistics, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    struct ExportCase {
        const char* button;
        const char* file;
        std::string title;
    };
    for (const ExportCase& c : {ExportCase{"saveNumberTable", "zahlen.csv", window::kNumberExportTitle},
                                ExportCase{"saveChanceTable", "chancen.csv", window::kChanceExportTitle},
                                ExportCase{"saveChart", "grafik.png", window::kChartExportTitle}}) {
        SCOPED_TRACE(c.button);
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        // The answer has to be queued before the click, because the dialog is asked while the
        // click is being handled.
        f.dialogs.answers.push_back({path.toStdString(), c.file});
        auto* button = statistics->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        button->click();
        // Checked first, since back() on an empty list is undefined.
        ASSERT_FALSE(f.dialogs.requests.empty());
        EXPECT_EQ(f.dialogs.requests.back().title, c.title);
        EXPECT_EQ(f.dialogs.requests.back().mode, files::DialogMode::Save);
    }
    EXPECT_EQ(fileBytes(folder.filePath("zahlen.csv")).toStdString(),
              files::csvBytes(analysis::numberTable(f.window->statistics())));
    EXPECT_EQ(fileBytes(folder.filePath("chancen.csv")).toStdString(),
              files::csvBytes(analysis::chanceTable(f.window->statistics())));
    // An image that is missing or unreadable loads as a null image of size 0 x 0, so comparing
    // sizes also catches a failed save.
    const QImage chart(folder.filePath("grafik.png"));
    EXPECT_EQ(chart.size(), statistics->chart()->size());
    EXPECT_TRUE(f.messages.shown.empty());

    // A cancelled dialog writes nothing; a save that fails says so.
    const std::size_t files = QDir(folder.path()).entryList(QDir::Files).size();
    // The loop queued one answer for each of its clicks, so none is left here, and that stands for
    // a cancelled dialog.
    statistics->findChild<QPushButton*>("saveChart")->click();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), files);
    // The answer names the folder itself, which cannot be opened as a file for writing, so the
    // save fails without any need to change permissions.
    f.dialogs.answers.push_back({folder.path().toStdString(), ""});
    statistics->findChild<QPushButton*>("saveNumberTable")->click();
    ASSERT_EQ(f.messages.shown.size(), 1u);
    // The local variable of the same name does not get in the way: before "::" the compiler looks
    // up namespaces and types, not variables.
    EXPECT_EQ(f.messages.shown[0].prompt, files::kSaveFailedText);
}
