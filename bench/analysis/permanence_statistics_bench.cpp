// The statistics of the permanence library: 1,000,000 kept spins, in days of
// 360 spins on European and American wheels, counted from scratch as the
// window "Statistik der Permanenzen" does for the permanences chosen. The
// time per round is the figure to read (the goal is well under a second).
#include "analysis/permanence_statistics.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kSpins = 1'000'000;
constexpr std::size_t kDaySpins = 360;

struct Library {
    std::vector<std::vector<std::uint8_t>> days;
    std::vector<analysis::ZeroPockets> wheels;
};

Library makeLibrary() {
    Library library;
    std::mt19937 random(17);
    for (std::size_t made = 0; made < kSpins; made += kDaySpins) {
        const bool american = library.days.size() % 4 == 0;
        std::uniform_int_distribution<int> pocket(0, american ? analysis::kDoubleZeroSpin : 36);
        std::vector<std::uint8_t> day(std::min(kDaySpins, kSpins - made));
        for (std::uint8_t& spin : day)
            spin = static_cast<std::uint8_t>(pocket(random));
        library.days.push_back(std::move(day));
        library.wheels.push_back(american ? analysis::ZeroPockets::ZeroAndDoubleZero
                                          : analysis::ZeroPockets::Zero);
    }
    return library;
}

void PermanenceStatisticsOfAMillionSpins(benchmark::State& state) {
    const Library library = makeLibrary();
    for (auto _ : state) {
        analysis::PermanenceStatistics statistics;
        for (std::size_t d = 0; d < library.days.size(); ++d)
            statistics.add(library.days[d], library.wheels[d]);
        benchmark::DoNotOptimize(statistics.spinCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSpins));
}

} // namespace

BENCHMARK(PermanenceStatisticsOfAMillionSpins)->Unit(benchmark::kMillisecond);
