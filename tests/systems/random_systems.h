#pragma once

// Random systems and permanences for the property tests: every Marsch,
// progression, zero rule and limit, and permanences with the wheels' zeros,
// values that are no spins and long runs of one side that push progressions
// to their limits.

#include "systems/system_definition.h"
#include "systems/system_run.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testing_systems {

// Permanences with their own storage, since TestedPermanence only views its
// spins.
struct RandomPermanences {
    std::vector<std::vector<std::uint8_t>> spins;
    std::vector<analysis::ZeroPockets> wheels;
    std::vector<systems::TestedPermanence> tested() const;
};

systems::SystemDefinition randomSystem(std::mt19937_64& random);
RandomPermanences randomPermanences(std::mt19937_64& random);

// What a failing case was, to read and to write down as a test.
std::string describe(const systems::SystemDefinition& system);
std::string describe(const RandomPermanences& permanences);

} // namespace testing_systems
