// The Marsch "Sieger der letzten Rotation" bets the side the main window
// marks as the winner of the last full rotation: random permanences entered
// into the window's analysis core spin by spin, against the tester on the
// same spins, with and without zeros (which the window never sees).

#include "analysis/colours.h"
#include "analysis/manual_start.h"
#include "analysis/permanence_statistics.h"
#include "form_fixture.h"
#include "systems/system_run.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace systems;
using testing_support::FormFixture;

long long between(std::mt19937_64& random, long long low, long long high) {
    return std::uniform_int_distribution<long long>(low, high)(random);
}

// The side of `chance` a spin 1 to 36 falls on: 'F' first, 'S' second.
char sideLetter(int chance, int spin) {
    return analysis::permanenceSide(chance, spin) == analysis::Side::First ? 'F' : 'S';
}

// The window's summary grid of each chance, as the main window shows it.
const analysis::GridModel& summaryGrid(const analysis::FormModel& form, int chance) {
    return chance == 0   ? form.redBlackSummaryGrid
           : chance == 1 ? form.evenOddSummaryGrid
                         : form.manquePasseSummaryGrid;
}

// The winner a summary row marks grey: 'F' the first side, 'S' the
// second, '.' a tie (its neutral entry), '?' neither.
char winnerOfRow(const analysis::GridModel& grid, int row) {
    const analysis::Colour first = grid.cellBackground(row, 0);
    const analysis::Colour second = grid.cellBackground(row, 1);
    if (first == analysis::colours::winner && second != analysis::colours::winner)
        return 'F';
    if (second == analysis::colours::winner && first != analysis::colours::winner)
        return 'S';
    if (first == analysis::colours::neutralEntry && second == analysis::colours::neutralEntry)
        return '.';
    return '?';
}

// Before each spin of `spins` (1 to 36), the side the window marks as the
// winner of the last full rotation of `length`, per chance. A rotation is
// full with its last spin; the window writes its summary row when the next
// spin is entered, so the row for the bet before spin k is read once spin k
// is in.
std::array<std::string, kChanceCount> windowWinners(const std::vector<int>& spins, int length) {
    FormFixture f;
    analysis::startManualEntry(f.form);
    f.applyRotation(std::to_string(length));
    std::array<std::string, kChanceCount> winners;
    for (std::size_t k = 1; k <= spins.size(); ++k) {
        f.enter(std::to_string(spins[k - 1]));
        const int rotations = f.form.state.rotationCount;
        EXPECT_EQ(rotations, static_cast<int>((k - 1) / static_cast<std::size_t>(length)));
        for (int chance = 0; chance < kChanceCount; ++chance)
            winners[chance] += rotations == 0 ? '.' : winnerOfRow(summaryGrid(f.form, chance), rotations - 1);
    }
    EXPECT_TRUE(f.messages.shown.empty());
    return winners;
}

// What the tester's line on `chance` bets before each spin: 'F', 'S', '.'
// none, '*' a bet on a zero (which loses it, whichever side).
std::string testerBets(int chance, int length, const std::vector<std::uint8_t>& spins) {
    SystemDefinition system;
    system.name = "Sieger der Rotation";
    BetLine line;
    line.chance = static_cast<Chance>(chance);
    line.marsch.kind = MarschKind::RotationWinner;
    line.marsch.length = length;
    system.lines.push_back(line);
    const TestedPermanence permanence{"Tag 1", spins, analysis::ZeroPockets::ZeroAndDoubleZero};
    const SystemResult result = runSystem(system, std::span(&permanence, 1), RunOptions{100'000});
    EXPECT_EQ(result.curve.spinsPerPoint, 1u);
    std::string bets;
    double before = 0;
    std::size_t point = 0;
    for (std::uint8_t spin : spins) {
        if (spin > analysis::kDoubleZeroSpin)
            continue;
        const double change = result.curve.points[point++].bankroll - before;
        before += change;
        const bool zero = spin == 0 || spin == analysis::kDoubleZeroSpin;
        if (change == 0)
            bets += '.';
        else if (zero)
            bets += change == -1 ? '*' : '?';
        else if (change == 1)
            bets += sideLetter(chance, spin);
        else
            bets += change == -1 ? (sideLetter(chance, spin) == 'F' ? 'S' : 'F') : '?';
    }
    return bets;
}

TEST(RotationWinnerAsTheWindowShowsIt, RandomPermanencesWithAndWithoutZeros) {
    for (unsigned long long seed = 1; seed <= 150; ++seed) {
        std::mt19937_64 random(seed);
        const int length =
            static_cast<int>(between(random, 0, 9) < 8 ? between(random, 2, 12) : between(random, 13, 60));
        std::vector<int> spins(static_cast<std::size_t>(between(random, 1, 250)));
        for (int& spin : spins)
            spin = static_cast<int>(between(random, 1, 36));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", rotation of " + std::to_string(length) + ", " +
                     std::to_string(spins.size()) + " spins");
        const std::array<std::string, kChanceCount> winners = windowWinners(spins, length);

        // The same spins for the tester, once as the window has them and
        // once with zeros, double zeros and values that are no spins among
        // them. Before a zero the Marsch bets what it bets before the next
        // spin the window sees; a bet on a zero shows only that it was
        // placed.
        for (bool withZeros : {false, true}) {
            SCOPED_TRACE(withZeros ? "with zeros" : "without zeros");
            std::vector<std::uint8_t> tested;
            std::array<std::string, kChanceCount> expected;
            for (std::size_t k = 0; k < spins.size(); ++k) {
                while (withZeros && between(random, 0, 5) == 0) {
                    const auto zero =
                        static_cast<std::uint8_t>(between(random, 0, 2) == 0   ? analysis::kDoubleZeroSpin
                                                  : between(random, 0, 3) == 0 ? 200
                                                                               : 0);
                    tested.push_back(zero);
                    for (int chance = 0; chance < kChanceCount; ++chance) {
                        if (zero <= analysis::kDoubleZeroSpin)
                            expected[chance] += winners[chance][k] == '.' ? '.' : '*';
                    }
                }
                tested.push_back(static_cast<std::uint8_t>(spins[k]));
                for (int chance = 0; chance < kChanceCount; ++chance)
                    expected[chance] += winners[chance][k];
            }
            for (int chance = 0; chance < kChanceCount; ++chance) {
                SCOPED_TRACE("chance " + std::to_string(chance));
                EXPECT_EQ(testerBets(chance, length, tested), expected[chance]);
            }
        }
        if (HasFailure())
            return;
    }
}

} // namespace
