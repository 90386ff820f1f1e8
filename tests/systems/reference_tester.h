#pragma once

// A second, plain implementation of the system tester, written from the
// rulebook (docs/system-tester.md) alone: a loop over the spins with the
// rulebook's steps in their order, slow and without shortcuts, so that the
// tests can hold the core against it. It shares nothing with the core but
// the data types.

#include "systems/system_definition.h"
#include "systems/system_run.h"

#include <array>
#include <cstddef>
#include <span>

namespace reference {

// What one unit staked on a side bet brings on a wheel under a zero rule,
// and how two side bets on the same spin vary together, counted over every
// pocket (and, for a stake in prison, every pocket of the next spin).
struct UnitOdds {
    double mean = 0;
    std::array<std::array<double, 6>, 6> covariance{};
};
UnitOdds unitOdds(analysis::ZeroPockets wheel, systems::ZeroRule rule);

// Plays `system` over `permanences` as the rulebook says. The bankroll curve
// is drawn with a point after every `spinsPerPoint` spins (and after the
// last); none when `spinsPerPoint` is 0.
systems::SystemResult playByTheRulebook(const systems::SystemDefinition& system,
                                        std::span<const systems::TestedPermanence> permanences,
                                        std::size_t spinsPerPoint = 0);

} // namespace reference
