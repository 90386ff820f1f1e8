#include "analysis/text_value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using analysis::numberText;
using analysis::roundToInt16;
using analysis::valueOfText;

TEST(ValueOfText, ReadsTheNumberAtTheStart) {
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"17", 17},     {"12,5", 12},  {",5", 0},      {"", 0},       {"   ", 0},
        {".", 0},       {".5", 0.5},   {"2.5", 2.5},   {" 1 7 ", 17}, {"17 23", 1723},
        {"\t3\t6", 36}, {"12abc", 12}, {"abc12", 0},   {"-5", -5},    {"+7", 7},
        {"- 5", -5},    {"--5", 0},    {"1.2.3", 1.2}, {"007", 7},    {"0", 0},
        {"36.9", 36.9}, {"1e3", 1},    {"=5", 0},      {"??", 0},     {"3-4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_DOUBLE_EQ(valueOfText(c.text), c.value);
    }
}

TEST(ValueOfText, NeverOverflowsOnHugeInput) {
    const std::string thousandDigits(1000, '9');
    EXPECT_TRUE(std::isinf(valueOfText(thousandDigits)));
    EXPECT_TRUE(std::isinf(valueOfText("-" + thousandDigits)));
    EXPECT_DOUBLE_EQ(valueOfText(std::string(1000, '0') + "5"), 5);
    EXPECT_DOUBLE_EQ(valueOfText("3." + std::string(5000, '0') + "1"), 3);
    EXPECT_DOUBLE_EQ(valueOfText(std::string(1000000, ' ') + "4"), 4);
    EXPECT_FALSE(roundToInt16(valueOfText(thousandDigits)).has_value());
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2},   {-2.5, -2},     {-3.5, -4},
                          {2.4, 2}, {2.6, 3}, {1.2, 1}, {36.4, 36}, {32767, 32767}, {-32768, -32768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(roundToInt16(c.value).has_value());
        EXPECT_EQ(*roundToInt16(c.value), c.rounded);
    }
}

TEST(RoundToInt16, RefusesValuesOutsideSixteenBits) {
    for (double value :
         {32767.5, 32768.0, -32768.6, 1e300, double(INFINITY), -double(INFINITY), double(NAN)}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(roundToInt16(value).has_value());
    }
    EXPECT_TRUE(roundToInt16(-32768.5).has_value()); // ties to the even -32768
}

TEST(NumberText, WholeNumbersArePlainDigits) {
    EXPECT_EQ(numberText(17LL), "17");
    EXPECT_EQ(numberText(0LL), "0");
    EXPECT_EQ(numberText(17.0, ','), "17");
    EXPECT_EQ(numberText(2.5, ','), "2,5");
    EXPECT_EQ(numberText(2.5, '.'), "2.5");
    EXPECT_EQ(numberText(1723.0, ','), "1723");
}
