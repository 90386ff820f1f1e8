#include "analysis/distributions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace analysis;

TEST(Distributions, NormalCdfAndQuantileMeetTheTables) {
    struct Row {
        double z;
        double p;
    };
    // From the standard normal table.
    const Row rows[] = {{0, 0.5},
                        {1, 0.8413447460685429},
                        {-1, 0.15865525393145707},
                        {1.959963984540054, 0.975},
                        {-2.5758293035489, 0.005},
                        {3.090232306167813, 0.999},
                        {-6, 9.865876450376946e-10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.z);
        EXPECT_NEAR(normalCdf(row.z), row.p, 1e-13);
        EXPECT_NEAR(normalQuantile(row.p), row.z, 1e-9);
    }
    EXPECT_EQ(normalQuantile(0), -INFINITY);
    EXPECT_EQ(normalQuantile(1), INFINITY);
}

// The upper tail in closed form: for even degrees a finite Poisson sum, for
// odd ones erfc and a finite sum.
double closedFormUpperTail(double chiSquared, int degrees) {
    const double y = chiSquared / 2;
    double sum = 0;
    if (degrees % 2 == 0) {
        double term = 1;
        for (int i = 0; i < degrees / 2; ++i) {
            sum += term;
            term *= y / (i + 1);
        }
        return std::exp(-y) * sum;
    }
    for (int i = 1; i <= (degrees - 1) / 2; ++i)
        sum += std::pow(y, i - 0.5) / std::tgamma(i + 0.5);
    return std::erfc(std::sqrt(y)) + std::exp(-y) * sum;
}

TEST(Distributions, ChiSquaredUpperTailMeetsTheTablesAndTheClosedForms) {
    // The 5 % and 1 % points of the printed tables.
    EXPECT_NEAR(chiSquaredUpperTail(3.841459, 1), 0.05, 1e-7);
    EXPECT_NEAR(chiSquaredUpperTail(6.634897, 1), 0.01, 1e-7);
    EXPECT_NEAR(chiSquaredUpperTail(49.80185, 35), 0.05, 1e-7);
    EXPECT_NEAR(chiSquaredUpperTail(57.34207, 35), 0.01, 1e-7);
    for (int degrees = 1; degrees <= 40; ++degrees) {
        for (double chiSquared : {0.01, 0.5, 3.0, 20.0, 34.5, 35.0, 36.0, 60.0, 120.0}) {
            SCOPED_TRACE(::testing::Message() << chiSquared << " with " << degrees);
            const double expected = closedFormUpperTail(chiSquared, degrees);
            EXPECT_NEAR(chiSquaredUpperTail(chiSquared, degrees), expected, 1e-12 + expected * 1e-10);
        }
    }
    EXPECT_EQ(chiSquaredUpperTail(0, 35), 1);
    EXPECT_LT(chiSquaredUpperTail(400, 35), 1e-50);
}

TEST(Distributions, ExpectedMaximumOfNormals) {
    EXPECT_EQ(expectedMaximumOfNormals(1), 0);
    // 1 / sqrt(pi) and 3 / (2 sqrt(pi)) exactly; the rest from the tables.
    EXPECT_NEAR(expectedMaximumOfNormals(2), 1 / std::sqrt(std::numbers::pi), 1e-9);
    EXPECT_NEAR(expectedMaximumOfNormals(3), 1.5 / std::sqrt(std::numbers::pi), 1e-9);
    EXPECT_NEAR(expectedMaximumOfNormals(10), 1.538752, 1e-6);
    EXPECT_NEAR(expectedMaximumOfNormals(20), 1.867475, 1e-6);
}

} // namespace
