#include "distributions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace analysis {

namespace {

// The regularized lower incomplete gamma P(a, x) by its series, for
// x < a + 1, where the series converges fast.
double lowerGammaSeries(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < 1000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * 1e-16)
            break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// The regularized upper incomplete gamma Q(a, x) by its continued fraction
// (modified Lentz), for x >= a + 1.
double upperGammaFraction(double a, double x) {
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < 1e-16)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

double normalDensity(double z) {
    return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi);
}

} // namespace

double normalCdf(double z) {
    return std::erfc(-z / std::sqrt(2.0)) / 2;
}

double normalQuantile(double p) {
    if (!(p > 0))
        return -std::numeric_limits<double>::infinity();
    if (!(p < 1))
        return std::numeric_limits<double>::infinity();
    // Acklam's rational approximation (relative error below 1.2e-9), then
    // one step of Halley's method on the exact normalCdf.
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                   1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                   6.680131188771972e+01, -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                   -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                   3.754408661907416e+00};
    constexpr double low = 0.02425;
    double z;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        z = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - low) {
        const double q = p - 0.5;
        const double r = q * q;
        z = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
            (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        const double q = std::sqrt(-2 * std::log(1 - p));
        z = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
            ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    const double error = normalCdf(z) - p;
    const double u = error / normalDensity(z);
    return z - u / (1 + z * u / 2);
}

double chiSquaredUpperTail(double chiSquared, int degrees) {
    if (!(chiSquared > 0) || degrees < 1)
        return 1;
    const double a = degrees / 2.0;
    const double x = chiSquared / 2;
    if (x < a + 1)
        return 1 - lowerGammaSeries(a, x);
    return upperGammaFraction(a, x);
}

double expectedMaximumOfNormals(int count) {
    if (count <= 1)
        return 0;
    // E[max] = integral of z * n * phi(z) * Phi(z)^(n-1) over z, by the
    // trapezoidal rule on [-9, 9], where the rest is below double's reach.
    constexpr double from = -9;
    constexpr double to = 9;
    constexpr int steps = 3600;
    constexpr double h = (to - from) / steps;
    double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const double z = from + i * h;
        const double value = z * count * normalDensity(z) * std::pow(normalCdf(z), count - 1);
        sum += (i == 0 || i == steps) ? value / 2 : value;
    }
    return sum * h;
}

} // namespace analysis
