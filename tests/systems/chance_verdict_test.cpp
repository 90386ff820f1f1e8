// Whether a result is more than chance, in the words the player reads: the
// verdict of a z-score against the threshold for one system or many, the
// German decimals, and the note under a table of several systems.

#include "systems/chance_verdict.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace systems;

// A result whose z-score is `z`: a spread of one unit around no edge.
SystemResult resultWithZ(double z, long long bets = 10) {
    SystemResult result;
    result.bets = bets;
    result.net = z;
    result.expectedNet = 0;
    result.variance = 1;
    return result;
}

TEST(ChanceVerdict, ThresholdForOneSystemOrTheBestOfMany) {
    struct Row {
        int systems;
        double threshold; // the 1 - 2.5 %/m point of the normal distribution
    };
    const Row rows[] = {{1, 1.959963984540054},  {2, 2.241402727604946},  {5, 2.575829303548901},
                        {10, 2.807033768343811}, {20, 3.023341439739153}, {100, 3.480756404346242}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.systems) + " systems");
        EXPECT_NEAR(zThreshold(row.systems), row.threshold, 1e-6);
    }
}

TEST(ChanceVerdict, TextsOfResults) {
    struct Row {
        const char* name;
        SystemResult result;
        int systems;
        Verdict verdict;
        std::string text;
    };
    const double oneSystem = zThreshold(1);
    const Row rows[] = {
        {"no bets", resultWithZ(0, 0), 1, Verdict::NoBets, "Keine Einsätze"},
        {"within chance", resultWithZ(0.8), 1, Verdict::WithinChance, "Im Rahmen des Zufalls (z = 0,8)"},
        {"better", resultWithZ(3.4), 1, Verdict::Better, "Besser als der Zufall (z = 3,4)"},
        {"worse", resultWithZ(-3.4), 1, Verdict::Worse, "Schlechter als der Zufall (z = −3,4)"},
        // The threshold holds for z itself, not for z as shown.
        {"just below the threshold", resultWithZ(1.95), 1, Verdict::WithinChance,
         "Im Rahmen des Zufalls (z = 2,0)"},
        {"at the threshold", resultWithZ(oneSystem), 1, Verdict::Better, "Besser als der Zufall (z = 2,0)"},
        {"at minus the threshold", resultWithZ(-oneSystem), 1, Verdict::Worse,
         "Schlechter als der Zufall (z = −2,0)"},
        // The best of five must pass 2.58.
        {"better for one system, within chance for the best of five", resultWithZ(2.3), 5,
         Verdict::WithinChance, "Im Rahmen des Zufalls (z = 2,3)"},
        {"better than the best of five", resultWithZ(2.7), 5, Verdict::Better,
         "Besser als der Zufall (z = 2,7)"},
        {"worse than the worst of five", resultWithZ(-2.6), 5, Verdict::Worse,
         "Schlechter als der Zufall (z = −2,6)"},
        {"a small negative z shows no minus", resultWithZ(-0.04), 1, Verdict::WithinChance,
         "Im Rahmen des Zufalls (z = 0,0)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(verdictOf(row.result, row.systems), row.verdict);
        EXPECT_EQ(verdictText(row.result, row.systems), row.text);
    }
}

TEST(ChanceVerdict, BetsWithoutAnySpreadAreWithinChanceNotNoBets) {
    // Red and black at once on a wheel without zero: what one wins the
    // other loses, the result is exactly what chance gives.
    SystemDefinition system;
    system.name = "Rot und Schwarz";
    for (BetSide side : {BetSide::First, BetSide::Second}) {
        BetLine line;
        line.marsch.kind = MarschKind::FixedSide;
        line.marsch.side = side;
        system.lines.push_back(line);
    }
    const std::vector<std::uint8_t> spins = {1, 2, 3, 4};
    const TestedPermanence permanence{"Tag 1", spins, analysis::ZeroPockets::None};
    const SystemResult result = runSystem(system, std::span(&permanence, 1));
    ASSERT_EQ(result.bets, 8);
    EXPECT_EQ(verdictOf(result, 1), Verdict::WithinChance);
    EXPECT_EQ(verdictText(result, 1), "Im Rahmen des Zufalls (z = 0,0)");
}

TEST(ChanceVerdict, GermanDecimals) {
    struct Row {
        double value;
        int decimals;
        std::string text;
    };
    const Row rows[] = {
        {0.8, 1, "0,8"},    {3.44, 1, "3,4"},    {3.46, 1, "3,5"},  {-3.4, 1, "−3,4"}, {-0.96, 1, "−1,0"},
        {9.96, 1, "10,0"},  {0, 1, "0,0"},       {-0.04, 1, "0,0"}, {-0.0, 2, "0,00"}, {2.4, 0, "2"},
        {-2.6, 0, "−3"},    {1.5, 0, "2"},       {-1.5, 0, "−2"},   {0.25, 1, "0,3"},  {1.163, 2, "1,16"},
        {2.576, 2, "2,58"}, {12.5, 3, "12,500"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " with " + std::to_string(row.decimals) + " decimals");
        EXPECT_EQ(germanDecimal(row.value, row.decimals), row.text);
    }
}

TEST(ChanceVerdict, NoteUnderATableOfSeveralSystems) {
    EXPECT_EQ(selectionNote(1), "");
    // The best of m standard normal values is on average 0.56 for two, 1.16
    // for five, 1.87 for twenty; the thresholds are 2.24, 2.58 and 3.02.
    EXPECT_EQ(
        selectionNote(2),
        "Von 2 Systemen sieht das beste schon durch die Auswahl besser aus, als es ist: Unter 2 voneinander "
        "unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch Zufall im Mittel z = 0,6. "
        "Mehr als Zufall ist "
        "darum erst ein z jenseits von ±2,2.");
    EXPECT_EQ(
        selectionNote(5),
        "Von 5 Systemen sieht das beste schon durch die Auswahl besser aus, als es ist: Unter 5 voneinander "
        "unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch Zufall im Mittel z = 1,2. "
        "Mehr als Zufall ist "
        "darum erst ein z jenseits von ±2,6.");
    EXPECT_EQ(selectionNote(20), "Von 20 Systemen sieht das beste schon durch die Auswahl besser aus, als es "
                                 "ist: Unter 20 voneinander "
                                 "unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch "
                                 "Zufall im Mittel z = 1,9. Mehr als Zufall ist "
                                 "darum erst ein z jenseits von ±3,0.");
}

} // namespace
