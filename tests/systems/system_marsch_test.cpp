// Each Marsch on a short permanence with the bets it places, written by hand
// from the rulebook; and the side each spin falls on at the table.

#include "spin_by_spin.h"
#include "systems/system_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace systems;
using testing_systems::betsBySpin;

Marsch marschOf(MarschKind kind, int length = 0, BetSide side = BetSide::First, bool continueSeries = true,
                std::vector<BetSide> figure = {}) {
    Marsch marsch;
    marsch.kind = kind;
    marsch.length = length;
    marsch.side = side;
    marsch.continueSeries = continueSeries;
    marsch.figure = std::move(figure);
    return marsch;
}

constexpr BetSide R = BetSide::First;
constexpr BetSide S = BetSide::Second;

TEST(MarschBets, EachKindOnAShortPermanence) {
    struct Row {
        const char* name;
        Marsch marsch;
        std::vector<std::string> days; // spins: R red, S black, 0 zero, x no spin
        std::string bets;              // R, S, "." none, "*" a bet lost to zero
    };
    const Row rows[] = {
        {"immer Rot bets on zero too", marschOf(MarschKind::FixedSide, 0, R), {"RS0R"}, "RR*R"},
        {"immer Schwarz", marschOf(MarschKind::FixedSide, 0, S), {"RS0R"}, "SS*S"},
        {"Nachsetzen: the last spin's side, the zero is no last spin",
         marschOf(MarschKind::FollowLast),
         {"RS0SR"},
         ".R*SS"},
        {"Nachsetzen: nothing before the first spin, a zero first is none",
         marschOf(MarschKind::FollowLast),
         {"0RS"},
         "..R"},
        {"Nachsetzen starts afresh each day", marschOf(MarschKind::FollowLast), {"RS", "SR"}, ".R|.S"},
        {"Nachsetzen: a value above 37 is no spin", marschOf(MarschKind::FollowLast), {"RxS"}, ".R"},
        {"Gegensetzen", marschOf(MarschKind::AgainstLast), {"RS0SR"}, ".S*RR"},
        // The series R R goes on across the zero, then R R R, broken by S S.
        {"Serie fortsetzen ab 2", marschOf(MarschKind::AfterSeries, 2, R, true), {"RR0RSSR"}, "..*RR.S"},
        {"Serie brechen ab 2", marschOf(MarschKind::AfterSeries, 2, R, false), {"RR0RSSR"}, "..*SS.R"},
        {"Serie fortsetzen ab 3 starts afresh each day",
         marschOf(MarschKind::AfterSeries, 3, R, true),
         {"RRR", "RRRR"},
         "...|...R"},
        // Rotations R R S | S S R | R S, the zero not counted: red wins the
        // first, black the second.
        {"Sieger der Rotation von 3", marschOf(MarschKind::RotationWinner, 3), {"RRS0SSRRS"}, "...*RRRSS"},
        {"Sieger der Rotation von 2: a tie bets nothing",
         marschOf(MarschKind::RotationWinner, 2),
         {"RSRRS"},
         "....R"},
        {"Sieger der Rotation starts afresh each day",
         marschOf(MarschKind::RotationWinner, 3),
         {"RRR", "RS"},
         "...|.."},
        // Rotations R R S S | R S: the side behind so far, nothing at 0 : 0.
        {"Ausgleich in der Rotation von 4", marschOf(MarschKind::SideBehind, 4), {"RR0SSRS"}, ".S*SS.S"},
        {"Ausgleich in der Rotation von 1 never bets", marschOf(MarschKind::SideBehind, 1), {"RSRS"}, "...."},
        {"Figur R R S, then Rot",
         marschOf(MarschKind::Figure, 0, R, true, {R, R, S}),
         {"RR0SRRS0R"},
         "....R..*R"},
        {"Figur S, then Schwarz", marschOf(MarschKind::Figure, 0, S, true, {S}), {"SRS"}, ".S."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(betsBySpin(row.marsch, row.days), row.bets);
    }
}

TEST(SpinSides, EachSpinWinsItsSidesAtTheTable) {
    struct Row {
        int spin;
        analysis::ZeroPockets wheel;
        std::string wins; // of Rot, Schwarz, Gerade, Ungerade, Manque, Passe: the letter, or "." lost
    };
    const Row rows[] = {
        {1, analysis::ZeroPockets::None, "R..UM."},  {18, analysis::ZeroPockets::None, "R.G.M."},
        {19, analysis::ZeroPockets::None, "R..U.P"}, {10, analysis::ZeroPockets::None, ".SG.M."},
        {29, analysis::ZeroPockets::None, ".S.U.P"}, {36, analysis::ZeroPockets::None, "R.G..P"},
        {0, analysis::ZeroPockets::Zero, "......"},  {37, analysis::ZeroPockets::ZeroAndDoubleZero, "......"},
    };
    const std::string letters = "RSGUMP";
    for (const Row& row : rows) {
        SCOPED_TRACE("spin " + std::to_string(row.spin));
        const std::vector<std::uint8_t> spins = {static_cast<std::uint8_t>(row.spin)};
        const TestedPermanence permanence{"Tag 1", spins, row.wheel};
        std::string wins;
        for (int bet = 0; bet < 6; ++bet) {
            SystemDefinition system;
            system.name = "Eine Seite";
            system.lines.push_back({static_cast<Chance>(bet / 2),
                                    marschOf(MarschKind::FixedSide, 0, static_cast<BetSide>(bet % 2))});
            const SystemResult result = runSystem(system, std::span(&permanence, 1));
            wins += result.net == 1 ? letters[static_cast<std::size_t>(bet)] : result.net == -1 ? '.' : '?';
        }
        EXPECT_EQ(wins, row.wins);
    }
}

} // namespace
