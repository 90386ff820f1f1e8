#pragma once

// Taking back the last spin and putting it back. The journal is only ever
// appended to: taking back writes an Undone event, putting back a Redone
// event, and the analysis is the journal's effective events run again.

#include "journal_event.h"

#include <span>
#include <vector>

namespace analysis {

class FormModel;

// The events of a journal with Undone and Redone applied: a spin taken back
// leaves an EntryRestored event at the end, which puts it into the entry box.
struct EffectiveEvents {
    std::vector<JournalEvent> events;
    bool canUndo = false;
    bool canRedo = false;
    // How many of the journal's first events leave nothing to put back: the
    // events after them are the undo and redo that can still be put back
    // and what came with them.
    std::size_t settledLength = 0;
};

// Undone takes back the last event when it is a rotation length applied, a
// reset or a switch of the temporary counter (an "O K" that committed nothing
// does not count), else the last committed spin, together with the "O K"s
// after it that committed nothing; Redone puts back what was
// taken back last, in its old place. Any other event after an Undone ends
// the chance to put back.
EffectiveEvents effectiveEvents(std::span<const JournalEvent> journal);

// What undoLast and redoLast would do now: nothing while the table reader
// runs.
struct UndoSteps {
    bool undo = false;
    bool redo = false;
};
UndoSteps availableSteps(const FormModel& form, std::span<const JournalEvent> journal);

// Ctrl+Z: takes back the last spin (or rotation, reset, temporary counter)
// of the session whose journal is `journal`: writes the Undone event, makes
// the form again from the journal without it and leaves the spin taken back
// in the entry box. Nothing while the table reader runs or when there is
// nothing to take back. The form's event log must be the one that
// `journal` shows.
bool undoLast(FormModel& form, const std::vector<JournalEvent>& journal);

// Ctrl+Y, Ctrl+Shift+Z: puts back what was taken back last.
bool redoLast(FormModel& form, const std::vector<JournalEvent>& journal);

// Makes the form again from a journal, undo and redo applied: how undo and
// redo change the form, and how a session is restored at start.
void rebuildFromJournal(FormModel& form, std::span<const JournalEvent> journal);

// Brings every model of `form` and its state to those of `source`: the
// widgets bound to `form` follow each change.
void takeOverForm(FormModel& form, const FormModel& source);

} // namespace analysis
