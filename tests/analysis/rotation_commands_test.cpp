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
        f.applyRotation("7");
        f.form.state.rotationConfirmed = 0;
        f.applyRotation(c.text);

        EXPECT_EQ(f.form.state.rotationConfirmed, 1) << "every press switches the run-number column on";
        const int expected = c.length == 0 ? 7 : c.length;
        EXPECT_EQ(f.form.state.rotationLength, expected);
        for (const GridModel* grid : {&f.form.tabrs, &f.form.tabgu, &f.form.tabmp}) {
            EXPECT_EQ(grid->rows(), expected);
            EXPECT_EQ(grid->height(), expected * 18);
        }
    }
}

TEST(ApplyRotationLength, RefusedValueStillShowsRunNumbers) {
    FormFixture f;
    f.applyRotation("1");
    EXPECT_EQ(f.form.state.rotationLength, 0);
    EXPECT_EQ(f.form.tabrs.rows(), 1);
    f.enter({9});
    EXPECT_EQ(f.form.tabrs.cellText(0, 0), "1");
}

TEST(ApplyRotationLength, NewLengthInTheMiddleOfARotation) {
    FormFixture f;
    f.applyRotation("5");
    f.enter({1, 3, 5}); // three red in the interrupted rotation
    f.applyRotation("3");
    EXPECT_EQ(f.form.state.rotationPos, 0);
    EXPECT_EQ(f.form.tabrs.rows(), 3);
    EXPECT_EQ(f.form.tabrs.cellText(2, 0), "3") << "rows that remain keep their cells";

    f.enter({2});
    EXPECT_EQ(f.form.tabrs.cellText(0, 0), "4");
    EXPECT_EQ(f.form.state.rotRed, 3) << "the per-rotation counters keep counting";
    EXPECT_EQ(f.form.state.rotBlack, 1);
    f.enter({4, 6, 7}); // the fourth spin after the change closes
    EXPECT_EQ(f.form.state.rotationCount, 1);
    EXPECT_EQ(f.form.tabrsgv.cellText(0, 2), "") << "3 red : 3 black is a tie";
    EXPECT_EQ(f.form.tabrsgv.cellBackground(0, 0), colours::neutralEntry);
}

TEST(Reset, EmptiesGridsAndRotationButKeepsTheRest) {
    FormFixture f;
    f.applyRotation("3");
    Label29_Click(f.form);
    f.enter({1, 2, 3, 4, 5});
    f.form.tabrs.setColAlignment(0, kAlignCentreCentre);
    const AnalysisState before = f.form.state;

    okneuanfang_Click(f.form);
    const AnalysisState& s = f.form.state;
    EXPECT_EQ(f.form.txtanzahlrs.text(), "");
    for (const GridModel* grid :
         {&f.form.tabrs, &f.form.tabgu, &f.form.tabmp, &f.form.tabrsgv, &f.form.tabgugv, &f.form.tabmpgv}) {
        EXPECT_EQ(grid->rows(), 1);
        EXPECT_EQ(grid->cols(), 3);
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(grid->cellText(0, column), "");
            EXPECT_EQ(grid->cellBackground(0, column), colours::plainCell);
            EXPECT_EQ(grid->colWidth(column), 500);
        }
    }
    EXPECT_EQ(f.form.tabrs.colAlignment(0), kAlignCentreTop);
    EXPECT_EQ(f.form.tabrsgv.colAlignment(2), kAlignCentreTop);
    EXPECT_EQ(f.form.tabgu.colAlignment(0), GridModel::kUnset) << "the other grids keep their alignment";
    EXPECT_EQ(f.form.tabrs.height(), 54) << "the heights are kept";

    EXPECT_EQ(s.rotationCount, 0);
    EXPECT_EQ(s.rotationConfirmed, 0);
    EXPECT_EQ(s.rotationPos, 0);
    EXPECT_EQ(s.rotRed + s.rotBlack + s.rotEven + s.rotOdd + s.rotManque + s.rotPasse, 0);

    EXPECT_EQ(s.rotationLength, 3);
    EXPECT_EQ(s.runNumber, before.runNumber);
    EXPECT_EQ(s.sumRed, before.sumRed);
    EXPECT_EQ(s.spinList, before.spinList);
    EXPECT_EQ(s.tempCounter, 5);
    EXPECT_EQ(f.form.Label7.text(), "3");
    EXPECT_EQ(f.form.lfnanzeige.text(), "5");
}

TEST(Reset, NextSpinNeedsARotationLengthAndKeepsTheRunNumber) {
    FormFixture f;
    f.applyRotation("3");
    f.enter({1, 2});
    okneuanfang_Click(f.form);
    f.enter({3});
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].prompt,
              "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ");

    f.applyRotation("3");
    f.enter({3});
    EXPECT_EQ(f.form.state.runNumber, 3);
    EXPECT_EQ(f.form.tabrs.cellText(0, 0), "3");
    EXPECT_EQ(f.form.tabrsgv.rows(), 1);
}

TEST(TemporaryCounter, SwitchesOnAndOffByTheLabelColour) {
    FormFixture f;
    f.applyRotation("5");
    Label29_Click(f.form);
    EXPECT_EQ(f.form.Label29.background(), colours::tempCounterOn);
    EXPECT_EQ(f.form.state.tempCounterOn, 1);
    f.enter({1, 2, 3});
    EXPECT_EQ(f.form.Label29.text(), "3");

    Label29_Click(f.form);
    EXPECT_EQ(f.form.Label29.background(), colours::windowGrey);
    EXPECT_EQ(f.form.Label29.text(), "");
    EXPECT_EQ(f.form.state.tempCounter, 0);
    f.enter({4});
    EXPECT_EQ(f.form.Label29.text(), "");

    Label29_Click(f.form);
    f.enter({5});
    EXPECT_EQ(f.form.Label29.text(), "1");
}
