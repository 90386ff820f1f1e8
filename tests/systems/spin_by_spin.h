#pragma once

// What a system did on each spin, read from its bankroll curve with one
// point per spin, for tests that write permanences and bets as letters:
// "R" a red spin (1), "S" a black one (2), "0" a zero and "x" a value that
// is no spin (200).

#include "systems/system_definition.h"
#include "systems/system_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_systems {

// A line that always bets `side` of Rot/Schwarz.
inline systems::BetLine always(systems::BetSide side) {
    systems::BetLine line;
    line.marsch.kind = systems::MarschKind::FixedSide;
    line.marsch.side = side;
    return line;
}

inline systems::Progression progressionOf(systems::ProgressionKind kind, int paroliWins = 3) {
    systems::Progression progression;
    progression.kind = kind;
    progression.paroliWins = paroliWins;
    return progression;
}

// "Immer Rot": one line always on red, one unit of 1 €, no table limits.
inline systems::SystemDefinition alwaysRed(systems::Progression progression = {},
                                           systems::ZeroRule zeroRule = systems::ZeroRule::Loses) {
    systems::SystemDefinition system;
    system.name = "Immer Rot";
    system.lines.push_back(always(systems::BetSide::First));
    system.progression = std::move(progression);
    system.zeroRule = zeroRule;
    return system;
}

inline std::vector<std::uint8_t> spinsOf(const std::string& letters) {
    std::vector<std::uint8_t> spins;
    for (char letter : letters) {
        switch (letter) {
        case 'R':
            spins.push_back(1);
            break;
        case 'S':
            spins.push_back(2);
            break;
        case '0':
            spins.push_back(0);
            break;
        case 'x':
            spins.push_back(200);
            break;
        default:
            ADD_FAILURE() << "no spin letter: " << letter;
        }
    }
    return spins;
}

// Plays `system` over the days, each written as letters, on a single-zero
// wheel.
inline systems::SystemResult playDays(const systems::SystemDefinition& system,
                                      const std::vector<std::string>& days,
                                      systems::RunOptions options = {}) {
    EXPECT_EQ(systems::systemProblem(system), "");
    std::vector<std::vector<std::uint8_t>> spins;
    for (const std::string& day : days)
        spins.push_back(spinsOf(day));
    std::vector<systems::TestedPermanence> permanences;
    for (std::size_t i = 0; i < spins.size(); ++i)
        permanences.push_back({"Tag " + std::to_string(i + 1), spins[i], analysis::ZeroPockets::Zero});
    return systems::runSystem(system, permanences, options);
}

// The change of the bankroll on each spin of the days (a value that is no
// spin has none).
inline std::vector<double> resultsBySpin(const systems::SystemDefinition& system,
                                         const std::vector<std::string>& days) {
    const systems::SystemResult result = playDays(system, days, systems::RunOptions{100'000});
    EXPECT_EQ(result.curve.spinsPerPoint, 1u);
    std::vector<double> changes;
    double before = result.curve.start;
    for (const systems::CurvePoint& point : result.curve.points) {
        changes.push_back(point.bankroll - before);
        before = point.bankroll;
    }
    return changes;
}

// The bets of one Rot/Schwarz line staking 1 unit, zero losing, spin by
// spin: "R" or "S" for a bet on red or black, "." for none, "*" for a bet
// lost to zero; the days parted by "|".
inline std::string betsBySpin(const systems::Marsch& marsch, const std::vector<std::string>& days) {
    systems::SystemDefinition system;
    system.name = "Marsch";
    system.lines.push_back({systems::Chance::RedBlack, marsch});
    const std::vector<double> changes = resultsBySpin(system, days);
    std::string bets;
    std::size_t spin = 0;
    for (const std::string& day : days) {
        if (!bets.empty())
            bets += '|';
        for (char letter : day) {
            if (letter == 'x')
                continue;
            const double change = spin < changes.size() ? changes[spin++] : 99;
            const char other = letter == 'R' ? 'S' : 'R';
            bets += change == 0     ? '.'
                    : letter == '0' ? (change == -1 ? '*' : '?')
                    : change == 1   ? letter
                    : change == -1  ? other
                                    : '?';
        }
    }
    return bets;
}

} // namespace testing_systems
