/*
 * Tests how numbers fall to the two sides of the three even chances. Colour alone knows a third
 * answer, Neither, for zero and numbers off the wheel.
 */
#include "analysis/number_classes.h"

#include <gtest/gtest.h>

using analysis::Side;

// Written out independently of the program's own colour list.
TEST(NumberClasses, EveryNumberOfTheWheel) {
    // R red, B black, - neither; for numbers 0..36.
    const char* colours = "-RBRBRBRBRBBRBRBRBRRBRBRBRBRBBRBRBRBR";

    for (int n = 0; n <= 36; ++n) {
        SCOPED_TRACE(n);
        // The number is the index into the string, whose first character stands for zero:
        // colours[1] is 'R', so 1 is expected as First.
        const Side expectedColour = colours[n] == 'R'   ? Side::First
                                    : colours[n] == 'B' ? Side::Second
                                                        : Side::Neither;
        EXPECT_EQ(analysis::redBlackSide(n), expectedColour);
        EXPECT_EQ(analysis::evenOddSide(n), n % 2 == 0 ? Side::First : Side::Second);
        EXPECT_EQ(analysis::manquePasseSide(n), n <= 18 ? Side::First : Side::Second);
    }
}

TEST(NumberClasses, ZeroAndNumbersOffTheWheelHaveNoColour) {
    for (int n : {0, 37, -1, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(analysis::redBlackSide(n), Side::Neither);
    }
    // Zero counts as even and manque here, so callers that leave zero out of these chances must
    // test for it themselves.
    EXPECT_EQ(analysis::evenOddSide(0), Side::First);
    EXPECT_EQ(analysis::manquePasseSide(0), Side::First);
}
