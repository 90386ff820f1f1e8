#include "undo_step.h"

#include "text_value.h"

namespace analysis {

namespace {

bool startsCommand(const JournalEvent& event) {
    return (event.kind == EventKind::ReplayStarted && !event.rotationText.empty()) ||
           event.kind == EventKind::StepReplayed;
}

bool isReplayed(const JournalEvent& event) {
    return event.replayed && (event.kind == EventKind::SpinEntered || event.kind == EventKind::EntryNotTaken);
}

// The last event of the replay or step whose own event is at `head`.
std::size_t endOfCommand(const std::vector<JournalEvent>& events, std::size_t head) {
    std::size_t last = head;
    while (last + 1 < events.size() && isReplayed(events[last + 1]))
        ++last;
    return last;
}

// The step of the spin at `spin`: the replay or step it belongs to, or the
// spin alone.
UndoStep stepOfSpin(const std::vector<JournalEvent>& events, std::size_t spin) {
    std::size_t head = spin;
    while (head > 0 && isReplayed(events[head]))
        --head;
    if (head != spin && !isReplayed(events[head]) && startsCommand(events[head]))
        return {head, endOfCommand(events, head)};
    return {spin, spin}; // no command's event before it: a journal cut short
}

std::string spinCountText(std::span<const JournalEvent> events) {
    long long spins = 0;
    for (const JournalEvent& event : events)
        spins += event.kind == EventKind::SpinEntered;
    return numberText(spins) + (spins == 1 ? " Wurf" : " Würfe");
}

} // namespace

bool changesNothingToTakeBack(const JournalEvent& event) {
    switch (event.kind) {
    case EventKind::EntryNotTaken:
        return event.text.empty() || event.rotationText.empty();
    case EventKind::ReplayStarted:
        return event.rotationText.empty();
    case EventKind::PermanenceSaved:
    case EventKind::FileNameLeft:
    case EventKind::LoadingCancelled:
    case EventKind::StepReplayed:
    case EventKind::EntryRestored:
    case EventKind::StepLengthRestored:
    case EventKind::ReplayChoiceRestored:
        return true;
    case EventKind::RotationApplied:
    case EventKind::SpinEntered:
    case EventKind::AnalysisReset:
    case EventKind::TempCounterToggled:
    case EventKind::ManualStart:
    case EventKind::PermanenceOpened:
    case EventKind::TableReaderStarted:
    case EventKind::TableReaderStopped:
    case EventKind::Undone:
    case EventKind::Redone:
        return false;
    }
    return false; // no kind
}

std::optional<UndoStep> stepToTakeBack(const std::vector<JournalEvent>& events) {
    for (std::size_t i = events.size(); i-- > 0;) {
        const JournalEvent& event = events[i];
        // An "O K" that committed nothing goes with the step before it.
        if (event.kind == EventKind::EntryNotTaken || changesNothingToTakeBack(event))
            continue;
        switch (event.kind) {
        case EventKind::RotationApplied:
        case EventKind::AnalysisReset:
        case EventKind::TempCounterToggled:
            return UndoStep{i, i};
        case EventKind::SpinEntered:
            return stepOfSpin(events, i);
        case EventKind::ReplayStarted: // a replay without spins
            return UndoStep{i, endOfCommand(events, i)};
        case EventKind::EntryNotTaken: // passed over above
        case EventKind::ManualStart:
        case EventKind::PermanenceOpened:
        case EventKind::StepReplayed:
        case EventKind::LoadingCancelled:
        case EventKind::PermanenceSaved:
        case EventKind::FileNameLeft:
        case EventKind::TableReaderStarted:
        case EventKind::TableReaderStopped:
        case EventKind::Undone:
        case EventKind::Redone:
        case EventKind::EntryRestored:
        case EventKind::StepLengthRestored:
        case EventKind::ReplayChoiceRestored:
            break;
        }
        break;
    }
    // After a command that cannot be taken back (a file opened, "Neuanfang",
    // the table reader): the last spin.
    for (std::size_t i = events.size(); i-- > 0;) {
        if (events[i].kind == EventKind::SpinEntered)
            return stepOfSpin(events, i);
    }
    return std::nullopt;
}

std::string stepName(const std::vector<JournalEvent>& events, const UndoStep& step) {
    long long spinsBefore = 0;
    for (std::size_t i = 0; i < step.first; ++i)
        spinsBefore += events[i].kind == EventKind::SpinEntered;
    return stepName(std::span(events).subspan(step.first, step.last - step.first + 1), spinsBefore);
}

std::string stepName(std::span<const JournalEvent> stepEvents, long long spinsBefore) {
    const JournalEvent& event = stepEvents.front();
    switch (event.kind) {
    case EventKind::RotationApplied:
        return "Rotationslänge " + event.text;
    case EventKind::AnalysisReset:
        return "Neu";
    case EventKind::TempCounterToggled:
        return "Temp";
    case EventKind::ReplayStarted:
        return event.allAtOnce ? "Datei laden (" + spinCountText(stepEvents) + ")"
                               : "Datei laden (schrittweise)";
    case EventKind::StepReplayed:
        return "Step (" + spinCountText(stepEvents) + ")";
    case EventKind::SpinEntered: {
        const auto number = roundToInt16(valueOfText(event.text));
        return "Wurf " + numberText(spinsBefore + 1) + " (Zahl " + numberText(number.value_or(0)) + ")";
    }
    // No step begins with these.
    case EventKind::EntryNotTaken:
    case EventKind::ManualStart:
    case EventKind::PermanenceOpened:
    case EventKind::LoadingCancelled:
    case EventKind::PermanenceSaved:
    case EventKind::FileNameLeft:
    case EventKind::TableReaderStarted:
    case EventKind::TableReaderStopped:
    case EventKind::Undone:
    case EventKind::Redone:
    case EventKind::EntryRestored:
    case EventKind::StepLengthRestored:
    case EventKind::ReplayChoiceRestored:
        return {};
    }
    return {}; // no kind
}

} // namespace analysis
