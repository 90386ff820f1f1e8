/*
 * Pins down three conversions between text and numbers: reading the number a text starts with,
 * rounding a double to sixteen bits or to nothing, and writing a number in plain digits. Tables of
 * cases carry the rules, and a trace names the case that failed. Where correct rounding is the
 * point, the reader must match exactly, first on chosen ties and limits, then against strtod on
 * random digits. The last test joins both directions by feeding written text back to the reader.
 */
#include "analysis/text_value.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

using analysis::numberText;
using analysis::roundToInt16;
using analysis::valueOfText;

// Blanks and tabs are skipped wherever they stand, so "17 23" gives 1723 and "- 5" gives -5.
// Reading ends at the first character that cannot continue the number: "1.2.3" gives 1.2 and "1e3"
// gives 1. A text that starts with no number gives 0, so a caller cannot tell "abc12" from "0" by
// the result.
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
    // isinf accepts either sign, so the sign of an overflow is left to the exact comparison in the
    // next test.
    EXPECT_TRUE(std::isinf(valueOfText("-" + thousandDigits)));
    EXPECT_DOUBLE_EQ(valueOfText(std::string(1000, '0') + "5"), 5);
    EXPECT_DOUBLE_EQ(valueOfText("3." + std::string(5000, '0') + "1"), 3);
    EXPECT_DOUBLE_EQ(valueOfText(std::string(1000000, ' ') + "4"), 4);
    EXPECT_FALSE(roundToInt16(valueOfText(thousandDigits)).has_value());
}

TEST(ValueOfText, RoundsLikeTheExactDecimalNumber) {
    // The value is the double nearest to the decimal number the text spells,
    // however many digits it takes to tell: a long fraction is not cut short,
    // and a digit far behind the point still decides a tie.
    const std::string halfUlpAboveOne = "1.00000000000000011102230246251565404236316680908203125";
    struct Case {
        std::string name;
        std::string text;
        double value;
    };
    // halfUlpAboveOne spells 1 + 2^-53, midway between 1 and the next double, so the tie goes to
    // the even 1 and one more nonzero digit tips it up. From 9007199254740992 the doubles lie 2
    // apart, which puts ...993 midway between ...992 and ...994. At the bottom, 5e-324 rounds to
    // the smallest subnormal, while 2e-324 is under half of it and becomes 0.
    const Case cases[] = {
        {"forty zeros behind the point", "0." + std::string(40, '0') + "1", 1e-41},
        {"blanks inside a long fraction", "0 . " + std::string(40, '0') + " 1", 1e-41},
        {"negative tiny value", "-0." + std::string(40, '0') + "1", -1e-41},
        {"just above a tie", "1.000000000000000111022302462515654042363166809082031251", 1.0000000000000002},
        {"exactly a tie goes to even", halfUlpAboveOne, 1.0},
        {"a tie broken far behind", halfUlpAboveOne + std::string(1000, '0') + "1", 1.0000000000000002},
        {"a tie kept over many zeros", halfUlpAboveOne + std::string(1000, '0'), 1.0},
        {"whole tie goes to even", "9007199254740993", 9007199254740992.0},
        {"whole tie broken in the fraction", "9007199254740993." + std::string(900, '0') + "1",
         9007199254740994.0},
        {"leading zeros of both parts", "0000.000125", 0.000125},
        {"largest double", "17976931348623157" + std::string(292, '0'), 1.7976931348623157e308},
        {"beyond the largest double", "17976931348623159" + std::string(292, '0'),
         std::numeric_limits<double>::infinity()},
        {"smallest subnormal", "0." + std::string(323, '0') + "5", 4.9406564584124654e-324},
        {"below half the smallest subnormal", "0." + std::string(323, '0') + "2", 0.0},
        {"far below every double", "0." + std::string(100'000, '0') + "1", 0.0},
        {"negative beyond the largest", "-1" + std::string(400, '0'),
         -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_EQ, because EXPECT_DOUBLE_EQ tolerates four neighbouring doubles and would hide a
        // tie rounded the wrong way.
        EXPECT_EQ(valueOfText(c.text), c.value);
    }
}

TEST(ValueOfText, AgreesWithTheCLibraryOnRandomNumbers) {
    // The C library's strtod rounds correctly too. Random digits around the
    // number of digits a double can hold, and far beyond the digits the
    // scanner keeps, with the point anywhere and runs of zeros that make ties
    // and tiny or huge values likely.
    std::mt19937 generator(20241215);
    // Draws from 0 to n - 1 with both ends possible, so n must be at least 1.
    const auto below = [&generator](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(generator);
    };
    for (int round = 0; round < 3000; ++round) {
        const int length = round % 3 == 0 ? 700 + below(300) : 1 + below(40);
        std::string digits;
        for (int i = 0; i < length; ++i)
            digits.push_back(below(4) == 0 ? '0' : static_cast<char>('0' + below(10)));
        if (below(3) == 0)
            digits.insert(static_cast<std::size_t>(below(length)),
                          std::string(static_cast<std::size_t>(below(400)), '0'));
        // The position runs from 0 to the full length, so ".123" and "123." both occur; one text
        // in four stays without a point.
        if (below(4) != 0)
            digits.insert(static_cast<std::size_t>(below(static_cast<int>(digits.size()) + 1)), ".");
        SCOPED_TRACE(digits);
        // The texts hold no exponent, which strtod would read and valueOfText does not. strtod
        // also expects the point of the current locale, which is "." in the "C" locale a program
        // starts in.
        EXPECT_EQ(valueOfText(digits), std::strtod(digits.c_str(), nullptr));
    }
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
    // The limit applies after rounding: 32767.5 ties to the even 32768 and is refused, and
    // -32768.6 becomes -32769.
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

TEST(NumberText, NeverTakesExponentForm) {
    struct Case {
        double value;
        std::string text;
    };
    // 3e19 is beyond any 64-bit integer, so whole values cannot all be written by way of one.
    // Negative zero loses its sign.
    const Case cases[] = {
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {2.5e-7, "0,00000025"},
        {1e-41, "0," + std::string(40, '0') + "1"},
        {1e15, "1000000000000000"},
        {3e19, "30000000000000000000"},
        {123456789012345678.0, "123456789012345680"},
        {-0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.value, ','), c.text);
    }
}

TEST(NumberText, ReadsBackAsTheSameValue) {
    // Every power of ten and its neighbours, from far below 1 to far above:
    // plain digits only, and the value of the text is the number itself.
    for (int exponent = -320; exponent <= 308; ++exponent) {
        // Built by strtod because valueOfText stops at the "e".
        const double power = std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY), 3 * power}) {
            // Tripling 1e308 overflows to infinity, which has no plain digits to write.
            if (!std::isfinite(value) || value == 0)
                continue;
            const std::string text = numberText(value, '.');
            SCOPED_TRACE(text);
            EXPECT_EQ(text.find_first_not_of("0123456789."), std::string::npos);
            EXPECT_EQ(valueOfText(text), value);
        }
    }
}
