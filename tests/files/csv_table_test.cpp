#include "analysis/statistics.h"
#include "analysis/statistics_tables.h"
#include "files/csv_table.h"

#include <gtest/gtest.h>
#include <string>

using namespace analysis;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

Statistics statisticsOf(std::initializer_list<int> spins) {
    Statistics statistics;
    for (int spin : spins)
        statistics.addSpin(spin);
    return statistics;
}

} // namespace

// 1 is red, odd, manque; 2 black, even, manque.
TEST(CsvTable, WritesTheNumberTableForAGermanSpreadsheet) {
    std::string expected = kBom + "Zahl;Treffer;Anteil %;Würfe seit Treffer;Längstes Ausbleiben\r\n"
                                  "1;1;50,00;1;1\r\n"
                                  "2;1;50,00;0;1\r\n";
    for (int number = 3; number <= 36; ++number)
        expected += std::to_string(number) + ";0;0,00;2;2\r\n";
    EXPECT_EQ(files::csvBytes(numberTable(statisticsOf({1, 2}))), expected);
}

TEST(CsvTable, WritesTheChanceTableWithEmptyCellsWhereNoSeriesRuns) {
    const std::string expected =
        kBom +
        "Seite;Treffer;Laufende Serie;Längste Serie;Serien 1;Serien 2;Serien 3;Serien 4;Serien 5;Serien 6;"
        "Serien 7;Serien 8;Serien 9;Serien 10+;Überschuss;Längste Wechselfolge\r\n"
        "Rot;1;;1;1;0;0;0;0;0;0;0;0;0;0;2\r\n"
        "Schwarz;1;1;1;1;0;0;0;0;0;0;0;0;0;0;2\r\n"
        "Gerade;1;1;1;1;0;0;0;0;0;0;0;0;0;0;2\r\n"
        "Ungerade;1;;1;1;0;0;0;0;0;0;0;0;0;0;2\r\n"
        "Manque;2;2;2;0;1;0;0;0;0;0;0;0;0;2;1\r\n"
        "Passe;0;;0;0;0;0;0;0;0;0;0;0;0;2;1\r\n";
    EXPECT_EQ(files::csvBytes(chanceTable(statisticsOf({1, 2}))), expected);
}

TEST(CsvTable, QuotesFieldsThatHoldASeparatorAndRoundsDecimals) {
    StatisticsTable table;
    table.headings = {"a;b", "say \"hi\"", "plain"};
    table.rows = {{TableCell::decimal(1.0 / 3 * 100), TableCell::decimal(-0.001), TableCell::whole(-7)}};
    EXPECT_EQ(files::csvBytes(table), kBom + "\"a;b\";\"say \"\"hi\"\"\";plain\r\n33,33;0,00;-7\r\n");
}
