#include "number_deviation.h"

#include "distributions.h"

#include <cmath>

namespace analysis {

int spinsOnNumbers(const Statistics& statistics) {
    int spins = 0;
    for (int number = 1; number <= 36; ++number)
        spins += statistics.number(number).hits;
    return spins;
}

double ecart(int hits, int spins) {
    const double expected = spins / 36.0;
    return (hits - expected) / std::sqrt(spins * (1 / 36.0) * (35 / 36.0));
}

NumberChiSquaredTest numberChiSquaredTest(const Statistics& statistics) {
    NumberChiSquaredTest test;
    test.spins = spinsOnNumbers(statistics);
    if (test.spins == 0)
        return test;
    const double expected = test.spins / 36.0;
    for (int number = 1; number <= 36; ++number) {
        const double difference = statistics.number(number).hits - expected;
        test.statistic += difference * difference / expected;
    }
    test.pValue = chiSquaredUpperTail(test.statistic, test.degrees);
    return test;
}

} // namespace analysis
