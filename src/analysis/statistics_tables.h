#pragma once

#include "statistics.h"

#include <string>
#include <vector>

namespace analysis {

// One cell of a statistics table: empty, a whole number, a number with
// decimals or a text. The window shows it and sorts by its value; the
// export writes the same text.
struct TableCell {
    enum class Kind { Empty, Whole, Decimal, Text };
    Kind kind = Kind::Empty;
    double value = 0;
    std::string text;

    static TableCell whole(int value) { return {Kind::Whole, static_cast<double>(value), {}}; }
    static TableCell decimal(double value) { return {Kind::Decimal, value, {}}; }
    static TableCell label(std::string text) { return {Kind::Text, 0, std::move(text)}; }
    bool operator==(const TableCell&) const = default;
};

// A table as the statistics window shows it: German headings, then rows.
struct StatisticsTable {
    std::vector<std::string> headings;
    std::vector<std::vector<TableCell>> rows;
};

// The German names of the sides of each even chance, first side first, in
// the order of kChances.
inline constexpr const char* kSideNames[3][2] = {
    {"Rot", "Schwarz"}, {"Gerade", "Ungerade"}, {"Manque", "Passe"}};

// Decimals of the share column.
inline constexpr int kShareDecimals = 2;

// The text of a cell as a German spreadsheet reads it: plain digits, a minus
// sign, a decimal comma and two decimals, no thousands separator.
std::string cellText(const TableCell& cell);

// The 36 numbers, one row each: number, hits, share in percent, spins since
// the last hit, longest absence.
StatisticsTable numberTable(const Statistics& statistics);

// The six sides of the even chances, one row each (red, black, even, odd,
// manque, passe): hits, the series going on (on the row of its side), the
// longest series, the series of length 1 to 9 and 10 or more, and the
// chance's surplus and longest alternation (on both rows of the chance).
StatisticsTable chanceTable(const Statistics& statistics);

// Columns of the chance table.
inline constexpr int kChanceSideColumn = 0;
inline constexpr int kChanceFirstSeriesCountColumn = 4;
inline constexpr int kChanceSurplusColumn = 14;
inline constexpr int kChanceAlternationColumn = 15;

} // namespace analysis
