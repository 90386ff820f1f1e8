// Whether a result is more than chance, in the words the player reads: the
// verdict of a z-score against the threshold for one system or many, the
// German decimals, and the note under a table of several systems.

#include "systems/chance_verdict.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace systems;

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

} // namespace
