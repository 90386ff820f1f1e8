/*
 * Checks the evaluation of one entered number from the entry box through to the marks, sums, run
 * number and summary rows. A spin that finds the rotation full first closes it, which writes a
 * summary row, and is then written to row 0 as the first spin of the next rotation. Tests usually
 * apply a length and feed spins through enter; those that need the entry box in a particular state
 * fill it themselves and call evaluateEntry. Setting the change rule to nullptr switches off the
 * guard that would otherwise wipe values such as 40.
 */
#include "analysis/colours.h"
#include "analysis/number_entry.h"
#include "form_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace analysis;
using testing_support::FormFixture;

namespace {

// Which column of each row carries a mark: 1, 2, or 0 for none.
std::vector<int> marks(const GridModel& grid) {
    std::vector<int> result;
    for (int row = 0; row < grid.rows(); ++row) {
        // The first side is asked first, so a row with both columns marked is reported as 1.
        // RotationLengthZeroClosesARotationWithEverySpin meets such a row and checks column 2
        // separately.
        const bool first = grid.cellBackground(row, 1) == colours::firstSideMarked;
        const bool second = grid.cellBackground(row, 2) == colours::secondSideMarked;
        result.push_back(first ? 1 : second ? 2 : 0);
    }
    return result;
}

std::vector<std::string> runColumn(const GridModel& grid) {
    std::vector<std::string> result;
    for (int row = 0; row < grid.rows(); ++row)
        result.push_back(grid.cellText(row, 0));
    return result;
}

// A summary row as "W-" (column 0 winner), "-W" (column 1 winner), "NN"
// (neutral) or "--" (plain), followed by the surplus text.
std::string summary(const GridModel& grid, int row) {
    // An unexpected colour becomes '?', so it fails the comparison visibly instead of passing for
    // a plain cell.
    auto look = [&](int column) {
        const Colour c = grid.cellBackground(row, column);
        return c == colours::winner         ? 'W'
               : c == colours::neutralEntry ? 'N'
               : c == colours::plainCell    ? '-'
                                            : '?';
    };
    // The braces build a string of exactly two characters. A tie leaves the surplus cell empty, so
    // it reads "NN" with nothing after it.
    return std::string{look(0), look(1)} + grid.cellText(row, 2);
}

} // namespace

TEST(SpinEvaluation, WorkedExampleWithRotationLengthFour) {
    FormFixture f;
    f.applyRotation("4");
    f.enter({7, 20, 3, 15});

    EXPECT_EQ(runColumn(f.form.redBlackGrid), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(marks(f.form.redBlackGrid), (std::vector{1, 2, 1, 2}));
    EXPECT_EQ(marks(f.form.evenOddGrid), (std::vector{2, 1, 2, 2}));
    EXPECT_EQ(marks(f.form.manquePasseGrid), (std::vector{1, 2, 1, 1}));
    EXPECT_EQ(f.form.redBlackSummaryGrid.rows(), 1) << "no summary before the next rotation starts";

    // 22 is the fifth spin, so it closes the rotation of four and then opens the next one itself.
    // The closed rotation holds 2 red to 2 black, 1 even to 3 odd and 3 manque to 1 passe, which
    // gives a tie, a surplus of 2 for odd and a surplus of 2 for manque.
    f.enter({22});
    const auto& s = f.form.state;
    EXPECT_EQ(s.rotationCount, 1);
    for (const GridModel* grid :
         {&f.form.redBlackSummaryGrid, &f.form.evenOddSummaryGrid, &f.form.manquePasseSummaryGrid})
        EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 0), "NN");
    EXPECT_EQ(summary(f.form.evenOddSummaryGrid, 0), "-W2");
    EXPECT_EQ(summary(f.form.manquePasseSummaryGrid, 0), "W-2");
    // Closing also appends a plain row, which waits for the result of the rotation now running.
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 1), "--");

    EXPECT_EQ(runColumn(f.form.redBlackGrid), (std::vector<std::string>{"5", "", "", ""}));
    EXPECT_EQ(marks(f.form.redBlackGrid), (std::vector{2, 0, 0, 0}));
    EXPECT_EQ(marks(f.form.evenOddGrid), (std::vector{1, 0, 0, 0}));
    EXPECT_EQ(marks(f.form.manquePasseGrid), (std::vector{2, 0, 0, 0}));

    EXPECT_EQ(s.runNumber, 5);
    EXPECT_EQ(s.rotationPos, 1);
    EXPECT_EQ(s.rotBlack, 1);
    EXPECT_EQ(s.rotRed, 0);
    // The sums run over all five spins and survive the close, unlike the per-rotation counters
    // above, which already count 22 alone.
    EXPECT_EQ((std::vector{s.sumRed, s.sumBlack, s.sumEven, s.sumOdd, s.sumManque, s.sumPasse}),
              (std::vector<std::int16_t>{2, 3, 2, 3, 3, 2}));
    EXPECT_EQ(f.form.redSumLabel.text(), "2");
    EXPECT_EQ(f.form.blackSumLabel.text(), "3");
    EXPECT_EQ(f.form.evenSumLabel.text(), "2");
    EXPECT_EQ(f.form.oddSumLabel.text(), "3");
    EXPECT_EQ(f.form.manqueSumLabel.text(), "3");
    EXPECT_EQ(f.form.passeSumLabel.text(), "2");
    EXPECT_EQ(f.form.runNumberBox.text(), "5");
    // Slots are numbered like the runs: the first spin is in slot 1, not slot 0.
    EXPECT_EQ(
        (std::vector<double>{s.spinList[1], s.spinList[2], s.spinList[3], s.spinList[4], s.spinList[5]}),
        (std::vector<double>{7, 20, 3, 15, 22}));
    EXPECT_EQ(f.form.entryBox.text(), "22");
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEvaluated);
}

TEST(SpinEvaluation, SummaryRowsForWinnerLoserAndTie) {
    struct Case {
        const char* name;
        std::string length;
        std::vector<int> spins; // one rotation, then one spin that closes it
        std::string redBlack;
    };
    // The last spin of each list must stay out of the row it closes. Counted in, the 6 would turn
    // 3 to 2 into a tie, 2 to 3 into a surplus of 2, and the tie of the last case into a win for
    // black.
    const Case cases[] = {
        {"three red two black", "5", {1, 3, 5, 2, 4, 6}, "W-1"},
        {"two red three black", "5", {1, 3, 2, 4, 6, 6}, "-W1"},
        {"even length tie", "4", {1, 2, 3, 4, 6}, "NN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture f;
        f.applyRotation(c.length);
        for (int spin : c.spins)
            f.enter({spin});
        EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 0), c.redBlack);
        EXPECT_EQ(f.form.redBlackSummaryGrid.rows(), 2);
    }
}

TEST(SpinEvaluation, ZeroMarksNoColourAndTiesZeroToZero) {
    // Zero reaches the evaluation only from outside the entry box's guard, for
    // example a recognised number written while the guard is bypassed; the
    // evaluation itself admits it.
    FormFixture f;
    f.applyRotation("2");
    f.form.entryBox.setChangeRule(nullptr);
    f.enter("0");
    f.enter("0");
    f.enter("1");
    // Only the 1 has a colour. Both zeros count as even and as manque, so even leads 2 to 0 in the
    // closed rotation, and manque reaches 3 once the 1 is added.
    EXPECT_EQ(f.form.state.sumRed + f.form.state.sumBlack, 1);
    EXPECT_EQ(f.form.state.sumEven, 2);
    EXPECT_EQ(f.form.state.sumManque, 3);
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 0), "NN") << "0 red to 0 black is a tie";
    EXPECT_EQ(summary(f.form.evenOddSummaryGrid, 0), "W-2");
}

TEST(SpinEvaluation, RunNumberColumnOnlyAfterTheRotationOk) {
    FormFixture f;
    // Text in the box is enough for a spin to be evaluated, but only applying a length switches
    // the run-number column on.
    f.form.rotationLengthBox.setText("5"); // typed, never applied
    f.enter({7});
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "");

    // The spin 7 was numbered although the column stayed blank, so 8 appears as run 2. Applying
    // the length puts it in row 0.
    f.applyRotation("5");
    f.enter({8});
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "2");
    EXPECT_EQ(f.form.evenOddGrid.cellText(0, 0), "2");
    EXPECT_EQ(f.form.manquePasseGrid.cellText(0, 0), "2");
}

TEST(SpinEvaluation, SixthSpinOfRotationFiveClosesIt) {
    FormFixture f;
    f.applyRotation("5");
    f.enter({1});
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "1");
    EXPECT_EQ(f.form.redBlackSummaryGrid.rows(), 1);
    f.enter({2, 3, 4, 5, 6});
    EXPECT_EQ(f.form.redBlackSummaryGrid.rows(), 2);
    EXPECT_EQ(runColumn(f.form.redBlackGrid), (std::vector<std::string>{"6", "", "", "", ""}));
}

TEST(SpinEvaluation, EmptyRotationBoxShowsTheMessageAndChangesNothing) {
    FormFixture f;
    f.applyRotation("5");
    f.enter({7});
    // The length of 5 was already applied, yet the spin is refused: the text in the box is what
    // counts here.
    f.form.rotationLengthBox.setText("");
    f.enter("12");

    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              (testing_support::ShownMessage{
                  "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ", " Parameter fehlt ",
                  analysis::MessageButtons::Ok, analysis::MessageIcon::Stop}));
    EXPECT_EQ(f.form.state.runNumber, 1);
    EXPECT_EQ(f.form.entryBox.text(), "12");
    // The one draw belongs to the spin 7; the refused 12 made none.
    EXPECT_EQ(f.random.draws, 1);

    // Also with an empty entry box.
    f.enter("");
    // The missing length is reported even though there is nothing to evaluate. With a length in
    // the box, an empty entry stays silent, as the next test shows.
    EXPECT_EQ(f.messages.shown.size(), 2u);
}

TEST(SpinEvaluation, EmptyEntryBoxDoesNothing) {
    FormFixture f;
    f.applyRotation("5");
    f.enter("");
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.form.state.runNumber, 0);
    EXPECT_EQ(f.random.draws, 0);
    EXPECT_EQ(f.form.runNumberBox.text(), "");
}

TEST(SpinEvaluation, ReadsTheEntryAsARoundedNumber) {
    struct Case {
        std::string entry;
        int number;
    };
    // After a point, a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. "36,9" gives
    // 36 where rounding would give 37, so the digits after a comma have no effect.
    const Case cases[] = {{"12,5", 12}, {"2.5", 2}, {"3.5", 4}, {"17", 17}, {"36,9", 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        FormFixture f;
        f.applyRotation("5");
        f.enter(c.entry);
        EXPECT_EQ(f.form.state.currentNumber, c.number);
        // The list keeps the rounded number, not the fraction that was typed.
        EXPECT_EQ(f.form.state.spinList[1], c.number);
    }
}

TEST(SpinEvaluation, RejectsNumbersOutsideTheWheel) {
    FormFixture f;
    f.applyRotation("2");
    // Two spins fill the rotation of two, so the next entry has to close it before its number is
    // found to be out of range.
    f.enter({5, 6});
    f.form.entryBox.setChangeRule(nullptr); // let a value past the guard through
    f.enter("99");

    const auto& s = f.form.state;
    EXPECT_EQ(f.form.entryBox.text(), "??");
    EXPECT_EQ(s.runNumber, 2);
    EXPECT_EQ(s.rotationPos, 0) << "the close happened, the position was taken back";
    EXPECT_EQ(s.rotationCount, 1) << "the close of the full rotation stays done";
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "3")
        << "written for the rejected entry, rewritten by the next";
    EXPECT_EQ(f.random.draws, 3) << "a rejected entry still draws a random number";

    // The position is back at 0, so this entry does not close a second time; it takes run number
    // 3, which the rejected one did not use up.
    f.enter("7");
    EXPECT_EQ(s.runNumber, 3);
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "3");
    EXPECT_EQ(s.rotationCount, 1);
}

TEST(SpinEvaluation, RejectionInTheEntryBoxEndsEmptyAndGreen) {
    FormFixture f;
    f.applyRotation("5");
    // "??" written by the evaluation is wiped by the guard at once.
    f.form.entryBox.setChangeRule(nullptr);
    f.form.entryBox.setText("40");
    f.form.entryBox.setChangeRule([&] { analysis::guardEntryBox(f.form); });
    evaluateEntry(f.form);
    EXPECT_EQ(f.form.entryBox.text(), "");
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEditing);
    EXPECT_EQ(f.form.state.runNumber, 0);
}

TEST(SpinEvaluation, RandomNumberOnlyForManualEntry) {
    FormFixture f;
    // The results fit the whole part of 36 times the value, plus 1: 0.0 gives 1, 0.999999 gives 35
    // + 1 = 36, and 0.5 gives 18 + 1 = 19.
    f.random.values = {0.0, 0.999999, 0.5};
    f.applyRotation("5");
    f.enter({1});
    EXPECT_EQ(f.form.randomNumberLabel.text(), "1");
    f.enter({1});
    EXPECT_EQ(f.form.randomNumberLabel.text(), "36");
    f.enter({1});
    EXPECT_EQ(f.form.randomNumberLabel.text(), "19");

    // Spins from outside draw nothing, so the label keeps the 19 of the last manual entry.
    f.form.state.spinsFromOutside = true;
    f.enter({1});
    EXPECT_EQ(f.random.draws, 3);
    EXPECT_EQ(f.form.randomNumberLabel.text(), "19");
}

TEST(SpinEvaluation, TemporaryCounterCountsEachSpin) {
    FormFixture f;
    f.applyRotation("5");
    toggleTempCounter(f.form);
    f.enter({4});
    EXPECT_EQ(f.form.tempCounterLabel.text(), "1");
    f.enter({5});
    EXPECT_EQ(f.form.tempCounterLabel.text(), "2");
}

TEST(SpinEvaluation, StepwiseFeedPutsTheNextFileSpinIntoTheEntryBox) {
    FormFixture f;
    f.applyRotation("5");
    auto& s = f.form.state;
    // The file's spins lie in the list before they are evaluated. After run k, slot k + 1 is put
    // into the entry box, so the first one, 17, has to be placed there by hand.
    s.spinList[1] = 17;
    s.spinList[2] = 2.5;
    s.spinList[3] = 40;
    s.fileSpinCount = 3;
    s.stepwiseLoading = true;
    f.form.entryBox.setText("17");

    evaluateEntry(f.form);
    // The stored 2.5 is shown with a decimal comma, and the next evaluation reads that text as 2.
    EXPECT_EQ(f.form.entryBox.text(), "2,5");
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEditing) << "the stepwise load keeps the box green";
    EXPECT_EQ(f.form.stepPositionLabel.text(), "2");

    evaluateEntry(f.form);
    EXPECT_EQ(s.currentNumber, 2);
    EXPECT_EQ(f.form.entryBox.text(), "") << "40 is wiped by the guard";
    evaluateEntry(f.form);
    EXPECT_EQ(s.runNumber, 2) << "an empty box evaluates nothing";

    // A number typed in place of the wiped 40 becomes run 3. That equals fileSpinCount, so the
    // stepwise load ends and its labels are cleared.
    f.form.entryBox.setText("9");
    evaluateEntry(f.form);
    EXPECT_EQ(s.runNumber, 3);
    EXPECT_FALSE(s.stepwiseLoading);
    EXPECT_EQ(f.form.entryBox.text(), "");
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEvaluated);
    EXPECT_EQ(f.form.stepPositionLabel.text(), "");
    EXPECT_EQ(f.form.stepSpinCountLabel.text(), "");
}

TEST(SpinEvaluation, RefusesTheSpinAfterRunNumberThousand) {
    FormFixture f;
    f.applyRotation("5");
    for (int i = 0; i < 1000; ++i)
        f.enter({(i % 36) + 1});
    ASSERT_EQ(f.form.state.runNumber, 1000);
    // The last pass has i = 999, and 999 % 36 is 27, so slot 1000 holds 28.
    EXPECT_EQ(f.form.state.spinList[1000], 28);
    EXPECT_TRUE(f.messages.shown.empty());

    const auto before = f.form.state;
    const std::string zufall = f.form.randomNumberLabel.text();
    f.enter("7");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0], (testing_support::ShownMessage{
                                       "Die Permanenz ist voll: höchstens 1000 Würfe.", " Fehler! ",
                                       analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation}));
    EXPECT_EQ(f.form.entryBox.text(), "7");
    EXPECT_EQ(f.form.state.runNumber, 1000);
    // After 1000 spins in rotations of five the current one is full, so a position left as it was
    // shows that the refusal comes before the close. An out-of-range number, by contrast, is
    // rejected only after it.
    EXPECT_EQ(f.form.state.rotationPos, before.rotationPos);
    EXPECT_EQ(f.form.state.sumRed, before.sumRed);
    EXPECT_EQ(f.form.randomNumberLabel.text(), zufall);
}

TEST(SpinEvaluation, AfterAResetTheSequenceGridsGrowToTheRowTheyWrite) {
    FormFixture f;
    f.applyRotation("4");
    f.enter({1, 2});
    resetAnalysis(f.form);
    f.applyRotation(""); // only switches the run-number column on
    // Typed without being applied, this satisfies the check for an empty box but does not resize
    // the grids. The length of 4 survived the reset, while the grids were cut to one row and must
    // grow with each spin.
    f.form.rotationLengthBox.setText("4");
    f.enter({3, 4, 5});
    EXPECT_EQ(f.form.redBlackGrid.rows(), 3);
    EXPECT_EQ(runColumn(f.form.redBlackGrid), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(marks(f.form.redBlackGrid), (std::vector{1, 2, 1}));

    f.enter({6, 7}); // the fifth spin after the reset closes the rotation of four
    EXPECT_EQ(f.form.state.rotationCount, 1);
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 0), "NN");
    EXPECT_EQ(runColumn(f.form.redBlackGrid), (std::vector<std::string>{"7", "", "", ""}));
    EXPECT_EQ(marks(f.form.redBlackGrid), (std::vector{1, 0, 0, 0}));
}

TEST(SpinEvaluation, RotationLengthZeroClosesARotationWithEverySpin) {
    FormFixture f;
    f.form.rotationLengthBox.setText("5"); // typed but never applied: N stays 0
    // With a length of 0 the rotation counts as full before every spin. The 1 closes an empty
    // rotation, a tie of 0 to 0; the 2 closes the one holding the red 1, and the 3 the one holding
    // the black 2.
    f.enter({1, 2, 3});
    EXPECT_EQ(f.form.state.rotationCount, 3);
    // Three closed rotations and the plain row for the one now running.
    EXPECT_EQ(f.form.redBlackSummaryGrid.rows(), 4);
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 0), "NN");
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 1), "W-1");
    EXPECT_EQ(summary(f.form.redBlackSummaryGrid, 2), "-W1");
    EXPECT_EQ(f.form.redBlackGrid.rows(), 1);
    EXPECT_EQ(marks(f.form.redBlackGrid), (std::vector{1})) << "row 0 collects the marks of every spin";
    EXPECT_EQ(f.form.redBlackGrid.cellBackground(0, 2), colours::secondSideMarked);
}
