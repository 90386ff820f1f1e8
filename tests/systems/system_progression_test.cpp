// Each progression's stakes on a short permanence, written by hand from the
// rulebook: what a line always on red wins or loses on each spin.

#include "spin_by_spin.h"
#include "systems/system_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace systems;
using testing_systems::alwaysRed;
using testing_systems::playDays;
using testing_systems::progressionOf;
using testing_systems::resultsBySpin;

Progression stakeList(std::vector<long long> stakes, ListStep onWin, ListStep onLoss) {
    Progression progression;
    progression.kind = ProgressionKind::StakeList;
    progression.stakes = std::move(stakes);
    progression.onWin = onWin;
    progression.onLoss = onLoss;
    return progression;
}

TEST(ProgressionStakes, EachProgressionOnAShortPermanence) {
    struct Row {
        const char* name;
        Progression progression;
        ZeroRule zeroRule;
        std::string spins;           // R red, S black, 0 zero
        std::vector<double> results; // the bankroll's change on each spin
    };
    using enum ListStep;
    const Row rows[] = {
        {"Masse égale", progressionOf(ProgressionKind::Flat), ZeroRule::Loses, "SSR0", {-1, -1, 1, -1}},
        // 1, 1, 2, 3 lost; 5 won, two back to 2, won, back to the first 1;
        // lost, the next 1; won, back to the first, not before it.
        {"Fibonacci",
         progressionOf(ProgressionKind::Fibonacci),
         ZeroRule::Loses,
         "SSSSRRRSRR",
         {-1, -1, -2, -3, 5, 2, 1, -1, 1, 1}},
        {"d'Alembert",
         progressionOf(ProgressionKind::DAlembert),
         ZeroRule::Loses,
         "SSSRRRRR",
         {-1, -2, -3, 4, 3, 2, 1, 1}},
        {"Martingale: a partage counts as a loss",
         progressionOf(ProgressionKind::Martingale),
         ZeroRule::Partage,
         "0R",
         {-0.5, 2}},
        // 1 lost, 2 in prison and freed: the Martingale stays at 2.
        {"Martingale: a freed stake is neither won nor lost",
         progressionOf(ProgressionKind::Martingale),
         ZeroRule::Prison,
         "S0RR",
         {-1, -2, 2, 2}},
        // 1, 2, 5 lost; after the last the first: 1 won, 1 lost, 2 won.
        {"Einsatzliste: on a win the first, on a loss the next",
         stakeList({1, 2, 5}, First, Next),
         ZeroRule::Loses,
         "SSSRSR",
         {-1, -2, -5, 1, -1, 2}},
        {"Einsatzliste: on a win one back",
         stakeList({1, 2, 5}, Down, Next),
         ZeroRule::Loses,
         "SSRRR",
         {-1, -2, 5, 2, 1}},
        {"Einsatzliste: on a win the next, on a loss the first",
         stakeList({1, 2, 5}, Next, First),
         ZeroRule::Loses,
         "RRRRSR",
         {1, 2, 5, 1, -2, 1}},
        {"Einsatzliste: on a loss one back, the first stays",
         stakeList({1, 2, 5}, Next, Down),
         ZeroRule::Loses,
         "RRSSSS",
         {1, 2, -5, -2, -1, -1}},
        {"Einsatzliste: the next whatever comes",
         stakeList({1, 2, 5}, Next, Next),
         ZeroRule::Loses,
         "RSRS",
         {1, -2, 5, -1}},
        {"Einsatzliste: starts at its first stake",
         stakeList({3, 1}, First, First),
         ZeroRule::Loses,
         "SR",
         {-3, 3}},
        {"Einsatzliste: one back from the first stays",
         stakeList({1, 2, 5}, Down, Down),
         ZeroRule::Loses,
         "RS",
         {1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(resultsBySpin(alwaysRed(row.progression, row.zeroRule), {row.spins}), row.results);
    }
}

TEST(ProgressionStakes, EachProgressionStartsAfreshEachDay) {
    // After two losses the next stake would be 4, 3, 2; the new day bets 1.
    for (ProgressionKind kind :
         {ProgressionKind::Martingale, ProgressionKind::DAlembert, ProgressionKind::Fibonacci}) {
        SCOPED_TRACE(progressionText(progressionOf(kind)));
        const std::vector<double> results = resultsBySpin(alwaysRed(progressionOf(kind)), {"SS", "R"});
        ASSERT_EQ(results.size(), 3u);
        EXPECT_EQ(results[2], 1);
    }
}

TEST(ProgressionStakes, WithoutATableMaximumNoStakeGrowsBeyondTwoToTheFortieth) {
    // The Martingale doubles to 2^40 and stays there.
    const SystemResult martingale =
        playDays(alwaysRed(progressionOf(ProgressionKind::Martingale)), {std::string(45, 'S')});
    EXPECT_EQ(martingale.largestStake, kLargestStake);
    EXPECT_EQ(martingale.turnover, static_cast<double>((2 * kLargestStake - 1) + 4 * kLargestStake));

    // The Fibonacci numbers stop at the last within it, F(59); after a win
    // the stake goes two numbers back, to F(57).
    const long long f57 = 365'435'296'162;
    const long long f59 = 956'722'026'041;
    const long long f61 = 2'504'730'781'961; // F(1) + … + F(59) = F(61) - 1
    SystemDefinition fibonacci = alwaysRed(progressionOf(ProgressionKind::Fibonacci));
    const SystemResult lost = playDays(fibonacci, {std::string(70, 'S')});
    EXPECT_EQ(lost.largestStake, f59);
    EXPECT_EQ(lost.turnover, static_cast<double>((f61 - 1) + 11 * f59));
    const std::vector<double> results = resultsBySpin(fibonacci, {std::string(70, 'S') + "RR"});
    ASSERT_EQ(results.size(), 72u);
    EXPECT_EQ(results[70], static_cast<double>(f59));
    EXPECT_EQ(results[71], static_cast<double>(f57));
}

} // namespace
