#include "random_systems.h"

#include <algorithm>
#include <sstream>

namespace testing_systems {

using namespace systems;
using analysis::ZeroPockets;

namespace {

constexpr std::uint8_t kDoubleZero = 37;

long long between(std::mt19937_64& random, long long low, long long high) {
    return std::uniform_int_distribution<long long>(low, high)(random);
}

bool chance(std::mt19937_64& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

template <typename Enum> Enum anyOf(std::mt19937_64& random, int count) {
    return static_cast<Enum>(between(random, 0, count - 1));
}

BetSide anySide(std::mt19937_64& random) {
    return anyOf<BetSide>(random, 2);
}

Marsch randomMarsch(std::mt19937_64& random) {
    Marsch marsch;
    marsch.kind = anyOf<MarschKind>(random, 7);
    switch (marsch.kind) {
    case MarschKind::FixedSide:
    case MarschKind::FollowLast:
    case MarschKind::AgainstLast:
        marsch.side = anySide(random);
        break;
    case MarschKind::AfterSeries:
        marsch.length = static_cast<int>(chance(random, 0.9) ? between(random, 1, 6)
                                                             : between(random, 7, kLongestSeries));
        marsch.continueSeries = chance(random, 0.5);
        break;
    case MarschKind::RotationWinner:
    case MarschKind::SideBehind:
        marsch.length = static_cast<int>(chance(random, 0.85)  ? between(random, 1, 12)
                                         : chance(random, 0.8) ? between(random, 13, 80)
                                                               : kLongestRotation);
        break;
    case MarschKind::Figure: {
        const long long length =
            chance(random, 0.9) ? between(random, 1, 4) : between(random, 5, kLongestFigure);
        for (long long i = 0; i < length; ++i)
            marsch.figure.push_back(anySide(random));
        marsch.side = anySide(random);
        break;
    }
    }
    return marsch;
}

Progression randomProgression(std::mt19937_64& random) {
    Progression progression;
    progression.kind = anyOf<ProgressionKind>(random, 6);
    progression.paroliWins =
        static_cast<int>(chance(random, 0.8) ? between(random, 1, 4) : between(random, 5, kMostParoliWins));
    if (progression.kind == ProgressionKind::StakeList) {
        const long long count =
            chance(random, 0.9) ? between(random, 1, 8) : between(random, 9, kMostListStakes);
        for (long long i = 0; i < count; ++i)
            progression.stakes.push_back(chance(random, 0.95) ? between(random, 1, 20)
                                                              : between(random, 1, kLargestListStake));
    }
    progression.onWin = anyOf<ListStep>(random, 3);
    progression.onLoss = anyOf<ListStep>(random, 3);
    return progression;
}

Limits randomLimits(std::mt19937_64& random) {
    Limits limits;
    const Cents units[] = {100, 100, 100, 1, 37, 250, 500, 1000};
    limits.unit = units[between(random, 0, std::size(units) - 1)];
    const Cents unit = limits.unit;
    if (chance(random, 0.4))
        limits.tableMinimum =
            chance(random, 0.5) ? unit * between(random, 1, 5) : between(random, 1, 5 * unit);
    if (chance(random, 0.5)) {
        const long long lowest = std::max(1LL, (limits.tableMinimum + unit - 1) / unit);
        const long long span = chance(random, 0.6)   ? between(random, 0, 3)
                               : chance(random, 0.7) ? between(random, 4, 100)
                                                     : between(random, 101, 100'000);
        limits.tableMaximum = (lowest + span) * unit + between(random, 0, unit - 1);
        if (chance(random, 0.03))
            limits.tableMaximum = kLargestAmount; // a maximum beyond every stake but the largest
    }
    limits.atMaximum = anyOf<AtMaximum>(random, 2);
    if (chance(random, 0.5))
        limits.capital = unit * (chance(random, 0.5) ? between(random, 1, 30) : between(random, 31, 3000)) +
                         between(random, 0, unit - 1);
    if (chance(random, 0.3))
        limits.stopLoss = unit * between(random, 1, 60) + between(random, 0, unit - 1);
    if (chance(random, 0.3))
        limits.takeProfit = unit * between(random, 1, 60) + between(random, 0, unit - 1);
    return limits;
}

// A spin on `wheel`, any pocket equally likely.
std::uint8_t anyPocket(std::mt19937_64& random, ZeroPockets wheel) {
    switch (wheel) {
    case ZeroPockets::None:
        return static_cast<std::uint8_t>(between(random, 1, 36));
    case ZeroPockets::Zero:
        return static_cast<std::uint8_t>(between(random, 0, 36));
    case ZeroPockets::ZeroAndDoubleZero:
        return static_cast<std::uint8_t>(between(random, 0, kDoubleZero));
    }
    return 1;
}

// A number 1 to 36 on the side `side` of `chanceIndex`.
std::uint8_t numberOnSide(std::mt19937_64& random, int chanceIndex, BetSide side) {
    static const std::vector<std::uint8_t> red = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                  19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (;;) {
        const auto number = static_cast<std::uint8_t>(between(random, 1, 36));
        bool first = false;
        switch (chanceIndex) {
        case 0:
            first = std::find(red.begin(), red.end(), number) != red.end();
            break;
        case 1:
            first = number % 2 == 0;
            break;
        default:
            first = number <= 18;
            break;
        }
        if (first == (side == BetSide::First))
            return number;
    }
}

std::vector<std::uint8_t> randomSpins(std::mt19937_64& random, ZeroPockets wheel) {
    const long long length = chance(random, 0.1)    ? 0
                             : chance(random, 0.1)  ? 1
                             : chance(random, 0.95) ? between(random, 2, 120)
                                                    : between(random, 121, 400);
    std::vector<std::uint8_t> spins;
    while (static_cast<long long>(spins.size()) < length) {
        if (chance(random, 0.01)) {
            // A long run of one side, now and then broken by a zero.
            const int chanceIndex = static_cast<int>(between(random, 0, 2));
            const BetSide side = anySide(random);
            const long long run = between(random, 10, 70);
            for (long long i = 0; i < run; ++i)
                spins.push_back(wheel != ZeroPockets::None && chance(random, 0.03)
                                    ? 0
                                    : numberOnSide(random, chanceIndex, side));
        } else if (chance(random, 0.02)) {
            spins.push_back(static_cast<std::uint8_t>(between(random, kDoubleZero + 1, 255))); // no spin
        } else {
            spins.push_back(anyPocket(random, wheel));
        }
    }
    return spins;
}

const char* wheelName(ZeroPockets wheel) {
    switch (wheel) {
    case ZeroPockets::None:
        return "none";
    case ZeroPockets::Zero:
        return "0";
    case ZeroPockets::ZeroAndDoubleZero:
        return "0+00";
    }
    return "?";
}

} // namespace

std::vector<TestedPermanence> RandomPermanences::tested() const {
    std::vector<TestedPermanence> result;
    for (std::size_t i = 0; i < spins.size(); ++i)
        result.push_back(TestedPermanence{"Tag " + std::to_string(i + 1), spins[i], wheels[i]});
    return result;
}

SystemDefinition randomSystem(std::mt19937_64& random) {
    for (;;) {
        SystemDefinition system;
        system.name = "Zufall";
        const long long lineCount = between(random, 1, static_cast<long long>(kMostLines));
        for (long long i = 0; i < lineCount; ++i)
            system.lines.push_back(BetLine{anyOf<Chance>(random, kChanceCount), randomMarsch(random)});
        if (chance(random, 0.1) && system.lines.size() < kMostLines) {
            // Both sides of one chance at once.
            BetLine mirror = system.lines.front();
            mirror.marsch.kind = MarschKind::FixedSide;
            system.lines.front().marsch.kind = MarschKind::FixedSide;
            mirror.marsch.side = opposite(system.lines.front().marsch.side);
            system.lines.push_back(mirror);
        }
        system.progression = randomProgression(random);
        system.limits = randomLimits(random);
        system.zeroRule = anyOf<ZeroRule>(random, 3);
        if (systemProblem(system).empty())
            return system;
    }
}

RandomPermanences randomPermanences(std::mt19937_64& random) {
    RandomPermanences result;
    const long long count = chance(random, 0.03) ? 0 : between(random, 1, 6);
    for (long long i = 0; i < count; ++i) {
        const ZeroPockets wheel = anyOf<ZeroPockets>(random, 3);
        // Now and then a permanence whose spins hold a zero its stated wheel lacks.
        const ZeroPockets spunOn = chance(random, 0.03) ? ZeroPockets::ZeroAndDoubleZero : wheel;
        result.spins.push_back(randomSpins(random, spunOn));
        result.wheels.push_back(wheel);
    }
    return result;
}

std::string describe(const SystemDefinition& system) {
    std::ostringstream text;
    for (const BetLine& line : system.lines) {
        const Marsch& m = line.marsch;
        text << "line chance " << static_cast<int>(line.chance) << " marsch " << static_cast<int>(m.kind)
             << " side " << static_cast<int>(m.side) << " length " << m.length << " continue "
             << m.continueSeries << " figure";
        for (BetSide side : m.figure)
            text << ' ' << static_cast<int>(side);
        text << '\n';
    }
    const Progression& p = system.progression;
    text << "progression " << static_cast<int>(p.kind) << " paroli " << p.paroliWins << " onWin "
         << static_cast<int>(p.onWin) << " onLoss " << static_cast<int>(p.onLoss) << " stakes";
    for (long long stake : p.stakes)
        text << ' ' << stake;
    const Limits& l = system.limits;
    text << "\nunit " << l.unit << " min " << l.tableMinimum << " max " << l.tableMaximum << " atMaximum "
         << static_cast<int>(l.atMaximum) << " capital " << l.capital << " stopLoss " << l.stopLoss
         << " takeProfit " << l.takeProfit << "\nzero rule " << static_cast<int>(system.zeroRule) << '\n';
    return text.str();
}

std::string describe(const RandomPermanences& permanences) {
    std::ostringstream text;
    for (std::size_t i = 0; i < permanences.spins.size(); ++i) {
        text << "permanence " << i + 1 << " wheel " << wheelName(permanences.wheels[i]) << ':';
        for (std::uint8_t spin : permanences.spins[i])
            text << ' ' << static_cast<int>(spin);
        text << '\n';
    }
    return text.str();
}

} // namespace testing_systems
