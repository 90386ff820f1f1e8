#pragma once

namespace analysis {

class FormModel;

inline constexpr const char* kMissingRotationText =
    "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ";
inline constexpr const char* kMissingRotationTitle = " Parameter fehlt ";
inline constexpr const char* kPermanenceFullText = "Die Permanenz ist voll: höchstens 1000 Würfe.";

// What an evaluation did with the entry box.
enum class EvaluationResult {
    Evaluated, // the entry became the next spin
    Skipped,   // nothing to evaluate: the entry box was empty or held no spin
    Refused,   // refused with a message: no rotation length, or the permanence is full
};

// Commits the entry in the entry box as the next spin: gives it the next run
// number and rotation position (closing a full rotation first), marks it in
// the three sequence grids, counts it, shows the counters and stores it in
// the permanence. During a stepwise load it then puts the next spin of the
// file into the entry box. Callers that evaluate many entries in a row stop
// at the first refusal, so that its message is shown once.
// Every evaluation that changes the analysis is one event of the journal.
EvaluationResult evaluateEntry(FormModel& form);

// "O K" pressed: evaluateEntry, and an event even when nothing was committed,
// so that the journal knows what the entry box held.
EvaluationResult commitEntry(FormModel& form);

// True when the rotation box holds a rotation length; otherwise tells the
// user that it is missing. Every evaluation and every replay asks first.
bool rotationLengthGiven(FormModel& form);

} // namespace analysis
