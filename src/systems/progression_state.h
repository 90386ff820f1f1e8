#pragma once

// A progression following the wins and losses of one line: the stake of its
// next bet, in units. Constant time per bet; the runner calls it for every
// bet, so it lives in this header.

#include "system_definition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace systems {

class ProgressionState {
public:
    // `progression` must outlive the state: a stake list is read in place.
    explicit ProgressionState(const Progression& progression)
        : m_kind(progression.kind), m_paroliWins(progression.paroliWins), m_list(progression.stakes),
          m_onWin(progression.onWin), m_onLoss(progression.onLoss) {
        restart();
    }

    // Back to the first stake.
    void restart() { m_step = m_kind == ProgressionKind::DAlembert ? 1 : 0; }

    // The stake of the next bet, at most kLargestStake.
    long long stake() const {
        switch (m_kind) {
        case ProgressionKind::Flat:
            return 1;
        case ProgressionKind::Martingale:
        case ProgressionKind::Paroli:
            return 1LL << m_step;
        case ProgressionKind::DAlembert:
            return m_step;
        case ProgressionKind::Fibonacci:
            return fibonacci()[static_cast<std::size_t>(m_step)];
        case ProgressionKind::StakeList:
            return m_list.empty() ? 1 : m_list[static_cast<std::size_t>(m_step)];
        }
        return 1;
    }

    void win() {
        switch (m_kind) {
        case ProgressionKind::Flat:
            return;
        case ProgressionKind::Martingale:
            m_step = 0;
            return;
        case ProgressionKind::DAlembert:
            m_step = std::max(1LL, m_step - 1);
            return;
        case ProgressionKind::Fibonacci:
            m_step = std::max(0LL, m_step - 2);
            return;
        case ProgressionKind::Paroli:
            m_step = m_step + 1 >= m_paroliWins ? 0 : m_step + 1;
            return;
        case ProgressionKind::StakeList:
            move(m_onWin);
            return;
        }
    }

    void loss() {
        switch (m_kind) {
        case ProgressionKind::Flat:
            return;
        case ProgressionKind::Martingale:
            m_step = std::min(m_step + 1, kLargestMartingaleStep);
            return;
        case ProgressionKind::DAlembert:
            m_step = std::min(m_step + 1, kLargestStake);
            return;
        case ProgressionKind::Fibonacci:
            m_step = std::min(m_step + 1, static_cast<long long>(fibonacci().size()) - 1);
            return;
        case ProgressionKind::Paroli:
            m_step = 0;
            return;
        case ProgressionKind::StakeList:
            move(m_onLoss);
            return;
        }
    }

private:
    static constexpr long long kLargestMartingaleStep = 40; // 2^40 = kLargestStake

    // 1, 1, 2, 3, 5, … up to the last below kLargestStake.
    static std::span<const long long> fibonacci() {
        static const auto numbers = [] {
            std::array<long long, 59> made{};
            made[0] = 1;
            made[1] = 1;
            for (std::size_t i = 2; i < made.size(); ++i)
                made[i] = made[i - 1] + made[i - 2];
            return made;
        }();
        return numbers;
    }

    void move(ListStep step) {
        const auto last = static_cast<long long>(m_list.size()) - 1;
        switch (step) {
        case ListStep::First:
            m_step = 0;
            return;
        case ListStep::Down:
            m_step = std::max(0LL, m_step - 1);
            return;
        case ListStep::Next:
            m_step = m_step >= last ? 0 : m_step + 1;
            return;
        }
    }

    ProgressionKind m_kind;
    long long m_paroliWins;
    std::span<const long long> m_list;
    ListStep m_onWin;
    ListStep m_onLoss;
    // The Martingale's doublings, the d'Alembert's stake, the place in the
    // Fibonacci numbers or in the list, the Paroli's wins in a row.
    long long m_step = 0;
};

} // namespace systems
