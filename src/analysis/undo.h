#pragma once

// Taking back the last step and putting it back: a spin, a rotation length,
// a reset, a switch of the temporary counter, and a replay or "Step" whole,
// with every spin it committed. The journal is only ever appended to: taking
// back writes an Undone event, putting back a Redone event, and the analysis
// is the journal's effective events run again.

#include "journal_event.h"

#include <span>
#include <string>
#include <vector>

namespace analysis {

class FormModel;

// The events of a journal with Undone and Redone applied: a spin taken back
// leaves an EntryRestored event at the end, which puts it into the entry box;
// a "Step" taken back a StepLengthRestored, which keeps its step length in
// the step box, and a replay a ReplayChoiceRestored, which keeps " Bis Ende"
// or " Ab Anfang" chosen: the window is as it was before the command, for a
// replay the file frame with the file loaded.
struct EffectiveEvents {
    std::vector<JournalEvent> events;
    bool canUndo = false;
    bool canRedo = false;
    // What the next undo would take back and the next redo put back, named
    // as by stepName (undo_step.h); empty when there is none.
    std::string undoName;
    std::string redoName;
    // How many of the journal's first events leave nothing to put back: the
    // events after them are the undo and redo that can still be put back
    // and what came with them.
    std::size_t settledLength = 0;
};

// Undone takes back the step that stepToTakeBack (undo_step.h) finds,
// together with the "O K"s after it that committed nothing; Redone puts back
// what was taken back last, in its old place. An event that changes
// something undo could disturb (a spin, a rotation length, a reset, a counter
// switch, a file opened, a replay, "Neuanfang", the table reader) ends the
// chance to put back; "Speichern", a cancelled dialog, "O K" on an empty box
// and the like do not (changesNothingToTakeBack).
EffectiveEvents effectiveEvents(std::span<const JournalEvent> journal);
// The same of a journal that is let go: its events are moved, not copied.
EffectiveEvents effectiveEvents(std::vector<JournalEvent>&& journal);

// What undoLast and redoLast would do now, and what they would take back or
// put back: nothing while the table reader runs.
struct UndoSteps {
    bool undo = false;
    bool redo = false;
    std::string undoName;
    std::string redoName;
};
UndoSteps availableSteps(const FormModel& form, std::span<const JournalEvent> journal);

// The menu entries: "Rückgängig: Wurf 17 (Zahl 5)", "Wiederherstellen: Step
// (36 Würfe)"; "Rückgängig" and "Wiederherstellen" alone when there is
// nothing to do.
std::string undoMenuText(const UndoSteps& steps);
std::string redoMenuText(const UndoSteps& steps);

// Ctrl+Z: takes back the last step of the session whose journal is
// `journal`: writes the Undone event and makes the form again from the
// journal without the step; a spin taken back waits in the entry box.
// Nothing while the table reader runs or when there is nothing to take back.
// The form's event log must be the one that `journal` shows.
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
