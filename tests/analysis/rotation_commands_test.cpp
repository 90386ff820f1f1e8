/*
 * Checks what happens to the form when a rotation length is applied, when the analysis is reset
 * and when the temporary counter is toggled. Each test builds its own FormFixture, drives it
 * through applyRotation, enter, resetAnalysis or toggleTempCounter, and then reads back
 * form.state, the grids and the labels. Order matters: a reset empties the length box, and a spin
 * entered while that box is empty brings a message instead of being counted.
 */
#include "form_fixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace analysis;
using testing_support::FormFixture;

TEST(ApplyRotationLength, AcceptsValuesAboveOneRoundedHalfToEven) {
    struct Case {
        std::string text;
        int length; // 0: refused, the old length of 7 stays
    };
    // The lower bound applies before rounding: 1 is refused, while 1.2 passes and becomes 1. At
    // the top, 1820 rows of 18 make a height of 32760; 1821 would make 32778, more than the 32767
    // a signed 16-bit value can hold. 1820.5 still passes because the half goes to the even 1820.
    const Case cases[] = {{"1", 0},
                          {"1.2", 1},
                          {"2.5", 2},
                          {"20", 20},
                          {"", 0},
                          {"abc", 0},
                          {"0", 0},
                          {"-5", 0},
                          {"1820", 1820},
                          {"1821", 0},
                          {"1820.5", 1820},
                          {"99999", 0},
                          {std::string(1000, '9'), 0},
                          {"12,5", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation box '" + c.text + "'");
        FormFixture f;
        // A valid length goes in first, so that a refused text has an old value to leave in place.
        // This press also switches the run-number column on, so the flag is cleared before the
        // second press has to set it.
        f.applyRotation("7");
        f.form.state.showRunNumbers = false;
        f.applyRotation(c.text);

        EXPECT_TRUE(f.form.state.showRunNumbers) << "every press switches the run-number column on";
        const int expected = c.length == 0 ? 7 : c.length;
        EXPECT_EQ(f.form.state.rotationLength, expected);
        for (const GridModel* grid : {&f.form.redBlackGrid, &f.form.evenOddGrid, &f.form.manquePasseGrid}) {
            EXPECT_EQ(grid->rows(), expected);
            EXPECT_EQ(grid->height(), expected * 18);
        }
    }
}

TEST(ApplyRotationLength, RefusedValueStillShowsRunNumbers) {
    FormFixture f;
    f.applyRotation("1");
    // No length was ever accepted, so it stays 0 and the grid keeps its single row. The box still
    // holds "1", which is enough for the spin 9 to be evaluated.
    EXPECT_EQ(f.form.state.rotationLength, 0);
    EXPECT_EQ(f.form.redBlackGrid.rows(), 1);
    f.enter({9});
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "1");
}

TEST(ApplyRotationLength, NewLengthInTheMiddleOfARotation) {
    FormFixture f;
    f.applyRotation("5");
    f.enter({1, 3, 5}); // three red in the interrupted rotation
    f.applyRotation("3");
    EXPECT_EQ(f.form.state.rotationPos, 0);
    EXPECT_EQ(f.form.redBlackGrid.rows(), 3);
    EXPECT_EQ(f.form.redBlackGrid.cellText(2, 0), "3") << "rows that remain keep their cells";

    // Writing starts again at row 0, while the run number goes on from 3 to 4.
    f.enter({2});
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "4");
    EXPECT_EQ(f.form.state.rotRed, 3) << "the per-rotation counters keep counting";
    EXPECT_EQ(f.form.state.rotBlack, 1);
    // 2, 4 and 6 fill the new rotation of three and bring black level with the three reds carried
    // over. 7 closes it before being counted itself.
    f.enter({4, 6, 7}); // the fourth spin after the change closes
    EXPECT_EQ(f.form.state.rotationCount, 1);
    EXPECT_EQ(f.form.redBlackSummaryGrid.cellText(0, 2), "") << "3 red : 3 black is a tie";
    EXPECT_EQ(f.form.redBlackSummaryGrid.cellBackground(0, 0), colours::neutralEntry);
}

TEST(Reset, EmptiesGridsAndRotationButKeepsTheRest) {
    FormFixture f;
    f.applyRotation("3");
    toggleTempCounter(f.form);
    f.enter({1, 2, 3, 4, 5});
    // Set to something other than CentreTop, so that the later check proves the reset changed it.
    f.form.redBlackGrid.setColAlignment(0, ColumnAlignment::CentreCentre);
    const AnalysisState before = f.form.state;

    resetAnalysis(f.form);
    const AnalysisState& s = f.form.state;
    EXPECT_EQ(f.form.rotationLengthBox.text(), "");
    for (const GridModel* grid :
         {&f.form.redBlackGrid, &f.form.evenOddGrid, &f.form.manquePasseGrid, &f.form.redBlackSummaryGrid,
          &f.form.evenOddSummaryGrid, &f.form.manquePasseSummaryGrid}) {
        EXPECT_EQ(grid->rows(), 1);
        EXPECT_EQ(grid->cols(), 3);
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(grid->cellText(0, column), "");
            EXPECT_EQ(grid->cellBackground(0, column), colours::plainCell);
            EXPECT_EQ(grid->colWidth(column), 500);
        }
    }
    EXPECT_EQ(f.form.redBlackGrid.colAlignment(0), ColumnAlignment::CentreTop);
    EXPECT_EQ(f.form.redBlackSummaryGrid.colAlignment(2), ColumnAlignment::CentreTop);
    EXPECT_EQ(f.form.evenOddGrid.colAlignment(0), ColumnAlignment::CentreCentre)
        << "the other grids keep their alignment";
    EXPECT_EQ(f.form.manquePasseSummaryGrid.colAlignment(2), ColumnAlignment::CentreCentre);
    // 54 is three rows of 18 from the applied length, although only one row is left.
    EXPECT_EQ(f.form.redBlackGrid.height(), 54) << "the heights are kept";

    EXPECT_EQ(s.rotationCount, 0);
    EXPECT_FALSE(s.showRunNumbers);
    EXPECT_EQ(s.rotationPos, 0);
    EXPECT_EQ(s.rotRed + s.rotBlack + s.rotEven + s.rotOdd + s.rotManque + s.rotPasse, 0);

    EXPECT_EQ(s.rotationLength, 3);
    EXPECT_EQ(s.runNumber, before.runNumber);
    EXPECT_EQ(s.sumRed, before.sumRed);
    EXPECT_EQ(s.spinList, before.spinList);
    EXPECT_EQ(s.tempCounter, 5);
    // 1, 3 and 5 are the reds among the five spins.
    EXPECT_EQ(f.form.redSumLabel.text(), "3");
    EXPECT_EQ(f.form.runNumberBox.text(), "5");
}

TEST(Reset, NextSpinNeedsARotationLengthAndKeepsTheRunNumber) {
    FormFixture f;
    f.applyRotation("3");
    f.enter({1, 2});
    resetAnalysis(f.form);
    f.enter({3});
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].prompt,
              "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ");

    f.applyRotation("3");
    // The refused 3 took no run number, so after 1 and 2 this entry becomes run 3.
    f.enter({3});
    EXPECT_EQ(f.form.state.runNumber, 3);
    EXPECT_EQ(f.form.redBlackGrid.cellText(0, 0), "3");
    EXPECT_EQ(f.form.redBlackSummaryGrid.rows(), 1);
}

TEST(TemporaryCounter, SwitchesOnAndOffByTheLabelColour) {
    FormFixture f;
    f.applyRotation("5");
    toggleTempCounter(f.form);
    EXPECT_EQ(f.form.tempCounterLabel.background(), colours::tempCounterOn);
    EXPECT_TRUE(f.form.state.tempCounterOn);
    f.enter({1, 2, 3});
    EXPECT_EQ(f.form.tempCounterLabel.text(), "3");

    // Switching off discards the count: spin 4 goes uncounted, and 5 starts again at 1 instead of
    // resuming at 4.
    toggleTempCounter(f.form);
    EXPECT_EQ(f.form.tempCounterLabel.background(), colours::windowGrey);
    EXPECT_EQ(f.form.tempCounterLabel.text(), "");
    EXPECT_EQ(f.form.state.tempCounter, 0);
    f.enter({4});
    EXPECT_EQ(f.form.tempCounterLabel.text(), "");

    toggleTempCounter(f.form);
    f.enter({5});
    EXPECT_EQ(f.form.tempCounterLabel.text(), "1");
}
