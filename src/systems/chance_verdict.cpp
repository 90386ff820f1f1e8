#include "chance_verdict.h"

#include "analysis/distributions.h"
#include "analysis/text_value.h"

#include <cmath>

namespace systems {

double zThreshold(int systemCount) {
    const int count = systemCount < 1 ? 1 : systemCount;
    return analysis::normalQuantile(1 - 0.025 / count);
}

Verdict verdictOf(const SystemResult& result, int systemCount) {
    if (result.bets == 0)
        return Verdict::NoBets;
    // Bets without any spread (red and black at once, no zero) bring
    // exactly what chance gives: z is 0.
    const double z = result.zScore();
    const double threshold = zThreshold(systemCount);
    if (z >= threshold)
        return Verdict::Better;
    if (z <= -threshold)
        return Verdict::Worse;
    return Verdict::WithinChance;
}

std::string germanDecimal(double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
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

std::string verdictText(const SystemResult& result, int systemCount) {
    const std::string z = "(z = " + germanDecimal(result.zScore(), 1) + ")";
    switch (verdictOf(result, systemCount)) {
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

std::string selectionNote(int systemCount) {
    if (systemCount < 2)
        return {};
    const std::string count = analysis::numberText(systemCount);
    return "Von " + count +
           " Systemen sieht das beste schon durch die Auswahl besser aus, als es ist: Unter " + count +
           " voneinander unabhängigen Systemen ohne jeden Vorteil erreicht das beste allein durch Zufall im "
           "Mittel z = " +
           germanDecimal(analysis::expectedMaximumOfNormals(systemCount), 1) +
           ". Mehr als Zufall ist darum erst ein z jenseits von ±" +
           germanDecimal(zThreshold(systemCount), 1) + ".";
}

} // namespace systems
