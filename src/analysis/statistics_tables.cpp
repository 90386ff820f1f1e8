#include "statistics_tables.h"

#include "text_value.h"

#include <cmath>
#include <cstdio>

namespace analysis {

std::string cellText(const TableCell& cell) {
    switch (cell.kind) {
    case TableCell::Kind::Empty:
        return {};
    case TableCell::Kind::Whole:
        return numberText(static_cast<long long>(cell.value));
    case TableCell::Kind::Decimal: {
        char buffer[32];
        // Rounded to the shown decimals first, so that no "-0,00" appears.
        const double scale = std::pow(10.0, kShareDecimals);
        const double rounded = std::round(cell.value * scale) / scale;
        std::snprintf(buffer, sizeof buffer, "%.*f", kShareDecimals, rounded == 0 ? 0.0 : rounded);
        std::string text = buffer;
        for (char& c : text) {
            if (c == '.')
                c = ',';
        }
        return text;
    }
    case TableCell::Kind::Text:
        return cell.text;
    }
    return {};
}

StatisticsTable numberTable(const Statistics& statistics) {
    StatisticsTable table;
    table.headings = {"Zahl", "Treffer", "Anteil %", "Würfe seit Treffer", "Längstes Ausbleiben"};
    for (int number = 1; number <= 36; ++number) {
        const NumberFigures figures = statistics.number(number);
        table.rows.push_back({TableCell::whole(number), TableCell::whole(figures.hits),
                              TableCell::decimal(figures.share * 100),
                              TableCell::whole(figures.spinsSinceLast),
                              TableCell::whole(figures.longestAbsence)});
    }
    return table;
}

StatisticsTable chanceTable(const Statistics& statistics) {
    StatisticsTable table;
    table.headings = {"Seite", "Treffer", "Laufende Serie", "Längste Serie"};
    for (int length = 1; length < kSeriesLengthBuckets; ++length)
        table.headings.push_back("Serien " + numberText(length));
    table.headings.push_back("Serien " + numberText(kSeriesLengthBuckets) + "+");
    table.headings.push_back("Überschuss");
    table.headings.push_back("Längste Wechselfolge");

    for (int chance = 0; chance < Statistics::kChanceCount; ++chance) {
        const ChanceFigures& figures = statistics.chance(chance);
        for (int side = 0; side < 2; ++side) {
            const SideFigures& sideFigures = figures.sides[static_cast<std::size_t>(side)];
            const Side thisSide = side == 0 ? Side::First : Side::Second;
            std::vector<TableCell> row;
            row.push_back(TableCell::label(kSideNames[chance][side]));
            row.push_back(TableCell::whole(sideFigures.hits));
            row.push_back(figures.currentSide == thisSide ? TableCell::whole(figures.currentLength)
                                                          : TableCell{});
            row.push_back(TableCell::whole(sideFigures.longestSeries));
            for (int count : sideFigures.seriesOfLength)
                row.push_back(TableCell::whole(count));
            row.push_back(TableCell::whole(figures.surplus()));
            row.push_back(TableCell::whole(figures.longestAlternation));
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

} // namespace analysis
