#pragma once

// A betting system on the even chances in the player's own terms: which
// side of which chance to bet before each spin (the Marsch), how the stake
// follows wins and losses (the progression), the table's and the player's
// limits, and what a zero does to an even-chance bet. Plain C++.

#include <cstdint>
#include <string>
#include <vector>

namespace systems {

// The even chances, in the order the analysis lists them.
enum class Chance : std::uint8_t { RedBlack, EvenOdd, ManquePasse };
inline constexpr int kChanceCount = 3;

// A side of a chance: the first is red, even or manque; the second black,
// odd or passe.
enum class BetSide : std::uint8_t { First, Second };

constexpr BetSide opposite(BetSide side) {
    return side == BetSide::First ? BetSide::Second : BetSide::First;
}

// Which side to bet before a spin, from the spins of the permanence so far.
// Zero belongs to no side: it neither starts, continues nor ends a series,
// and it is not counted in a rotation, as the main window never takes one.
enum class MarschKind : std::uint8_t {
    FixedSide,      // always `side`
    FollowLast,     // the side of the last spin (Nachsetzen)
    AgainstLast,    // the other side than the last spin's (Gegensetzen)
    AfterSeries,    // once the series going on is `length` long or longer: its continuation, or its break
    RotationWinner, // the side that won the last closed rotation of `length` spins; a tie bets nothing
    SideBehind, // the side behind in the rotation of `length` spins going on (Ausgleich); a tie bets nothing
    Figure,     // when the last spins show `figure`, the side `side`
};

struct Marsch {
    MarschKind kind = MarschKind::FollowLast;
    // FixedSide: the side bet; Figure: the side bet after the figure.
    BetSide side = BetSide::First;
    // AfterSeries: the series length; RotationWinner, SideBehind: the
    // rotation length.
    int length = 0;
    // AfterSeries: bet the series' continuation (true) or its break.
    bool continueSeries = true;
    // Figure: the sides of the last spins, oldest first.
    std::vector<BetSide> figure;
    bool operator==(const Marsch&) const = default;
};

// One chance played by one Marsch; each line has its own progression.
struct BetLine {
    Chance chance = Chance::RedBlack;
    Marsch marsch;
    bool operator==(const BetLine&) const = default;
};

enum class ProgressionKind : std::uint8_t {
    Flat,       // always 1 unit
    Martingale, // doubles after a loss, 1 after a win
    DAlembert,  // one more after a loss, one less after a win (at least 1)
    Fibonacci,  // 1, 1, 2, 3, 5, …: the next after a loss, two back after a win
    Paroli,     // doubles after a win, back to 1 after `paroliWins` wins in a row or a loss
    StakeList,  // the player's own `stakes`, moved as `onWin` and `onLoss` say
};

// What a win or a loss does to a stake list.
enum class ListStep : std::uint8_t {
    First, // back to the first stake
    Down,  // one stake back (the first stays)
    Next,  // the next stake; after the last, the first
};

struct Progression {
    ProgressionKind kind = ProgressionKind::Flat;
    int paroliWins = 3;
    std::vector<long long> stakes; // units, each at least 1
    ListStep onWin = ListStep::First;
    ListStep onLoss = ListStep::Next;
    bool operator==(const Progression&) const = default;
};

// What happens when a stake would exceed the table maximum.
enum class AtMaximum : std::uint8_t {
    RestartProgression, // the progression starts again at its first stake
    PlayMaximum,        // the maximum is bet, and the progression goes on
};

// An amount of money in cents, as the player enters it.
using Cents = long long;

struct Limits {
    Cents unit = 100; // the value of one unit (Stück)
    // The table's limits for one bet; a stake below the minimum is raised
    // to it (in whole units). No maximum when 0.
    Cents tableMinimum = 0;
    Cents tableMaximum = 0;
    AtMaximum atMaximum = AtMaximum::RestartProgression;
    // The start capital; no capital limit (and no ruin) when 0.
    Cents capital = 0;
    // Per permanence (a day): no more bets once its result is this loss or
    // this win; none when 0.
    Cents stopLoss = 0;
    Cents takeProfit = 0;
    bool operator==(const Limits&) const = default;
};

// What a zero (0 or 00) does to an even-chance bet.
enum class ZeroRule : std::uint8_t {
    Loses,   // the bet is lost
    Partage, // half the stake comes back
    Prison,  // the stake is held for the next spin: its side frees it, anything else loses it
};

struct SystemDefinition {
    std::string name;
    std::vector<BetLine> lines;
    Progression progression;
    Limits limits;
    ZeroRule zeroRule = ZeroRule::Loses;
    bool operator==(const SystemDefinition&) const = default;
};

// The bounds a system keeps (a file or the editor may ask for more).
inline constexpr std::size_t kMostLines = 9;
// The longest name, in bytes of UTF-8; a name is one line of text, without
// control characters, so that its file keeps it.
inline constexpr std::size_t kLongestSystemName = 200;
inline constexpr int kLongestRotation = 1000;
inline constexpr int kLongestSeries = 100;
inline constexpr std::size_t kLongestFigure = 16;
inline constexpr int kMostParoliWins = 20;
inline constexpr std::size_t kMostListStakes = 100;
inline constexpr long long kLargestListStake = 1'000'000'000;
inline constexpr Cents kLargestAmount = 1'000'000'000'000; // ten billion in money
// No stake is ever larger than this many units: a progression without a
// table maximum stops growing here.
inline constexpr long long kLargestStake = 1LL << 40;

// Why the system cannot be run, as a German sentence; empty when it can.
std::string systemProblem(const SystemDefinition& system);

// The German names the window and the files' readers show.
std::string chanceName(Chance chance);                       // "Rot/Schwarz"
std::string sideName(Chance chance, BetSide side);           // "Rot"
std::string sideLetter(Chance chance, BetSide side);         // "R"
std::string marschText(const BetLine& line);                 // "Rot/Schwarz: Nachsetzen"
std::string progressionText(const Progression& progression); // "Martingale"
std::string zeroRuleName(ZeroRule rule);                     // "Zero verliert"
std::string atMaximumName(AtMaximum rule);

} // namespace systems
