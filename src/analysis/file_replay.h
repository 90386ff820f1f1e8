#pragma once

// The commands of the file frame that need nothing but the form: taking the
// items of an opened permanence file, "O K" with its replay all at once or
// step by step, "Abbrechen", "Step" with its step length, and the name shown
// after "Speichern". Choosing and reading the file is the file layer's.

#include "journal_event.h"

#include <span>
#include <string>

namespace analysis {

class FormModel;

// Step lengths above this are replaced by kDefaultStepText.
inline constexpr double kMaxStepLength = 900;
inline constexpr const char* kDefaultStepText = "36";

// An opened permanence file as the form takes it: how it was read, whether
// its header was accepted, the name shown and its items (at most 999 are
// taken).
struct OpenedPermanence {
    OpenOutcome outcome = OpenOutcome::Read;
    bool headerAccepted = false;
    std::string fileTitle;
    std::span<const double> spins;
};

// Takes a file that was read: an accepted header makes the spins come from
// outside; read, its items fill the permanence from slot 1 and the file frame
// shows; of an invalid format, the start choices show again; unusable, only
// the spin count is cleared. The messages are the caller's.
void takeOpenedPermanence(FormModel& form, const OpenedPermanence& opened);

// "O K" in the file frame: replays the spins read, all at once (" Bis Ende")
// or starts a stepwise load (" Ab Anfang").
void startReplay(FormModel& form);
// The part of startReplay before its spins: checks the rotation length, hides
// the file frame, draws the first random number and, step by step, puts the
// first spin into the entry box. Returns the number of spins to replay all at
// once (0 for a stepwise load), or -1 when the rotation length is missing.
int beginReplay(FormModel& form);
// "Abbrechen" in the file frame: back to the start choices.
void cancelLoading(FormModel& form);
// "Step": evaluates the next step of the stepwise load. Its event holds the
// step length; each spin it commits is an event of its own.
void replayNextStep(FormModel& form);
// The step length guard: a value above 900 becomes "36".
void guardStepLength(FormModel& form);
// Installs guardStepLength as the change rule of the step length box.
void installStepLengthGuard(FormModel& form);
// After "Speichern", done or cancelled: the name of the file chosen (empty
// when cancelled) shows.
void showSavedFileName(FormModel& form, const std::string& fileTitle);
// A file command that ended without reading or saving a file (the dialog or
// the reading given up, a save that failed) leaves the name of the file it
// was given, or none: nothing else changes.
void leaveFileName(FormModel& form, const std::filesystem::path& fileName);

} // namespace analysis
