#pragma once

#include "analysis/platform.h"

#include <random>

namespace window {

// The program's random generator: uniform values 0 <= r < 1, seeded once from
// the time of day when it is made.
class ClockRandom : public analysis::RandomSource {
public:
    ClockRandom();
    double next() override;

private:
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

} // namespace window
