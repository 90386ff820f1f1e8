#pragma once

// The few distributions the program's honest statistics need: the standard
// normal (for z-scores and bands) and the chi-squared distribution (for the
// test over all numbers). Plain C++, double precision.

namespace analysis {

// P(Z <= z) for a standard normal Z.
double normalCdf(double z);

// The z with normalCdf(z) == p, for 0 < p < 1; -infinity for p <= 0 and
// +infinity for p >= 1. Accurate to about 1e-12 in p.
double normalQuantile(double p);

// P(X >= chiSquared) for X chi-squared distributed with `degrees` degrees of
// freedom (at least 1): the p-value of a chi-squared test. 1 for
// chiSquared <= 0.
double chiSquaredUpperTail(double chiSquared, int degrees);

// The expected largest of `count` independent standard normal values (0 for
// one value or none): how good the best of that many results looks by
// chance alone.
double expectedMaximumOfNormals(int count);

} // namespace analysis
