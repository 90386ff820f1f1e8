#include "bet_odds.h"

namespace systems {

namespace {

using analysis::Side;

// The pockets of a wheel as spin values: 1 to 36, then 0, then 00.
std::vector<int> pocketsOf(analysis::ZeroPockets wheel) {
    std::vector<int> pockets;
    for (int n = 1; n <= 36; ++n)
        pockets.push_back(n);
    if (wheel != analysis::ZeroPockets::None)
        pockets.push_back(0);
    if (wheel == analysis::ZeroPockets::ZeroAndDoubleZero)
        pockets.push_back(analysis::kDoubleZeroSpin);
    return pockets;
}

Side sideOf(int bet) {
    return bet % 2 == 0 ? Side::First : Side::Second;
}

bool onSide(int bet, int value) {
    return analysis::permanenceSide(bet / 2, value) == sideOf(bet);
}

bool isZero(int value) {
    return value == 0 || value == analysis::kDoubleZeroSpin;
}

// The result of one unit on `bet` when `value` falls and, for a stake in
// prison, `next` decides it.
double unitResult(int bet, int value, int next, ZeroRule rule) {
    if (!isZero(value))
        return onSide(bet, value) ? 1 : -1;
    switch (rule) {
    case ZeroRule::Loses:
        return -1;
    case ZeroRule::Partage:
        return -0.5;
    case ZeroRule::Prison:
        return onSide(bet, next) ? 0 : -1;
    }
    return -1;
}

} // namespace

BetOdds betOdds(analysis::ZeroPockets wheel, ZeroRule rule) {
    const std::vector<int> pockets = pocketsOf(wheel);
    // Results are whole or half units, so the sums below are exact; the
    // division comes last.
    const double pairs = static_cast<double>(pockets.size() * pockets.size());
    std::array<double, 6> sums{};
    std::array<std::array<double, 6>, 6> products{};
    // Every pair of this spin and the next, equally likely; the next spin
    // matters only for a stake in prison.
    for (int value : pockets) {
        for (int next : pockets) {
            std::array<double, 6> results{};
            for (int bet = 0; bet < 6; ++bet)
                results[static_cast<std::size_t>(bet)] = unitResult(bet, value, next, rule);
            for (std::size_t i = 0; i < 6; ++i) {
                sums[i] += results[i];
                for (std::size_t j = 0; j < 6; ++j)
                    products[i][j] += results[i] * results[j];
            }
        }
    }
    BetOdds odds;
    odds.mean = sums[0] / pairs;
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t j = 0; j < 6; ++j)
            odds.covariance[i][j] = (products[i][j] * pairs - sums[i] * sums[j]) / (pairs * pairs);
    }
    return odds;
}

analysis::ZeroPockets effectiveWheel(analysis::ZeroPockets stated, bool hasZero, bool hasDoubleZero) {
    if (hasDoubleZero)
        return analysis::ZeroPockets::ZeroAndDoubleZero;
    if (hasZero && stated == analysis::ZeroPockets::None)
        return analysis::ZeroPockets::Zero;
    return stated;
}

} // namespace systems
