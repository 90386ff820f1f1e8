#pragma once

// A Marsch following one permanence spin by spin: before each spin it names
// the side to bet, or none. Constant time per spin; the runner of the
// tester calls it for every line and spin, so it lives in this header.

#include "analysis/number_classes.h"
#include "system_definition.h"

#include <cstdint>

namespace systems {

// The side a Marsch bets before a spin, or none.
enum class Pick : std::int8_t { None = -1, First = 0, Second = 1 };

constexpr Pick pickOf(BetSide side) {
    return side == BetSide::First ? Pick::First : Pick::Second;
}

constexpr Pick pickOf(analysis::Side side) {
    return side == analysis::Side::First    ? Pick::First
           : side == analysis::Side::Second ? Pick::Second
                                            : Pick::None;
}

constexpr Pick other(Pick pick) {
    return pick == Pick::None ? Pick::None : pick == Pick::First ? Pick::Second : Pick::First;
}

class MarschState {
public:
    explicit MarschState(const Marsch& marsch)
        : m_kind(marsch.kind), m_side(pickOf(marsch.side)), m_length(marsch.length),
          m_continue(marsch.continueSeries), m_countsRotations(marsch.kind == MarschKind::RotationWinner ||
                                                               marsch.kind == MarschKind::SideBehind),
          m_figureLength(static_cast<int>(marsch.figure.size())) {
        for (BetSide side : marsch.figure)
            m_figureBits = (m_figureBits << 1) | (side == BetSide::Second ? 1u : 0u);
        m_figureMask = m_figureLength >= 32 ? ~0u : (1u << m_figureLength) - 1;
    }

    // A new permanence: nothing seen yet.
    void restart() {
        m_last = Pick::None;
        m_seriesLength = 0;
        m_rotationSpins = 0;
        m_rotationFirst = 0;
        m_rotationSecond = 0;
        m_winner = Pick::None;
        m_history = 0;
        m_historyLength = 0;
    }

    // The side to bet before the next spin.
    Pick next() const {
        switch (m_kind) {
        case MarschKind::FixedSide:
            return m_side;
        case MarschKind::FollowLast:
            return m_last;
        case MarschKind::AgainstLast:
            return other(m_last);
        case MarschKind::AfterSeries:
            if (m_seriesLength < m_length)
                return Pick::None;
            return m_continue ? m_last : other(m_last);
        case MarschKind::RotationWinner:
            return m_winner;
        case MarschKind::SideBehind:
            if (m_rotationSpins == m_length || m_rotationFirst == m_rotationSecond)
                return Pick::None;
            return m_rotationFirst < m_rotationSecond ? Pick::First : Pick::Second;
        case MarschKind::Figure:
            if (m_historyLength < m_figureLength || (m_history & m_figureMask) != m_figureBits)
                return Pick::None;
            return m_side;
        }
        return Pick::None;
    }

    // The spin that fell, as the side of this line's chance; a zero is none
    // and changes nothing.
    void see(Pick side) {
        if (side == Pick::None)
            return;
        m_seriesLength = side == m_last ? m_seriesLength + 1 : 1;
        m_last = side;
        if (m_countsRotations)
            countInRotation(side);
        m_history = (m_history << 1) | (side == Pick::Second ? 1u : 0u);
        if (m_historyLength < 32)
            ++m_historyLength;
    }

private:
    void countInRotation(Pick side) {
        // A full rotation has given its winner; this spin starts the next.
        if (m_rotationSpins == m_length) {
            m_rotationSpins = 0;
            m_rotationFirst = 0;
            m_rotationSecond = 0;
        }
        ++m_rotationSpins;
        (side == Pick::First ? m_rotationFirst : m_rotationSecond) += 1;
        if (m_rotationSpins == m_length) {
            m_winner = m_rotationFirst > m_rotationSecond   ? Pick::First
                       : m_rotationSecond > m_rotationFirst ? Pick::Second
                                                            : Pick::None;
        }
    }

    MarschKind m_kind;
    Pick m_side;
    int m_length;
    bool m_continue;
    bool m_countsRotations;
    int m_figureLength;
    std::uint32_t m_figureBits = 0;
    std::uint32_t m_figureMask = 0;

    Pick m_last = Pick::None;
    int m_seriesLength = 0;
    int m_rotationSpins = 0;
    int m_rotationFirst = 0;
    int m_rotationSecond = 0;
    Pick m_winner = Pick::None;
    std::uint32_t m_history = 0;
    int m_historyLength = 0;
};

} // namespace systems
