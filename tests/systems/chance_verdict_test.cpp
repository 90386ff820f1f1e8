// Whether a result is more than chance, in the words the player reads: the
// verdict of a z-score against the threshold for one system or many, the
// German decimals, and the note under a table of several systems.

#include "systems/chance_verdict.h"

#include <gtest/gtest.h>
#include <iomanip>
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

// The scale of a table of these results, judged as `systems` systems.
VerdictScale scaleOf(std::initializer_list<double> zScores, int systems) {
    return VerdictScale(std::vector<double>(zScores), systems);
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
        {"within chance", resultWithZ(0.8), 1, Verdict::WithinChance, "Im Rahmen des Zufalls (z = 0,80)"},
        {"better", resultWithZ(3.4), 1, Verdict::Better, "Besser als der Zufall (z = 3,40)"},
        {"worse", resultWithZ(-3.4), 1, Verdict::Worse, "Schlechter als der Zufall (z = −3,40)"},
        // Below 1.95996, with the digits that show it below 1,96.
        {"just below the threshold", resultWithZ(1.95), 1, Verdict::WithinChance,
         "Im Rahmen des Zufalls (z = 1,95)"},
        {"a hair below the threshold", resultWithZ(1.9599), 1, Verdict::WithinChance,
         "Im Rahmen des Zufalls (z = 1,9599)"},
        {"at the threshold", resultWithZ(oneSystem), 1, Verdict::Better, "Besser als der Zufall (z = 1,96)"},
        {"at minus the threshold", resultWithZ(-oneSystem), 1, Verdict::Worse,
         "Schlechter als der Zufall (z = −1,96)"},
        // The best of five must pass 2.58.
        {"better for one system, within chance for the best of five", resultWithZ(2.3), 5,
         Verdict::WithinChance, "Im Rahmen des Zufalls (z = 2,30)"},
        {"better than the best of five", resultWithZ(2.7), 5, Verdict::Better,
         "Besser als der Zufall (z = 2,70)"},
        {"worse than the worst of five", resultWithZ(-2.6), 5, Verdict::Worse,
         "Schlechter als der Zufall (z = −2,60)"},
        {"a small negative z shows no minus", resultWithZ(-0.004), 1, Verdict::WithinChance,
         "Im Rahmen des Zufalls (z = 0,00)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(verdictOf(row.result, row.systems), row.verdict);
        const double z = row.result.zScore();
        EXPECT_EQ(verdictText(row.result, VerdictScale(std::span(&z, 1), row.systems)), row.text);
    }
}

// A shown decimal as a number: "−2,576" is -2576 thousandths.
struct Decimal {
    long long scaled = 0;
    int decimals = 0;
};

Decimal parsed(std::string text) {
    Decimal value;
    bool negative = false;
    if (text.starts_with("−")) {
        negative = true;
        text.erase(0, std::string("−").size());
    }
    bool fraction = false;
    for (char c : text) {
        if (c == ',') {
            fraction = true;
            continue;
        }
        EXPECT_TRUE(c >= '0' && c <= '9') << text;
        value.scaled = value.scaled * 10 + (c - '0');
        value.decimals += fraction ? 1 : 0;
    }
    if (negative)
        value.scaled = -value.scaled;
    return value;
}

// -1, 0 or 1 as `a` is below, equal to or above `b`.
int compared(Decimal a, Decimal b) {
    while (a.decimals < b.decimals) {
        a.scaled *= 10;
        ++a.decimals;
    }
    while (b.decimals < a.decimals) {
        b.scaled *= 10;
        ++b.decimals;
    }
    return a.scaled < b.scaled ? -1 : a.scaled > b.scaled ? 1 : 0;
}

// Whatever the z-scores of a table, each z as shown lies strictly on the
// side of the threshold as shown that its verdict says: never "Im Rahmen
// des Zufalls (z = 2,58)" under "jenseits von ±2,58", never "Schlechter
// (z = −2,57)" there. Borderline values around the threshold of one system
// and the Bonferroni thresholds of several, and around their roundings.
TEST(ChanceVerdict, ShownZAndShownThresholdAreNeverOrderedAgainstTheVerdict) {
    struct Row {
        const char* name;
        int systems;
        std::vector<double> zScores;
    };
    const double t1 = zThreshold(1), t2 = zThreshold(2), t5 = zThreshold(5), t20 = zThreshold(20),
                 t100 = zThreshold(100);
    const Row rows[] = {
        {"one system around 1.95996",
         1,
         {t1 - 1e-4, t1 - 1e-7, t1, t1 + 1e-7, 1.955, 1.9549, 1.965, -t1, -t1 - 1e-9, -t1 + 1e-9, 0}},
        {"two systems, z between 2.24 and 2.2414", 2, {2.2405, -2.2411}},
        {"two systems around 2.2414", 2, {t2 - 1e-6, t2 + 1e-6}},
        {"two systems near 2.245", 2, {2.2449, 2.2451, -2.2449}},
        {"five systems as the issue saw them", 5, {2.5757, -2.5762}},
        {"five systems around 2.5758", 5, {t5 - 1e-5, t5 + 1e-5, -t5, -t5 + 1e-5, 2.575, 2.585}},
        {"twenty systems around 3.0233", 20, {3.02, 3.025, -3.0234, t20 - 1e-6, -t20 - 1e-6, 1.87}},
        {"a hundred systems around 3.4808", 100, {t100, -t100, t100 - 1e-6, 3.48, 3.485, -3.4805}},
        {"far from any threshold", 3, {1e7, -1e7, 250.004, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const VerdictScale scale(row.zScores, row.systems);
        const Decimal threshold = parsed(scale.thresholdText());
        EXPECT_GE(threshold.decimals, 2);
        const Decimal minus{-threshold.scaled, threshold.decimals};
        for (double z : row.zScores) {
            const std::string shown = scale.zText(z);
            SCOPED_TRACE(testing::Message() << std::setprecision(12) << "z = " << z << " shown as " << shown
                                            << " beside ±" << scale.thresholdText());
            const Decimal value = parsed(shown);
            EXPECT_GE(value.decimals, 2);
            switch (verdictOf(resultWithZ(z), row.systems)) {
            case Verdict::NoBets:
                ADD_FAILURE() << "no bets";
                break;
            case Verdict::WithinChance:
                EXPECT_LT(compared(value, threshold), 0);
                EXPECT_GT(compared(value, minus), 0);
                break;
            case Verdict::Better:
                EXPECT_GT(compared(value, threshold), 0);
                break;
            case Verdict::Worse:
                EXPECT_LT(compared(value, minus), 0);
                break;
            }
        }
    }
}

// The table of five systems: a z within chance beside one that is
// worse, under the note's threshold.
TEST(ChanceVerdict, MoreDigitsOnlyWhereTheyAreNeeded) {
    const VerdictScale five = scaleOf({2.5757, -2.5762, 0.4}, 5);
    EXPECT_EQ(five.thresholdText(), "2,576");
    EXPECT_EQ(verdictText(resultWithZ(2.5757), five), "Im Rahmen des Zufalls (z = 2,5757)");
    EXPECT_EQ(verdictText(resultWithZ(-2.5762), five), "Schlechter als der Zufall (z = −2,58)");
    EXPECT_EQ(verdictText(resultWithZ(0.4), five), "Im Rahmen des Zufalls (z = 0,40)");
    const VerdictScale plain = scaleOf({2.3, -2.7, 0.4}, 5);
    EXPECT_EQ(plain.thresholdText(), "2,58");
    EXPECT_EQ(plain.zText(-2.7), "−2,70");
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
    EXPECT_EQ(verdictText(result, scaleOf({result.zScore()}, 1)), "Im Rahmen des Zufalls (z = 0,00)");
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
    EXPECT_EQ(selectionNote(scaleOf({1.2}, 1)), "");
    // The best of m standard normal values is on average 0.56 for two, 1.16
    // for five, 1.87 for twenty; the thresholds are 2.24, 2.58 and 3.02.
    EXPECT_EQ(
        selectionNote(scaleOf({0.3, -1.2}, 2)),
        "Von 2 Systemen sieht das beste schon durch die Auswahl besser aus, als es ist: Unter 2 voneinander "
        "unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch Zufall im Mittel z = 0,56. "
        "Mehr als Zufall ist "
        "darum erst ein z jenseits von ±2,24.");
    EXPECT_EQ(
        selectionNote(scaleOf({0.3, -1.2, 2.1}, 5)),
        "Von 5 Systemen sieht das beste schon durch die Auswahl besser aus, als es ist: Unter 5 voneinander "
        "unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch Zufall im Mittel z = 1,16. "
        "Mehr als Zufall ist "
        "darum erst ein z jenseits von ±2,58.");
    EXPECT_EQ(selectionNote(scaleOf({}, 20)),
              "Von 20 Systemen sieht das beste schon durch die Auswahl besser aus, als es "
              "ist: Unter 20 voneinander "
              "unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch "
              "Zufall im Mittel z = 1,87. Mehr als Zufall ist "
              "darum erst ein z jenseits von ±3,02.");
}

} // namespace
