#pragma once

// The statistics of kept permanences, many at once: per pocket of the wheel
// (0, 00 and 1 to 36) the hits and the longest absence, per side of each
// even chance the hits and the longest series. Unlike the window's own
// statistics (statistics.h) these know zero. Each permanence stands alone:
// a series or an absence ends with its permanence, a day does not go on
// into the next.

#include "number_classes.h"

#include <array>
#include <cstdint>
#include <span>

namespace analysis {

// The double zero of an American wheel as a spin value (the library's too).
inline constexpr int kDoubleZeroSpin = 37;
// 0 to 36 and the double zero.
inline constexpr int kPocketCount = 38;

// Which zeros the wheel of a permanence has.
enum class ZeroPockets {
    None,              // 1 to 36 only
    Zero,              // European: 0 to 36
    ZeroAndDoubleZero, // American: 0, 00 and 1 to 36
};

struct PocketFigures {
    long long hits = 0;
    // The most spins in a row without the pocket within one permanence (its
    // absence at a permanence's end included), over the permanences whose
    // wheel has the pocket.
    long long longestAbsence = 0;
    bool operator==(const PocketFigures&) const = default;
};

struct SeriesFigures {
    long long hits = 0;
    // The most hits of the side in a row within one permanence. Zero
    // belongs to no side and does not end a series.
    long long longestSeries = 0;
    bool operator==(const SeriesFigures&) const = default;
};

class PermanenceStatistics {
public:
    static constexpr int kChanceCount = 3;

    // One permanence, oldest spin first: values 0 to 36 or kDoubleZeroSpin.
    // A value the wheel lacks counts all the same (its pocket then counts as
    // the wheel's for this permanence); a value above kDoubleZeroSpin is not
    // a spin and is left out. Linear in the spins.
    void add(std::span<const std::uint8_t> spins, ZeroPockets wheel);

    long long permanenceCount() const { return m_permanences; }
    long long spinCount() const { return m_spins; }
    // The hits of 0 and 00 together.
    long long zeroHits() const { return pocket(0).hits + pocket(kDoubleZeroSpin).hits; }
    // Whether a permanence added had a zero, or a double zero.
    bool hasZero() const { return m_hasPocket[0]; }
    bool hasDoubleZero() const { return m_hasPocket[kDoubleZeroSpin]; }

    // `value` 0 to 36 or kDoubleZeroSpin.
    const PocketFigures& pocket(int value) const { return m_pockets[static_cast<std::size_t>(value)]; }
    // Chances in the order of kChances (red/black, even/odd, manque/passe);
    // side 0 is the first side (red, even, manque).
    const SeriesFigures& side(int chance, int side) const {
        return m_sides[static_cast<std::size_t>(chance)][static_cast<std::size_t>(side)];
    }

    bool operator==(const PermanenceStatistics&) const = default;

private:
    long long m_permanences = 0;
    long long m_spins = 0;
    std::array<PocketFigures, kPocketCount> m_pockets{};
    std::array<bool, kPocketCount> m_hasPocket{};
    std::array<std::array<SeriesFigures, 2>, kChanceCount> m_sides{};
};

// The side of each even chance a spin value falls on, in the order of
// kChances; Neither for 0 and 00.
Side permanenceSide(int chance, int value);

} // namespace analysis
