#pragma once

namespace analysis {

class FormModel;

inline constexpr const char* kMissingRotationText =
    "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ";
inline constexpr const char* kMissingRotationTitle = " Parameter fehlt ";
inline constexpr const char* kPermanenceFullText = "Die Permanenz ist voll: höchstens 1000 Würfe.";
inline constexpr const char* kErrorTitle = " Fehler! ";

// Commits the entry in the entry box as the next spin: gives it the next run
// number and rotation position (closing a full rotation first), marks it in
// the three sequence grids, counts it, shows the counters and stores it in
// the permanence. During a stepwise load it then puts the next spin of the
// file into the entry box.
void okzahl_Click(FormModel& form);

} // namespace analysis
