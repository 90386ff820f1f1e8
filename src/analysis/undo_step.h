#pragma once

// What one Ctrl+Z takes back: the events of the last command that changed
// the analysis, found in the journal's effective events, and its name as the
// menu shows it.

#include "journal_event.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace analysis {

// The events of one command, first to last: a spin, a rotation length, a
// reset or a switch of the temporary counter is one event; a replay or a
// "Step" is its own event and the events of the spins it evaluated (those
// marked `replayed` right after it).
struct UndoStep {
    std::size_t first = 0;
    std::size_t last = 0;
};

// True for an event that changes nothing an undo or a redo could disturb:
// "Speichern" done, cancelled or failed, a file dialog or reading given up,
// "Abbrechen" in the file frame, "O K" on an empty box or refused for want
// of a rotation length, a replay refused for the same, and the event of a
// "Step" (its spins count on their own). Such events neither hide the last
// step from undo nor end the chance to put back what was taken back.
bool changesNothingToTakeBack(const JournalEvent& event);

// What undo takes back from these effective events: the last rotation
// length, reset, counter switch, replay or "Step" with its spins, or spin,
// when it was the last thing done ("O K"s that committed nothing and the
// events above not counted); else the last spin, or the replay or "Step" it
// belongs to. Nothing when there is no spin to take back either.
std::optional<UndoStep> stepToTakeBack(const std::vector<JournalEvent>& events);

// The step as the menu names it: "Wurf 17 (Zahl 5)", "Rotationslänge 5",
// "Neu", "Temp", "Datei laden (999 Würfe)", "Datei laden (schrittweise)",
// "Step (36 Würfe)".
std::string stepName(const std::vector<JournalEvent>& events, const UndoStep& step);
// The same of the step's own events, after `spinsBefore` spins.
std::string stepName(std::span<const JournalEvent> stepEvents, long long spinsBefore);

} // namespace analysis
