/*
 * Turns finished permanence statistics into tables of typed cells, one per pocket, one per side of
 * the even chances and a short list of totals. Data flows one way: the builders read the
 * PermanenceStatistics through its accessors, change nothing and keep no state, so they can be
 * called in any order. Shares in both figure tables are taken from the same total, the spins of
 * all permanences added.
 */
#include "permanence_statistics_tables.h"

namespace analysis {

namespace {

std::vector<TableCell> pocketRow(const PermanenceStatistics& statistics, int value) {
    const PocketFigures& figures = statistics.pocket(value);
    // The double zero is stored as 37 and shown as "00", which is how it sorts behind 36. The
    // share divides by the spins of all permanences, including those whose wheel lacks the pocket.
    return {value == kDoubleZeroSpin ? TableCell::whole(value, "00") : TableCell::whole(value),
            TableCell::whole(figures.hits), TableCell::percentage(figures.hits, statistics.spinCount()),
            TableCell::whole(figures.longestAbsence)};
}

} // namespace

StatisticsTable pocketTable(const PermanenceStatistics& statistics) {
    StatisticsTable table;
    table.headings = {"Zahl", "Treffer", "Anteil %", "Längstes Ausbleiben"};
    // The definitions stand in the order of the headings, and the cells of pocketRow follow the
    // same order, so a column must be added or moved in all three places.
    table.definitions = {
        "Die Zahl 0 bis 36, bei amerikanischen Rädern auch die 00. Ein Klick auf eine Überschrift sortiert "
        "die Tabelle nach dieser Spalte.",
        "Wie oft die Zahl in den gewählten Permanenzen kam.",
        "Anteil der Treffer der Zahl an allen Würfen der gewählten Permanenzen in Prozent, auf Hundertstel "
        "gerundet; ein halbes Hundertstel wird aufgerundet.",
        "Die meisten Würfe in Folge ohne die Zahl innerhalb einer Permanenz, das Ausbleiben bis zu ihrem "
        "Ende eingeschlossen. Eine Permanenz setzt die vorige nicht fort.",
    };
    if (statistics.hasZero())
        table.rows.push_back(pocketRow(statistics, 0));
    if (statistics.hasDoubleZero())
        table.rows.push_back(pocketRow(statistics, kDoubleZeroSpin));
    // These pockets get a row even with no hits, unlike the zeros, which depend on the wheels
    // seen.
    for (int value = 1; value <= 36; ++value)
        table.rows.push_back(pocketRow(statistics, value));
    return table;
}

StatisticsTable sideTable(const PermanenceStatistics& statistics) {
    StatisticsTable table;
    table.headings = {"Seite", "Treffer", "Anteil %", "Längste Serie"};
    table.definitions = {
        "Die Seite der einfachen Chance; die Null (0 und 00) gehört zu keiner Seite.",
        "Wie oft die Seite in den gewählten Permanenzen kam.",
        "Anteil der Treffer an allen Würfen der gewählten Permanenzen in Prozent, auf Hundertstel "
        "gerundet; ein halbes Hundertstel wird aufgerundet.",
        "Die meisten Treffer der Seite in Folge innerhalb einer Permanenz. Die Null unterbricht keine "
        "Serie; eine Permanenz setzt die Serie der vorigen nicht fort.",
    };
    for (int chance = 0; chance < PermanenceStatistics::kChanceCount; ++chance) {
        for (int side = 0; side < 2; ++side) {
            const SeriesFigures& figures = statistics.side(chance, side);
            // kSideNames is indexed by the same chance and side as the figures, so both must keep
            // the order of kChances.
            table.rows.push_back({TableCell::label(kSideNames[chance][side]), TableCell::whole(figures.hits),
                                  TableCell::percentage(figures.hits, statistics.spinCount()),
                                  TableCell::whole(figures.longestSeries)});
        }
    }
    // Zero spins count in the total but on no side. With 18 red, 18 black and one zero in 37 spins
    // the shares are 48.65, 48.65 and 2.70. The last cell stays empty because no series is kept
    // for zero.
    if (statistics.hasZero())
        table.rows.push_back({TableCell::label("Null"), TableCell::whole(statistics.zeroHits()),
                              TableCell::percentage(statistics.zeroHits(), statistics.spinCount()),
                              TableCell{}});
    return table;
}

StatisticsTable permanenceContext(const PermanenceStatistics& statistics) {
    StatisticsTable table;
    table.rows.push_back({TableCell::label("Permanenzen"), TableCell::whole(statistics.permanenceCount())});
    table.rows.push_back({TableCell::label("Würfe"), TableCell::whole(statistics.spinCount())});
    table.rows.push_back({TableCell::label("Nullen"), TableCell::whole(statistics.zeroHits())});
    return table;
}

} // namespace analysis
