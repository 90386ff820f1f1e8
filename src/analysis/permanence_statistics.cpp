#include "permanence_statistics.h"

#include <algorithm>

namespace analysis {

namespace {

constexpr std::uint8_t kNoSide = 2;

// Per spin value and chance: 0 for the first side, 1 for the second, kNoSide
// for zero; made once, so that a spin costs three look-ups.
using SideTable = std::array<std::array<std::uint8_t, PermanenceStatistics::kChanceCount>, kPocketCount>;

const SideTable& sideTable() {
    static const SideTable table = [] {
        SideTable made{};
        for (int value = 0; value < kPocketCount; ++value) {
            for (int chance = 0; chance < PermanenceStatistics::kChanceCount; ++chance) {
                const Side side = permanenceSide(chance, value);
                made[static_cast<std::size_t>(value)][static_cast<std::size_t>(chance)] =
                    side == Side::First    ? 0
                    : side == Side::Second ? 1
                                           : kNoSide;
            }
        }
        return made;
    }();
    return table;
}

bool wheelHas(ZeroPockets wheel, int value) {
    if (value == 0)
        return wheel != ZeroPockets::None;
    if (value == kDoubleZeroSpin)
        return wheel == ZeroPockets::ZeroAndDoubleZero;
    return true;
}

} // namespace

Side permanenceSide(int chance, int value) {
    if (value < 1 || value > 36)
        return Side::Neither;
    switch (chance) {
    case 0:
        return redBlackSide(value);
    case 1:
        return evenOddSide(value);
    case 2:
        return manquePasseSide(value);
    default:
        return Side::Neither;
    }
}

void PermanenceStatistics::add(std::span<const std::uint8_t> spins, ZeroPockets wheel) {
    const SideTable& sides = sideTable();
    // Per pocket the spin of its last hit in this permanence, counted from
    // 1; 0 while it has not come.
    std::array<long long, kPocketCount> lastHit{};
    std::array<long long, kPocketCount> hits{};
    std::array<std::uint8_t, kChanceCount> seriesSide{kNoSide, kNoSide, kNoSide};
    std::array<long long, kChanceCount> seriesLength{};
    long long spin = 0;
    for (const std::uint8_t value : spins) {
        if (value >= kPocketCount)
            continue;
        ++spin;
        PocketFigures& pocket = m_pockets[value];
        pocket.longestAbsence = std::max(pocket.longestAbsence, spin - lastHit[value] - 1);
        lastHit[value] = spin;
        ++hits[value];
        for (std::size_t chance = 0; chance < kChanceCount; ++chance) {
            const std::uint8_t side = sides[value][chance];
            if (side == kNoSide)
                continue;
            seriesLength[chance] = side == seriesSide[chance] ? seriesLength[chance] + 1 : 1;
            seriesSide[chance] = side;
            SeriesFigures& figures = m_sides[chance][side];
            ++figures.hits;
            figures.longestSeries = std::max(figures.longestSeries, seriesLength[chance]);
        }
    }
    // The absences going on end with the permanence, of the pockets its wheel
    // has or that came all the same.
    for (int value = 0; value < kPocketCount; ++value) {
        const auto v = static_cast<std::size_t>(value);
        if (!wheelHas(wheel, value) && hits[v] == 0)
            continue;
        m_hasPocket[v] = true;
        m_pockets[v].hits += hits[v];
        m_pockets[v].longestAbsence = std::max(m_pockets[v].longestAbsence, spin - lastHit[v]);
    }
    ++m_permanences;
    m_spins += spin;
}

} // namespace analysis
