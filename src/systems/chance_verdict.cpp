#include "chance_verdict.h"

#include "analysis/distributions.h"
#include "analysis/text_value.h"

#include <cmath>

namespace systems {

namespace {

// The most decimals a z or the threshold is shown with. A z closer than
// that to the threshold is judged on its exact value all the same.
constexpr int kMostDecimals = 6;
// Beyond this |z| is shown with two decimals: no threshold comes near it.
constexpr double kFarBeyondAnyThreshold = 1e6;

long long powerOfTen(int exponent) {
    long long power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// `value` rounded to `decimals` decimals as germanDecimal shows it, in units
// of 10^-decimals.
long long shownScaled(double value, int decimals) {
    const long long magnitude = std::llround(std::abs(value) * static_cast<double>(powerOfTen(decimals)));
    return value < 0 ? -magnitude : magnitude;
}

// A number as shown: `scaled` units of 10^-decimals.
struct Shown {
    long long scaled;
    int decimals;
};

// -1, 0 or 1 as `a` is below, equal to or above `b`.
int compare(Shown a, Shown b) {
    const int decimals = a.decimals > b.decimals ? a.decimals : b.decimals;
    const long long left = a.scaled * powerOfTen(decimals - a.decimals);
    const long long right = b.scaled * powerOfTen(decimals - b.decimals);
    return left < right ? -1 : left > right ? 1 : 0;
}

// Whether z shown as `z` lies on the side of the threshold shown as
// `threshold` that its verdict says.
bool orderedAsJudged(Shown z, Shown threshold, Verdict verdict) {
    const Shown minus{-threshold.scaled, threshold.decimals};
    switch (verdict) {
    case Verdict::NoBets:
        return true;
    case Verdict::WithinChance:
        return compare(z, minus) > 0 && compare(z, threshold) < 0;
    case Verdict::Better:
        return compare(z, threshold) > 0;
    case Verdict::Worse:
        return compare(z, minus) < 0;
    }
    return true;
}

Verdict verdictOfZ(double z, double threshold) {
    if (z >= threshold)
        return Verdict::Better;
    if (z <= -threshold)
        return Verdict::Worse;
    return Verdict::WithinChance;
}

// The fewest decimals from two on with which z shown lies on its verdict's
// side of the threshold shown with `thresholdDecimals`; 0 when none up to
// kMostDecimals does.
int decimalsJudgedRightly(double z, double threshold, int thresholdDecimals) {
    if (std::abs(z) >= kFarBeyondAnyThreshold)
        return 2;
    const Shown shownThreshold{shownScaled(threshold, thresholdDecimals), thresholdDecimals};
    const Verdict verdict = verdictOfZ(z, threshold);
    for (int decimals = 2; decimals <= kMostDecimals; ++decimals) {
        if (orderedAsJudged({shownScaled(z, decimals), decimals}, shownThreshold, verdict))
            return decimals;
    }
    return 0;
}

} // namespace

double zThreshold(int systemCount) {
    const int count = systemCount < 1 ? 1 : systemCount;
    return analysis::normalQuantile(1 - 0.025 / count);
}

Verdict verdictOf(const SystemResult& result, int systemCount) {
    if (result.bets == 0)
        return Verdict::NoBets;
    // Bets without any spread (red and black at once, no zero) bring
    // exactly what chance gives: z is 0.
    return verdictOfZ(result.zScore(), zThreshold(systemCount));
}

VerdictScale::VerdictScale(std::span<const double> zScores, int systemCount)
    : m_systemCount(systemCount), m_threshold(zThreshold(systemCount)), m_thresholdDecimals(kMostDecimals) {
    for (int decimals = 2; decimals < kMostDecimals; ++decimals) {
        bool everyZ = true;
        for (double z : zScores)
            everyZ = everyZ && decimalsJudgedRightly(z, m_threshold, decimals) != 0;
        if (everyZ) {
            m_thresholdDecimals = decimals;
            break;
        }
    }
}

std::string VerdictScale::thresholdText() const {
    return germanDecimal(m_threshold, m_thresholdDecimals);
}

int VerdictScale::zDecimals(double z) const {
    const int decimals = decimalsJudgedRightly(z, m_threshold, m_thresholdDecimals);
    return decimals == 0 ? kMostDecimals : decimals;
}

std::string VerdictScale::zText(double z) const {
    return germanDecimal(z, zDecimals(z));
}

std::string germanDecimal(double value, int decimals) {
    const long long scale = powerOfTen(decimals);
    const long long scaled = std::llround(std::abs(value) * static_cast<double>(scale));
    std::string text = (scaled != 0 && value < 0 ? "−" : "") + analysis::numberText(scaled / scale);
    if (decimals > 0) {
        std::string fraction = analysis::numberText(scaled % scale);
        while (static_cast<int>(fraction.size()) < decimals)
            fraction.insert(0, "0");
        text += "," + fraction;
    }
    return text;
}

std::string verdictText(const SystemResult& result, const VerdictScale& scale) {
    const std::string z = "(z = " + scale.zText(result.zScore()) + ")";
    switch (verdictOf(result, scale.systemCount())) {
    case Verdict::NoBets:
        return "Keine Einsätze";
    case Verdict::WithinChance:
        return "Im Rahmen des Zufalls " + z;
    case Verdict::Better:
        return "Besser als der Zufall " + z;
    case Verdict::Worse:
        return "Schlechter als der Zufall " + z;
    }
    return {};
}

std::string selectionNote(const VerdictScale& scale) {
    const int systemCount = scale.systemCount();
    if (systemCount < 2)
        return {};
    const std::string count = analysis::numberText(systemCount);
    return "Von " + count +
           " Systemen sieht das beste schon durch die Auswahl besser aus, als es ist: Unter " + count +
           " voneinander unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch Zufall im "
           "Mittel z = " +
           germanDecimal(analysis::expectedMaximumOfNormals(systemCount), 2) +
           ". Mehr als Zufall ist darum erst ein z jenseits von ±" + scale.thresholdText() + ".";
}

} // namespace systems
