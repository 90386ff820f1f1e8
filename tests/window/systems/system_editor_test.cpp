// The system editor: every system reads back from its inputs as it was
// shown; a system the tester cannot run is refused with the German sentence
// and the inputs kept; the figure in the letters of its chance; adding and
// removing lines.
#include "system_test_kit.h"
#include "systems/system_definition.h"
#include "window/systems/bet_line_inputs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::input;
using testing_support::LineInputs;
using testing_support::SystemInputs;
using namespace systems;

namespace {

BetLine lineOf(Chance chance, MarschKind kind) {
    BetLine line;
    line.chance = chance;
    line.marsch.kind = kind;
    return line;
}

// Systems with every Marsch, progression, limit and zero rule, as a system
// file reads them (what a Marsch does not use keeps its default).
std::vector<SystemDefinition> everyKindOfSystem() {
    std::vector<SystemDefinition> all;
    SystemDefinition system;
    system.name = "Alles auf einmal";
    BetLine fixed = lineOf(Chance::EvenOdd, MarschKind::FixedSide);
    fixed.marsch.side = BetSide::Second;
    BetLine series = lineOf(Chance::ManquePasse, MarschKind::AfterSeries);
    series.marsch.length = 100;
    series.marsch.continueSeries = false;
    BetLine winner = lineOf(Chance::RedBlack, MarschKind::RotationWinner);
    winner.marsch.length = 1000;
    BetLine behind = lineOf(Chance::EvenOdd, MarschKind::SideBehind);
    behind.marsch.length = 7;
    BetLine figure = lineOf(Chance::ManquePasse, MarschKind::Figure);
    figure.marsch.side = BetSide::Second;
    figure.marsch.figure = {BetSide::First, BetSide::Second, BetSide::Second, BetSide::First};
    system.lines = {fixed,
                    lineOf(Chance::RedBlack, MarschKind::FollowLast),
                    series,
                    lineOf(Chance::ManquePasse, MarschKind::AgainstLast),
                    winner,
                    behind,
                    figure,
                    lineOf(Chance::EvenOdd, MarschKind::FollowLast),
                    lineOf(Chance::RedBlack, MarschKind::AgainstLast)};
    system.progression = {
        ProgressionKind::StakeList, 3, {1, 2, 4, 8, 1000000000}, ListStep::Down, ListStep::First};
    system.limits = {1, 1234567, 99999999999, AtMaximum::PlayMaximum, 1000000000000, 5, 999};
    system.zeroRule = ZeroRule::Prison;
    all.push_back(system);
    for (ProgressionKind kind :
         {ProgressionKind::Flat, ProgressionKind::Martingale, ProgressionKind::DAlembert,
          ProgressionKind::Fibonacci, ProgressionKind::Paroli}) {
        SystemDefinition plain;
        plain.name = "Progression " + std::to_string(static_cast<int>(kind));
        plain.lines = {lineOf(Chance::RedBlack, MarschKind::FollowLast)};
        plain.progression.kind = kind;
        if (kind == ProgressionKind::Paroli)
            plain.progression.paroliWins = 20;
        plain.zeroRule = kind == ProgressionKind::Flat ? ZeroRule::Partage : ZeroRule::Loses;
        all.push_back(plain);
    }
    return all;
}

TEST(SystemEditor, EverySystemShownReadsBackAsItWas) {
    testing_support::RecordingMessageBoxes messages;
    for (const SystemDefinition& system : everyKindOfSystem()) {
        SCOPED_TRACE(system.name);
        ASSERT_EQ(systemProblem(system), "");
        window::SystemEditor editor(messages);
        editor.showSystem(system);
        EXPECT_EQ(editor.lineCount(), static_cast<int>(system.lines.size()));
        const window::SystemEditor::Reading read = editor.read();
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.system, std::optional(system));
    }
    EXPECT_TRUE(messages.shown.empty());
}

struct RefusalCase {
    const char* name;
    SystemInputs inputs;
    // The sentence; empty: systemProblem's for `problem`.
    std::string sentence;
};

SystemInputs plain() {
    SystemInputs inputs;
    inputs.name = "Versuch";
    inputs.lines.resize(1);
    return inputs;
}

std::vector<RefusalCase> refusals() {
    std::vector<RefusalCase> cases;
    SystemInputs figure = plain();
    figure.lines.push_back({});
    figure.lines[1].marsch = 6;
    figure.lines[1].figure = "R G";
    cases.push_back({"figure with a letter of another chance", figure,
                     "Satzlinie 2: Die Figur „R G“ enthält ein Zeichen, das nicht zu Rot/Schwarz gehört. "
                     "Erlaubt sind R (Rot) und S (Schwarz)."});
    SystemInputs zeroStake = plain();
    zeroStake.progression = 5;
    zeroStake.stakeList = "1, 0";
    cases.push_back({"stake list with a 0", zeroStake,
                     "Jeder Einsatz der Liste muss zwischen 1 und 1000000000 Stück liegen."});
    SystemInputs words = plain();
    words.progression = 5;
    words.stakeList = "1, zwei";
    cases.push_back(
        {"stake list with a word", words,
         "Die Einsatzliste „1, zwei“ besteht nicht nur aus ganzen Zahlen; sie wird geschrieben wie "
         "„1, 2, 4, 8“."});
    SystemInputs noName = plain();
    noName.name = "  ";
    cases.push_back({"no name", noName, "Das System braucht einen Namen."});
    SystemInputs emptyFigure = plain();
    emptyFigure.lines[0].marsch = 6;
    cases.push_back({"empty figure", emptyFigure, "Satzlinie 1: Die Figur braucht 1 bis 16 Würfe."});
    SystemInputs longSeries = plain();
    longSeries.lines[0].marsch = 3;
    longSeries.lines[0].length = 101;
    cases.push_back(
        {"series too long", longSeries, "Satzlinie 1: Die Serienlänge muss zwischen 1 und 100 liegen."});
    SystemInputs limits = plain();
    limits.tableMinimum = 10;
    limits.tableMaximum = 5;
    cases.push_back(
        {"maximum under the minimum", limits, "Das Tischmaximum ist kleiner als das Tischminimum."});
    return cases;
}

TEST(SystemEditor, RefusesASystemWithAProblemWithItsSentenceAndKeepsTheInputs) {
    for (const RefusalCase& c : refusals()) {
        SCOPED_TRACE(c.name);
        testing_support::RecordingMessageBoxes messages;
        window::SystemEditor editor(messages);
        bool kept = false;
        editor.keepWith([&kept](const SystemDefinition&) { return kept = true; });
        editor.show();
        testing_support::fillEditor(editor, c.inputs);
        testing_support::clickOk(editor);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], (testing_support::ShownMessage{c.sentence, " System bearbeiten ",
                                                                    analysis::MessageButtons::Ok,
                                                                    analysis::MessageIcon::Exclamation}));
        EXPECT_FALSE(kept);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.result(), 0);
        EXPECT_EQ(input<QLineEdit>(editor, "systemName")->text().toStdString(), c.inputs.name);
        EXPECT_EQ(input<QLineEdit>(editor, "stakeList")->text().toStdString(), c.inputs.stakeList);
        EXPECT_EQ(editor.lineCount(), static_cast<int>(c.inputs.lines.size()));
        for (std::size_t i = 0; i < c.inputs.lines.size(); ++i)
            EXPECT_EQ(
                input<QLineEdit>(editor, QStringLiteral("lineFigure%1").arg(i + 1))->text().toStdString(),
                c.inputs.lines[i].figure);
    }
}

TEST(SystemEditor, TakesTheFigureInTheLettersOfItsChance) {
    struct FigureCase {
        Chance chance;
        const char* letters;
        std::optional<std::vector<BetSide>> figure;
    };
    const BetSide a = BetSide::First;
    const BetSide b = BetSide::Second;
    const FigureCase cases[] = {
        {Chance::RedBlack, "R R S", std::vector{a, a, b}},
        {Chance::RedBlack, "rrs", std::vector{a, a, b}},
        {Chance::EvenOdd, "G, U ,G", std::vector{a, b, a}},
        {Chance::ManquePasse, "P M", std::vector{b, a}},
        {Chance::ManquePasse, "", std::vector<BetSide>{}},
        {Chance::RedBlack, "R G", std::nullopt},
        {Chance::EvenOdd, "G R", std::nullopt},
        {Chance::ManquePasse, "M-P", std::nullopt},
        {Chance::RedBlack, "Rot", std::nullopt},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(window::figureOfLetters(c.chance, c.letters), c.figure);
        if (c.figure) {
            EXPECT_EQ(window::figureOfLetters(c.chance, window::figureLetters(c.chance, *c.figure)),
                      c.figure);
        }
    }
    EXPECT_EQ(window::figureLetters(Chance::EvenOdd, {a, a, b}), "G G U");
}

TEST(SystemEditor, AddsAndRemovesLinesUpToNine) {
    testing_support::RecordingMessageBoxes messages;
    window::SystemEditor editor(messages);
    EXPECT_EQ(editor.lineCount(), 1);
    EXPECT_FALSE(input<QPushButton>(editor, "removeLine1")->isEnabled()) << "one line stays";
    SystemInputs inputs = plain();
    for (int chance : {1, 2, 0}) {
        inputs.lines.push_back({});
        inputs.lines.back().chance = chance;
        inputs.lines.back().marsch = 0;
    }
    testing_support::fillEditor(editor, inputs);
    ASSERT_EQ(editor.lineCount(), 4);
    // The second goes; the third and fourth move up.
    input<QPushButton>(editor, "removeLine2")->click();
    ASSERT_EQ(editor.lineCount(), 3);
    EXPECT_TRUE(input<QComboBox>(editor, "lineChance4")->isHidden());
    const std::optional<SystemDefinition> read = editor.read().system;
    ASSERT_TRUE(read);
    ASSERT_EQ(read->lines.size(), 3u);
    EXPECT_EQ(read->lines[1].chance, Chance::ManquePasse);
    EXPECT_EQ(read->lines[2].chance, Chance::RedBlack);
    EXPECT_EQ(read->lines[2].marsch.kind, MarschKind::FixedSide);

    while (editor.lineCount() < 9)
        input<QPushButton>(editor, "addLine")->click();
    EXPECT_FALSE(input<QPushButton>(editor, "addLine")->isEnabled());
    EXPECT_EQ(editor.read().system->lines.size(), kMostLines);
}

} // namespace
