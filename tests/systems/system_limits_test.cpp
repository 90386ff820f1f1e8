// The limits written by hand from the rulebook: the table's minimum and
// maximum, stop-loss and take-profit ending a day, the ruin and where it
// fell, and what each day shows.

#include "spin_by_spin.h"
#include "systems/system_run.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace systems;
using testing_systems::alwaysRed;
using testing_systems::playDays;
using testing_systems::progressionOf;
using testing_systems::resultsBySpin;

TEST(TableLimits, StakesInWholeUnitsWithinTheTable) {
    struct Row {
        Cents unit;
        Cents minimum;
        Cents maximum;
        long long lowest;
        long long highest;
    };
    const Row rows[] = {
        {100, 0, 0, 1, kLargestStake},
        {100, 100, 0, 1, kLargestStake},
        {100, 250, 0, 3, kLargestStake},
        {100, 300, 1050, 3, 10},
        {37, 100, 1000, 3, 27},
        {500, 100, 500, 1, 1},
        {1, 0, kLargestAmount, 1, kLargestAmount},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("unit " + std::to_string(row.unit) + ", table " + std::to_string(row.minimum) + " to " +
                     std::to_string(row.maximum));
        Limits limits;
        limits.unit = row.unit;
        limits.tableMinimum = row.minimum;
        limits.tableMaximum = row.maximum;
        EXPECT_EQ(minimumStake(limits), row.lowest);
        EXPECT_EQ(maximumStake(limits), row.highest);
    }
}

TEST(TableLimits, TheMinimumRaisesAStakeAndTheProgressionGoesOnByItsOwn) {
    // 2,50 € at least with a unit of 1 €: 3 units.
    SystemDefinition flat = alwaysRed();
    flat.limits.tableMinimum = 250;
    EXPECT_EQ(resultsBySpin(flat, {"SR"}), (std::vector<double>{-3, 3}));

    // The Martingale wants 1, 2, 4, 8, 16: the table takes 3, 3, 4, 8, 16.
    SystemDefinition martingale = alwaysRed(progressionOf(ProgressionKind::Martingale));
    martingale.limits.tableMinimum = 250;
    EXPECT_EQ(resultsBySpin(martingale, {"SSSSR"}), (std::vector<double>{-3, -3, -4, -8, 16}));
}

TEST(TableLimits, AFirstStakeAboveTheMaximumIsBetAtTheMaximum) {
    SystemDefinition system = alwaysRed();
    system.progression.kind = ProgressionKind::StakeList;
    system.progression.stakes = {5, 1};
    system.progression.onLoss = ListStep::Next;
    system.limits.tableMaximum = 300;
    for (AtMaximum rule : {AtMaximum::RestartProgression, AtMaximum::PlayMaximum}) {
        SCOPED_TRACE(atMaximumName(rule));
        system.limits.atMaximum = rule;
        EXPECT_EQ(resultsBySpin(system, {"SSS"}), (std::vector<double>{-3, -1, -3}));
    }
}

TEST(DayLimits, StopLossAndTakeProfitEndTheDayAndTheNextStartsAfresh) {
    struct Row {
        const char* name;
        Cents stopLoss;
        Cents takeProfit;
        std::vector<std::string> days;
        std::vector<DayResult> results;
    };
    const Row rows[] = {
        {"stop-loss of 2,50 € reached by the third loss",
         250,
         0,
         {"SSSRR", "R"},
         {{"Tag 1", 5, 3, -3, DayEnd::StopLoss}, {"Tag 2", 1, 1, 1, DayEnd::Played}}},
        {"stop-loss of exactly 2 €", 200, 0, {"SRSSR"}, {{"Tag 1", 5, 4, -2, DayEnd::StopLoss}}},
        {"take-profit of 2 €",
         0,
         200,
         {"RSRRR", "S"},
         {{"Tag 1", 5, 4, 2, DayEnd::TakeProfit}, {"Tag 2", 1, 1, -1, DayEnd::Played}}},
        {"neither reached", 300, 300, {"SSRR"}, {{"Tag 1", 4, 4, 0, DayEnd::Played}}},
        {"an empty day", 100, 100, {""}, {{"Tag 1", 0, 0, 0, DayEnd::Played}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SystemDefinition system = alwaysRed();
        system.limits.stopLoss = row.stopLoss;
        system.limits.takeProfit = row.takeProfit;
        EXPECT_EQ(playDays(system, row.days).days, row.results);
    }
}

TEST(Ruin, WhereTheCapitalRanOutAndNothingIsBetAfter) {
    struct Row {
        const char* name;
        Cents capital;
        std::vector<std::string> days;
        std::optional<RuinPlace> ruin;
        std::vector<DayResult> results;
        double capitalNeeded;
    };
    const Row rows[] = {
        // 1 and 2 lost pay out the 3 € exactly; the 4 cannot be paid.
        {"Martingale on the first day",
         300,
         {"SSRR", "R"},
         RuinPlace{0, 3, 3},
         {{"Tag 1", 4, 2, -3, DayEnd::Ruin}, {"Tag 2", 1, 0, 0, DayEnd::AfterRuin}},
         7},
        // The capital goes on from day to day; a value above 37 is no spin.
        {"Martingale on the second day",
         200,
         {"S", "xSS"},
         RuinPlace{1, 2, 3},
         {{"Tag 1", 1, 1, -1, DayEnd::Played}, {"Tag 2", 2, 1, -1, DayEnd::Ruin}},
         4},
        {"a capital of 2,50 €", 250, {"SS"}, RuinPlace{0, 2, 2}, {{"Tag 1", 2, 1, -1, DayEnd::Ruin}}, 3},
        // 1, 2, 4 lost leave 8 €, the 8 that win.
        {"just the capital needed", 1500, {"SSSR"}, std::nullopt, {{"Tag 1", 4, 4, 1, DayEnd::Played}}, 15},
        {"no capital, no ruin", 0, {"SSSR"}, std::nullopt, {{"Tag 1", 4, 4, 1, DayEnd::Played}}, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SystemDefinition system = alwaysRed(progressionOf(ProgressionKind::Martingale));
        system.limits.capital = row.capital;
        const SystemResult result = playDays(system, row.days);
        EXPECT_EQ(result.ruin, row.ruin);
        EXPECT_EQ(result.days, row.results);
        EXPECT_EQ(result.capitalNeeded, row.capitalNeeded) << "the spin of the ruin included";
    }
}

TEST(DayResults, AStakeInPrisonAtTheDaysEndComesBackHalf) {
    // The half is lost on the first day; with the loss of the next day's
    // first bet, two losses in a row.
    SystemDefinition system = alwaysRed();
    system.zeroRule = ZeroRule::Prison;
    const SystemResult result = playDays(system, {"R0", "S"});
    EXPECT_EQ(result.days, (std::vector<DayResult>{{"Tag 1", 2, 2, 0.5, DayEnd::Played},
                                                   {"Tag 2", 1, 1, -1, DayEnd::Played}}));
    EXPECT_EQ(result.bets, 3);
    EXPECT_EQ(result.wins, 1);
    EXPECT_EQ(result.losses, 2);
    EXPECT_EQ(result.longestLosingRun, 2);
    EXPECT_EQ(result.net, -0.5);
}

} // namespace
