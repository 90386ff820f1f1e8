#pragma once

// How far the hits of the numbers 1 to 36 lie from an even spread: each
// number's deviation in standard deviations (the "Ecart") and one
// chi-squared test over all 36. A zero is none of the 36 numbers, so both
// count only the spins on 1 to 36; of those, each number comes with 1/36.

#include "statistics.h"

namespace analysis {

// From this many spins on 1 to 36 on, each number is expected at least 5
// times, the usual rule for a chi-squared test to hold.
inline constexpr int kReliableChiSquaredSpins = 180;

// How many of the spins so far fell on the numbers 1 to 36.
int spinsOnNumbers(const Statistics& statistics);

// (hits - spins / 36) / sqrt(spins * 1/36 * 35/36): how many standard
// deviations a number's hits lie above (or, negative, below) the expected
// count. `spins` is the spins on 1 to 36, at least 1.
double ecart(int hits, int spins);

// The chi-squared test of an even spread over the 36 numbers: the sum over
// the numbers of (hits - expected)^2 / expected with 35 degrees of freedom,
// and the chance of a sum at least as large by chance alone.
struct NumberChiSquaredTest {
    // The spins on 1 to 36; with none there is no test and the other
    // members keep their defaults.
    int spins = 0;
    double statistic = 0;
    int degrees = 35;
    double pValue = 1;
};

NumberChiSquaredTest numberChiSquaredTest(const Statistics& statistics);

} // namespace analysis
