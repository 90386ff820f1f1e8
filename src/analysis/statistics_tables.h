#pragma once

#include "number_deviation.h"
#include "statistics.h"

#include <string>
#include <vector>

namespace analysis {

// One cell of a statistics table: empty, a whole number (shown as its digits
// or, with a text, as that text: "00"), a decimal with two places (a
// percentage, an Ecart) or a text. The window shows it and sorts by its value; the export
// writes the same text.
struct TableCell {
    enum class Kind { Empty, Whole, Decimal, Text };
    Kind kind = Kind::Empty;
    // The value to sort by.
    double value = 0;
    std::string text;
    // A decimal as it is shown: in hundredths, already rounded.
    long long hundredths = 0;

    static TableCell whole(long long value) { return {Kind::Whole, static_cast<double>(value), {}, 0}; }
    // A whole number that shows as `shown` and sorts as `value`.
    static TableCell whole(long long value, std::string shown) {
        return {Kind::Whole, static_cast<double>(value), std::move(shown), 0};
    }
    // `part` of `whole` in percent, `part` and `whole` not negative: the
    // exact fraction rounded to two decimals, a half up (29 of 800, 3.625 %,
    // shows 3,63); 0 when `whole` is 0.
    static TableCell percentage(long long part, long long whole);
    // A value shown with two decimals, rounded half away from zero; it
    // sorts by the value itself.
    static TableCell decimal(double value);
    // A decimal that shows as `shown` (with the places it needs) and sorts
    // by `value`.
    static TableCell decimal(double value, std::string shown);
    static TableCell label(std::string text) { return {Kind::Text, 0, std::move(text), 0}; }
    bool operator==(const TableCell&) const = default;
};

// A table as the statistics window shows it: German headings, what each
// column means (the heading's tooltip), then rows.
struct StatisticsTable {
    std::vector<std::string> headings;
    std::vector<std::string> definitions;
    std::vector<std::vector<TableCell>> rows;
};

// The German names of the sides of each even chance, first side first, in
// the order of kChances.
inline constexpr const char* kSideNames[3][2] = {
    {"Rot", "Schwarz"}, {"Gerade", "Ungerade"}, {"Manque", "Passe"}};

// The name of a chance as its surplus is counted: "Rot − Schwarz".
std::string surplusName(int chance);

// The text of a cell as a German spreadsheet reads it: plain digits, a minus
// sign, a decimal comma and two decimals (or its own text), no thousands
// separator.
std::string cellText(const TableCell& cell);

// The 36 numbers, one row each: number, hits, share in percent, spins since
// the last hit, longest absence, Ecart (empty before the first spin on 1 to
// 36).
StatisticsTable numberTable(const Statistics& statistics);

// The line under the numbers table: the chi-squared test in German with its
// figures and its verdict at 5 % (decided on p as shown, so that the line
// never says "p = 5,00 %" and "unter 5 %" at once), and below
// kReliableChiSquaredSpins spins that it is not reliable yet.
std::string chiSquaredSentence(const NumberChiSquaredTest& test);

// The chi-squared test as the numbers export writes it after the table, each
// a row of a name and a value, without headings: the statistic, the degrees
// of freedom and the p-value in percent (the statistic and the p-value empty
// before the first spin on 1 to 36).
StatisticsTable chiSquaredTable(const NumberChiSquaredTest& test);

// The six sides of the even chances, one row each (red, black, even, odd,
// manque, passe): hits, the series going on (on the row of its side), the
// longest series, and the finished series of length 1 to 9 and 10 or more.
StatisticsTable chanceTable(const Statistics& statistics);

// The three even chances, one row each ("Rot − Schwarz", ...): the surplus
// of the first side over the second and the longest alternation.
StatisticsTable surplusTable(const Statistics& statistics);

// What a table is about, written before it in the exports: the spins so
// far and the form's rotation length (an empty cell while none was applied),
// each a row of a name and a value, without headings.
StatisticsTable exportContext(const Statistics& statistics, int rotationLength);

} // namespace analysis
