#include "statistics_tables.h"

#include "text_value.h"

#include <cmath>

namespace analysis {

TableCell TableCell::percentage(long long part, long long whole) {
    if (whole <= 0)
        return {Kind::Decimal, 0, {}, 0};
    // part / whole * 10000 hundredths, a half rounded up: the quotient of
    // (2 * part * 10000 + whole) by 2 * whole, all in integers.
    const long long hundredths = (2 * part * 10000 + whole) / (2 * whole);
    return {Kind::Decimal, static_cast<double>(part) * 100 / static_cast<double>(whole), {}, hundredths};
}

TableCell TableCell::decimal(double value) {
    return {Kind::Decimal, value, {}, std::llround(value * 100)};
}

TableCell TableCell::decimal(double value, std::string shown) {
    return {Kind::Decimal, value, std::move(shown), std::llround(value * 100)};
}

std::string surplusName(int chance) {
    const auto c = static_cast<std::size_t>(chance);
    return std::string(kSideNames[c][0]) + " − " + kSideNames[c][1];
}

std::string cellText(const TableCell& cell) {
    switch (cell.kind) {
    case TableCell::Kind::Empty:
        return {};
    case TableCell::Kind::Whole:
        return cell.text.empty() ? numberText(static_cast<long long>(cell.value)) : cell.text;
    case TableCell::Kind::Decimal: {
        if (!cell.text.empty())
            return cell.text;
        const long long magnitude = cell.hundredths < 0 ? -cell.hundredths : cell.hundredths;
        const long long cents = magnitude % 100;
        return (cell.hundredths < 0 ? "-" : "") + numberText(magnitude / 100) + (cents < 10 ? ",0" : ",") +
               numberText(cents);
    }
    case TableCell::Kind::Text:
        return cell.text;
    }
    return {};
}

StatisticsTable numberTable(const Statistics& statistics) {
    StatisticsTable table;
    table.headings = {"Zahl", "Treffer", "Anteil %", "seit letztem Treffer", "Längstes Ausbleiben", "Ecart"};
    table.definitions = {
        "Die Zahl 1 bis 36. Ein Klick auf eine Überschrift sortiert die Tabelle nach dieser Spalte.",
        "Wie oft die Zahl kam.",
        "Anteil der Treffer der Zahl an allen Würfen in Prozent, auf Hundertstel gerundet; ein halbes "
        "Hundertstel wird aufgerundet (3,625 wird 3,63).",
        "Wie viele Würfe seit dem letzten Treffer der Zahl vergangen sind; kam sie noch nie, alle Würfe.",
        "Die meisten Würfe in Folge ohne die Zahl, das laufende Ausbleiben eingeschlossen.",
        "Wie weit die Treffer der Zahl von den erwarteten abweichen, in Standardabweichungen: "
        "(Treffer − W/36) / √(W · 1/36 · 35/36), wobei W die Würfe auf die Zahlen 1 bis 36 sind (die Null "
        "zählt nicht mit); auf Hundertstel gerundet. 0 heißt genau so oft wie erwartet, positiv öfter, "
        "negativ seltener. Allein durch Zufall liegt etwa jede zwanzigste Zahl über 2 oder unter −2.",
    };
    const int spins = spinsOnNumbers(statistics);
    for (int number = 1; number <= 36; ++number) {
        const NumberFigures figures = statistics.number(number);
        table.rows.push_back({TableCell::whole(number), TableCell::whole(figures.hits),
                              TableCell::percentage(figures.hits, statistics.spinCount()),
                              TableCell::whole(figures.spinsSinceLast),
                              TableCell::whole(figures.longestAbsence),
                              spins > 0 ? TableCell::decimal(ecart(figures.hits, spins)) : TableCell{}});
    }
    return table;
}

std::string chiSquaredSentence(const NumberChiSquaredTest& test) {
    std::string sentence = "Chi-Quadrat-Test über die 36 Zahlen: ";
    if (test.spins == 0)
        return sentence + "noch keine Würfe.";
    const TableCell percent = TableCell::decimal(test.pValue * 100);
    sentence += "χ² = " + cellText(TableCell::decimal(test.statistic)) + " bei " + numberText(test.degrees) +
                " Freiheitsgraden, ";
    // p is never 0 and below 1 unless the hits are perfectly even: rounded
    // to 0,00 or 100,00 it says where it lies instead.
    if (percent.hundredths == 0)
        sentence += "p unter 0,01 %.";
    else if (percent.hundredths == 10000 && test.pValue < 1)
        sentence += "p über 99,99 %.";
    else
        sentence += "p = " + cellText(percent) + " %.";
    sentence += percent.hundredths < 500
                    ? " So ungleich verteilt sind die Zahlen durch Zufall nur selten (p unter 5 %)."
                    : " Die Verteilung liegt im Rahmen des Zufalls.";
    if (test.spins < kReliableChiSquaredSpins)
        sentence += " Erst ab " + numberText(kReliableChiSquaredSpins) + " Würfen ist der Test verlässlich.";
    return sentence;
}

StatisticsTable chiSquaredTable(const NumberChiSquaredTest& test) {
    const bool tested = test.spins > 0;
    StatisticsTable table;
    table.rows.push_back(
        {TableCell::label("Chi-Quadrat"), tested ? TableCell::decimal(test.statistic) : TableCell{}});
    table.rows.push_back({TableCell::label("Freiheitsgrade"), TableCell::whole(test.degrees)});
    table.rows.push_back(
        {TableCell::label("p-Wert %"), tested ? TableCell::decimal(test.pValue * 100) : TableCell{}});
    return table;
}

StatisticsTable chanceTable(const Statistics& statistics) {
    StatisticsTable table;
    table.headings = {"Seite", "Treffer", "Laufende Serie", "Längste Serie"};
    table.definitions = {
        "Die Seite der einfachen Chance.",
        "Wie oft die Seite kam. Die Null gehört zu keiner Seite und unterbricht keine Serie.",
        "Wie oft die Seite zuletzt ohne Unterbrechung kam (nur bei der Seite, deren Serie gerade läuft). "
        "Diese Serie zählt erst in den Serienspalten, wenn die andere Seite sie beendet.",
        "Die meisten Treffer der Seite in Folge, die laufende Serie eingeschlossen.",
    };
    for (int length = 1; length < kSeriesLengthBuckets; ++length) {
        table.headings.push_back(numberText(length) + "er-Serien");
        table.definitions.push_back(
            length == 1
                ? std::string("Wie oft die Seite einzeln kam: beendete Serien von genau 1 Treffer. Die "
                              "laufende Serie zählt noch nicht mit.")
                : "Wie viele beendete Serien von genau " + numberText(length) +
                      " Treffern in Folge die Seite hatte. Die laufende Serie zählt noch nicht mit.");
    }
    table.headings.push_back(numberText(kSeriesLengthBuckets) + "er-Serien und länger");
    table.definitions.push_back("Wie viele beendete Serien von " + numberText(kSeriesLengthBuckets) +
                                " oder mehr Treffern in Folge die Seite hatte. Die laufende Serie zählt "
                                "noch nicht mit.");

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
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

StatisticsTable exportContext(const Statistics& statistics, int rotationLength) {
    StatisticsTable table;
    table.rows.push_back({TableCell::label("Würfe"), TableCell::whole(statistics.spinCount())});
    table.rows.push_back({TableCell::label("Rotationslänge"),
                          rotationLength > 0 ? TableCell::whole(rotationLength) : TableCell{}});
    return table;
}

StatisticsTable surplusTable(const Statistics& statistics) {
    StatisticsTable table;
    table.headings = {"Chance", "Überschuss", "Längste Wechselfolge"};
    table.definitions = {
        "Die einfache Chance; ihr Überschuss ist erste Seite minus zweite Seite.",
        "Treffer der ersten Seite minus Treffer der zweiten (Rot minus Schwarz, Gerade minus Ungerade, "
        "Manque minus Passe): positiv, wenn die erste Seite öfter kam, negativ, wenn die zweite. Die "
        "Grafik zeigt ihn im Verlauf.",
        "Die meisten Treffer in Folge, bei denen die Seite jedes Mal wechselte (die Null zählt nicht und "
        "unterbricht nicht; ein einzelner Treffer zählt als 1).",
    };
    for (int chance = 0; chance < Statistics::kChanceCount; ++chance) {
        const ChanceFigures& figures = statistics.chance(chance);
        table.rows.push_back({TableCell::label(surplusName(chance)), TableCell::whole(figures.surplus()),
                              TableCell::whole(figures.longestAlternation)});
    }
    return table;
}

} // namespace analysis
