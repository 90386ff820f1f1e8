#pragma once

// Whether a system's result is more than chance, in plain German: its
// z-score against the house edge, and the warning that the best of many
// systems looks better than chance by being chosen.

#include "system_run.h"

#include <span>
#include <string>

namespace systems {

enum class Verdict {
    NoBets,       // nothing was staked
    WithinChance, // |z| below the threshold
    Better,       // z above it
    Worse,        // z below minus it
};

// The |z| a result must pass to count as more than chance at 5 %, two-sided,
// when it is the best of `systemCount` systems (Bonferroni: it grows with
// the count; 1.96 for one system).
double zThreshold(int systemCount);

Verdict verdictOf(const SystemResult& result, int systemCount);

// How the systems judged together show z and their threshold, so that a
// reader never sees the two ordered otherwise than the verdict says: the
// threshold with two decimals, or more where a z of the table lies between
// the threshold and its rounding; each z with two decimals, or more until it
// lies strictly on the side of the threshold shown that its verdict says
// (1.9599 for one system shows "1,9599", not "1,96"; beside a threshold of
// 2.5758 shown as "2,58", a z of 2.5755 within chance shows "2,5755").
class VerdictScale {
public:
    // The z-scores of the systems that bet, judged as `systemCount` systems.
    VerdictScale(std::span<const double> zScores, int systemCount);

    int systemCount() const { return m_systemCount; }
    double threshold() const { return m_threshold; }
    int thresholdDecimals() const { return m_thresholdDecimals; }
    // "2,58"
    std::string thresholdText() const;
    int zDecimals(double z) const;
    // "−2,576"
    std::string zText(double z) const;

private:
    int m_systemCount;
    double m_threshold;
    int m_thresholdDecimals;
};

// "Im Rahmen des Zufalls (z = 0,80)", "Besser als der Zufall (z = 3,40)",
// "Schlechter als der Zufall (z = −3,40)", "Keine Einsätze"; z as `scale`
// shows it.
std::string verdictText(const SystemResult& result, const VerdictScale& scale);

// For two systems or more, the sentence under their table: how good the best
// of them looks by chance alone, and the |z| from which a result stands out,
// as `scale` shows it; empty for one system.
std::string selectionNote(const VerdictScale& scale);

// `value` with `decimals` decimals and a decimal comma, a negative one with
// the minus sign "−": "−0,8".
std::string germanDecimal(double value, int decimals);

} // namespace systems
