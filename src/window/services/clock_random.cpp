#include "clock_random.h"

#include <chrono>

namespace window {

ClockRandom::ClockRandom()
    : m_engine(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

double ClockRandom::next() {
    const double r = m_uniform(m_engine);
    return r < 1.0 ? r : 0.0; // the distribution may round up to 1 on rare values
}

} // namespace window
