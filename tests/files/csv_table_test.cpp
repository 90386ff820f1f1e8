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

// 1 is red, odd, manque; 2 black, even, manque. The Ecart of 2 spins:
// (1 - 2/36) / sqrt(2 * 1/36 * 35/36) = 4.0638 for a hit, -0.2390 for none.
TEST(CsvTable, WritesTheNumberTableForAGermanSpreadsheet) {
    std::string expected = kBom + "Zahl;Treffer;Anteil %;seit letztem Treffer;Längstes Ausbleiben;Ecart\r\n"
                                  "1;1;50,00;1;1;4,06\r\n"
                                  "2;1;50,00;0;1;4,06\r\n";
    for (int number = 3; number <= 36; ++number)
        expected += std::to_string(number) + ";0;0,00;2;2;-0,24\r\n";
    EXPECT_EQ(files::csvBytes({numberTable(statisticsOf({1, 2}))}), expected);
}

// The chances' file: what it is about (the spins and the rotation length),
// the sides with their finished series (the series going on only in its own
// column), and each chance's surplus once, named by what it subtracts.
TEST(CsvTable, WritesTheChanceTablesAfterTheSpinsAndTheRotationLength) {
    const Statistics statistics = statisticsOf({1, 2});
    const std::string expected =
        kBom +
        "Würfe;2\r\n"
        "Rotationslänge;6\r\n"
        "\r\n"
        "Seite;Treffer;Laufende Serie;Längste Serie;1er-Serien;2er-Serien;3er-Serien;4er-Serien;5er-Serien;"
        "6er-Serien;7er-Serien;8er-Serien;9er-Serien;10er-Serien und länger\r\n"
        "Rot;1;;1;1;0;0;0;0;0;0;0;0;0\r\n"
        "Schwarz;1;1;1;0;0;0;0;0;0;0;0;0;0\r\n"
        "Gerade;1;1;1;0;0;0;0;0;0;0;0;0;0\r\n"
        "Ungerade;1;;1;1;0;0;0;0;0;0;0;0;0\r\n"
        "Manque;2;2;2;0;0;0;0;0;0;0;0;0;0\r\n"
        "Passe;0;;0;0;0;0;0;0;0;0;0;0;0\r\n"
        "\r\n"
        "Chance;Überschuss;Längste Wechselfolge\r\n"
        "Rot − Schwarz;0;2\r\n"
        "Gerade − Ungerade;0;2\r\n"
        "Manque − Passe;2;1\r\n";
    EXPECT_EQ(
        files::csvBytes({exportContext(statistics, 6), chanceTable(statistics), surplusTable(statistics)}),
        expected);

    EXPECT_EQ(files::csvBytes({exportContext(statistics, 0)}), kBom + "Würfe;2\r\nRotationslänge;\r\n")
        << "no rotation length applied yet";
}

// Decimals with a comma and always two places, the sign before them.
TEST(CsvTable, QuotesFieldsThatHoldASeparatorAndWritesDecimalsWithAComma) {
    StatisticsTable table;
    table.headings = {"a;b", "say \"hi\"", "plain", "tiny"};
    const TableCell negative{TableCell::Kind::Decimal, -0.05, {}, -5};
    table.rows = {{TableCell::percentage(1, 3), negative, TableCell::whole(-7), TableCell::percentage(0, 5)}};
    EXPECT_EQ(files::csvBytes({table}),
              kBom + "\"a;b\";\"say \"\"hi\"\"\";plain;tiny\r\n33,33;-0,05;-7;0,00\r\n");
}
