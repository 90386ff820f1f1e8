/*
 * Works out which events of a journal still count once undo and redo are applied, and rebuilds a
 * form from them. An undo or redo first asks availableSteps whether there is a step, then writes
 * its own event, then runs the effective events on a separate form and copies the result over. The
 * journal itself is never shortened; the list of effective events and the stack of undone steps
 * are worked out afresh on each call, so the cost grows with the length of the journal.
 */
#include "undo.h"

#include "form_members.h"
#include "form_model.h"
#include "journal_rebuild.h"
#include "undo_step.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace analysis {

namespace {

bool restoresInput(EventKind kind) {
    return kind == EventKind::EntryRestored || kind == EventKind::StepLengthRestored ||
           kind == EventKind::ReplayChoiceRestored;
}

void copyControl(ControlModel& to, const ControlModel& from) {
    to.setText(from.text());
    to.setBackground(from.background());
    to.setVisible(from.visible());
    to.setEnabled(from.enabled());
    to.setChecked(from.checked());
}

void copyGrid(GridModel& to, const GridModel& from) {
    // The size comes first, so that the columns, rows and cells written below exist. The current
    // row and column are set at the end, when the grid has its final shape.
    to.setCols(from.cols());
    to.setRows(from.rows());
    for (int column = 0; column < from.cols(); ++column) {
        if (to.colWidth(column) != from.colWidth(column))
            to.setColWidth(column, from.colWidth(column));
        if (to.colAlignment(column) != from.colAlignment(column))
            to.setColAlignment(column, from.colAlignment(column));
    }
    for (int row = 0; row < from.rows(); ++row) {
        if (to.rowHeight(row) != from.rowHeight(row))
            to.setRowHeight(row, from.rowHeight(row));
        for (int column = 0; column < from.cols(); ++column) {
            to.setCellText(row, column, from.cellText(row, column));
            to.setCellBackground(row, column, from.cellBackground(row, column));
        }
    }
    if (to.height() != from.height())
        to.setHeight(from.height());
    to.setRow(from.row());
    to.setCol(from.col());
}

// Writes the Undone or Redone `step` and makes the form again from the
// journal that now ends with it.
bool takeStep(FormModel& form, const std::vector<JournalEvent>& journal, EventKind step, bool possible) {
    if (!possible)
        return false;
    // The event reaches `journal` through the form's event log. `journal` is a reference to the
    // vector itself, so the rebuild below sees the appended event; a span taken before this call
    // would miss it and could dangle once the vector grows.
    recordEvent(form, eventOf(step));
    rebuildFromJournal(form, journal);
    return true;
}

// The events of a journal that is kept are copied, those of one that is not
// moved.
template <typename Journal> EffectiveEvents effectiveEventsOf(Journal&& journal) {
    // Walks the journal once. `events` is the list as it stands after the events read so far, and
    // `takenBack` is a stack with the latest undo on top. An Undone moves events from the list to
    // the stack, a Redone moves them back, and any other event is added to the list.
    EffectiveEvents result;
    std::vector<JournalEvent>& events = result.events;
    events.reserve(journal.size());
    // What each Undone took out: the step as it stood, the events by the
    // places they had, ascending, and where it left the event that restores
    // the input the command had read, if it did.
    struct TakenBack {
        UndoStep step;
        std::vector<std::pair<std::size_t, JournalEvent>> removed;
        std::optional<std::size_t> restoredAt;
    };
    std::vector<TakenBack> takenBack;
    std::size_t read = 0;
    for (auto& event : journal) {
        ++read;
        switch (event.kind) {
        case EventKind::Undone:
            // An Undone that finds no step changes nothing and puts nothing on the stack.
            if (const std::optional<UndoStep> step = stepToTakeBack(events)) {
                TakenBack taken;
                taken.step = *step;
                const JournalEvent& first = events[step->first];
                // Built before the loop below moves the step's events away, since `first` refers
                // to one of them and its text would be gone. Steps that begin with any other kind,
                // such as a reset, leave no restoring event.
                std::optional<JournalEvent> restore;
                if (first.kind == EventKind::SpinEntered)
                    restore = eventOf(EventKind::EntryRestored, first.text);
                else if (first.kind == EventKind::StepReplayed)
                    restore = eventOf(EventKind::StepLengthRestored, first.text);
                else if (first.kind == EventKind::ReplayStarted) {
                    restore = eventOf(EventKind::ReplayChoiceRestored);
                    restore->allAtOnce = first.allAtOnce;
                }
                // The "O K"s after it that committed nothing go with it: run
                // again without it, they might commit. So does what earlier
                // undos put back into the boxes: the window is as it was
                // before the command.
                for (std::size_t i = step->first; i < events.size(); ++i) {
                    if (i <= step->last || events[i].kind == EventKind::EntryNotTaken ||
                        restoresInput(events[i].kind))
                        taken.removed.emplace_back(i, std::move(events[i]));
                }
                // Erased from the back, so that the places still to be erased stay valid.
                for (auto it = taken.removed.rbegin(); it != taken.removed.rend(); ++it)
                    events.erase(events.begin() + static_cast<std::ptrdiff_t>(it->first));
                if (restore) {
                    taken.restoredAt = events.size();
                    events.push_back(std::move(*restore));
                }
                takenBack.push_back(std::move(taken));
            }
            break;
        case EventKind::Redone:
            // Undoes the removal exactly. The restoring event goes first, because the recorded
            // places were counted without it; then the events go in by ascending place, so each
            // finds everything that stood before it. In the example above, [A, saved] becomes [A,
            // spin, saved] and then [A, spin, not taken, saved]. After two undos, the first redo
            // also brings back the restoring event of the earlier undo, so that undo's restoredAt
            // is right again. With an empty stack a Redone does nothing.
            if (!takenBack.empty()) {
                // Whatever came after the Undone changed nothing it took
                // back: the events go back into their old places before it.
                if (const auto at = takenBack.back().restoredAt)
                    events.erase(events.begin() + static_cast<std::ptrdiff_t>(*at));
                for (auto& [index, redone] : takenBack.back().removed)
                    events.insert(events.begin() + static_cast<std::ptrdiff_t>(index), std::move(redone));
                takenBack.pop_back();
            }
            break;
        // A kind without a case here would drop out of the effective events unnoticed, so each new
        // kind needs a place in this list.
        case EventKind::RotationApplied:
        case EventKind::SpinEntered:
        case EventKind::EntryNotTaken:
        case EventKind::AnalysisReset:
        case EventKind::TempCounterToggled:
        case EventKind::ManualStart:
        case EventKind::PermanenceOpened:
        case EventKind::ReplayStarted:
        case EventKind::StepReplayed:
        case EventKind::LoadingCancelled:
        case EventKind::PermanenceSaved:
        case EventKind::FileNameLeft:
        case EventKind::TableReaderStarted:
        case EventKind::TableReaderStopped:
        case EventKind::EntryRestored:
        case EventKind::StepLengthRestored:
        case EventKind::ReplayChoiceRestored:
            // Clearing the stack makes the undos so far final. The event is tested before it is
            // added, because adding may move its contents away.
            if (!changesNothingToTakeBack(event))
                takenBack.clear();
            // The loop variable is const when the journal is a span of const events, and not const
            // for a vector that is given up. This decides between copying and moving.
            if constexpr (std::is_const_v<std::remove_reference_t<decltype(event)>>)
                events.push_back(event);
            else
                events.push_back(std::move(event));
            break;
        }
        // Counts journal events, not effective ones. After two spins and an Undone it stays at 2;
        // a Redone that empties the stack moves it to 4.
        if (takenBack.empty())
            result.settledLength = read;
    }
    if (const std::optional<UndoStep> step = stepToTakeBack(events)) {
        result.canUndo = true;
        result.undoName = stepName(events, *step);
    }
    if (!takenBack.empty()) {
        // The name counts the spins before the step, which are as they were
        // when it was taken back: whatever came after changed nothing.
        const TakenBack& last = takenBack.back();
        long long spinsBefore = 0;
        // An undo removes nothing before its step's first place, so these indexes still hold the
        // events that came before the step.
        for (std::size_t i = 0; i < last.step.first; ++i)
            spinsBefore += events[i].kind == EventKind::SpinEntered;
        std::vector<JournalEvent> stepEvents;
        // Events beyond the step's last place were only removed along with it and must not count
        // towards its name.
        for (const auto& [index, event] : last.removed) {
            if (index <= last.step.last)
                stepEvents.push_back(event);
        }
        result.canRedo = true;
        result.redoName = stepName(stepEvents, spinsBefore);
    }
    return result;
}

} // namespace

EffectiveEvents effectiveEvents(std::span<const JournalEvent> journal) {
    return effectiveEventsOf(journal);
}

EffectiveEvents effectiveEvents(std::vector<JournalEvent>&& journal) {
    // The named parameter is an lvalue here, so the template gets a reference to a non-const
    // vector and moves its events out one by one.
    return effectiveEventsOf(journal);
}

UndoSteps availableSteps(const FormModel& form, std::span<const JournalEvent> journal) {
    // The scan timer is what marks the table reader as running. With it enabled neither step is
    // offered, so undoLast and redoLast write no event.
    if (form.scanTimer.enabled())
        return {};
    EffectiveEvents effective = effectiveEvents(journal);
    return {effective.canUndo, effective.canRedo, std::move(effective.undoName),
            std::move(effective.redoName)};
}

std::string undoMenuText(const UndoSteps& steps) {
    return steps.undo ? "Rückgängig: " + steps.undoName : "Rückgängig";
}

std::string redoMenuText(const UndoSteps& steps) {
    return steps.redo ? "Wiederherstellen: " + steps.redoName : "Wiederherstellen";
}

bool undoLast(FormModel& form, const std::vector<JournalEvent>& journal) {
    return takeStep(form, journal, EventKind::Undone, availableSteps(form, journal).undo);
}

bool redoLast(FormModel& form, const std::vector<JournalEvent>& journal) {
    return takeStep(form, journal, EventKind::Redone, availableSteps(form, journal).redo);
}

void rebuildFromJournal(FormModel& form, std::span<const JournalEvent> journal) {
    const EffectiveEvents effective = effectiveEvents(journal);
    // The events run on a form of their own, not on `form`, so running them again does not pass
    // through `form`'s event log. It needs the same decimal separator, so that texts are read and
    // written as on `form`.
    RebuiltForm rebuilt(form.decimalSeparator);
    rebuilt.apply(effective.events);
    takeOverForm(form, rebuilt.form());
}

void takeOverForm(FormModel& form, const FormModel& source) {
    // Copies the state and the models but leaves the event log and the decimal separator of `form`
    // as they are. A model added to FormModel but not to one of the member tables would keep its
    // old content after an undo.
    form.state = source.state;
    for (const auto& control : kControlMembers)
        copyControl(form.*control.member, source.*control.member);
    for (const auto& picture : kPictureMembers) {
        copyControl(form.*picture.member, source.*picture.member);
        (form.*picture.member).setImage((source.*picture.member).image());
    }
    for (const auto& grid : kGridMembers)
        copyGrid(form.*grid.member, source.*grid.member);
    form.scanTimer.setInterval(source.scanTimer.interval());
    form.scanTimer.setEnabled(source.scanTimer.enabled());
    form.entrySource = source.entrySource;
    form.entryPicture = source.entryPicture;
    // Pending draws belong to the state being replaced. They are dropped, not copied, so none of
    // them acts on the new state.
    form.pendingDraws.clear();
}

} // namespace analysis
