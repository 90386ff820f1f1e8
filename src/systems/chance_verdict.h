#pragma once

// Whether a system's result is more than chance, in plain German: its
// z-score against the house edge, and the warning that the best of many
// systems looks better than chance by being chosen.

#include "system_run.h"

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

// "Im Rahmen des Zufalls (z = 0,8)", "Besser als der Zufall (z = 3,4)",
// "Schlechter als der Zufall (z = −3,4)", "Keine Einsätze".
std::string verdictText(const SystemResult& result, int systemCount);

// For two systems or more, the sentence under their table: how good the best
// of them looks by chance alone, and the |z| from which a result stands out;
// empty for one system.
std::string selectionNote(int systemCount);

// `value` with `decimals` decimals and a decimal comma, a negative one with
// the minus sign "−": "−0,8".
std::string germanDecimal(double value, int decimals);

} // namespace systems
