#pragma once

// What a bet of one unit on a side of an even chance brings on average, and
// how much bets on the same spin vary together, for a wheel and a zero
// rule: the house edge that no system changes.

#include "analysis/permanence_statistics.h"
#include "system_definition.h"

#include <array>

namespace systems {

struct BetOdds {
    // The mean result of one unit staked: 0 without zero, -1/37 on a
    // single-zero wheel where zero loses, -1/74 with partage.
    double mean = 0;
    // The covariance of the results of one unit on side bet i and one on
    // side bet j placed on the same spin (a prison's next spin included); a
    // side bet's index is its chance times 2 plus its side (0 first, 1
    // second), 0 to 5.
    std::array<std::array<double, 6>, 6> covariance{};
};

// Every pocket of the wheel equally likely; a stake in prison is decided by
// the next spin of the same wheel.
BetOdds betOdds(analysis::ZeroPockets wheel, ZeroRule rule);

// The wheel a permanence was played on: the one it states, or a larger one
// where its spins hold a zero or a double zero that wheel lacks.
analysis::ZeroPockets effectiveWheel(analysis::ZeroPockets stated, bool hasZero, bool hasDoubleZero);

} // namespace systems
