#include "undo.h"

#include "form_members.h"
#include "form_model.h"
#include "journal_rebuild.h"

#include <optional>
#include <string>
#include <utility>

namespace analysis {

namespace {

// What an Undone takes back: the index of the event in `events`, or nothing.
std::optional<std::size_t> eventToTakeBack(const std::vector<JournalEvent>& events) {
    for (std::size_t i = events.size(); i-- > 0;) {
        const EventKind kind = events[i].kind;
        if (kind == EventKind::EntryNotTaken || kind == EventKind::EntryRestored)
            continue;
        if (kind == EventKind::RotationApplied || kind == EventKind::AnalysisReset ||
            kind == EventKind::TempCounterToggled)
            return i;
        break;
    }
    for (std::size_t i = events.size(); i-- > 0;) {
        if (events[i].kind == EventKind::SpinEntered)
            return i;
    }
    return std::nullopt;
}

void copyControl(ControlModel& to, const ControlModel& from) {
    to.setText(from.text());
    to.setBackground(from.background());
    to.setVisible(from.visible());
    to.setEnabled(from.enabled());
    to.setChecked(from.checked());
}

void copyGrid(GridModel& to, const GridModel& from) {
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
    recordEvent(form, eventOf(step));
    rebuildFromJournal(form, journal);
    return true;
}

} // namespace

EffectiveEvents effectiveEvents(std::span<const JournalEvent> journal) {
    EffectiveEvents result;
    std::vector<JournalEvent>& events = result.events;
    // What each Undone took out, by the places the events had, ascending,
    // and whether it left an EntryRestored at the end.
    struct TakenBack {
        std::vector<std::pair<std::size_t, JournalEvent>> removed;
        bool entryRestored = false;
    };
    std::vector<TakenBack> takenBack;
    std::size_t read = 0;
    for (const JournalEvent& event : journal) {
        ++read;
        switch (event.kind) {
        case EventKind::Undone:
            if (const auto index = eventToTakeBack(events)) {
                const bool spin = events[*index].kind == EventKind::SpinEntered;
                const std::string entry = events[*index].text;
                // The "O K"s after it that committed nothing go with it: run
                // again without it, they might commit.
                std::vector<std::pair<std::size_t, JournalEvent>> removed;
                for (std::size_t i = *index; i < events.size(); ++i) {
                    if (i == *index || events[i].kind == EventKind::EntryNotTaken)
                        removed.emplace_back(i, std::move(events[i]));
                }
                for (auto it = removed.rbegin(); it != removed.rend(); ++it)
                    events.erase(events.begin() + static_cast<std::ptrdiff_t>(it->first));
                if (spin)
                    events.push_back(eventOf(EventKind::EntryRestored, entry));
                takenBack.push_back({std::move(removed), spin});
            }
            break;
        case EventKind::Redone:
            if (!takenBack.empty()) {
                if (takenBack.back().entryRestored)
                    events.pop_back();
                for (auto& [index, redone] : takenBack.back().removed)
                    events.insert(events.begin() + static_cast<std::ptrdiff_t>(index), std::move(redone));
                takenBack.pop_back();
            }
            break;
        default:
            events.push_back(event);
            takenBack.clear();
            break;
        }
        if (takenBack.empty())
            result.settledLength = read;
    }
    result.canUndo = eventToTakeBack(events).has_value();
    result.canRedo = !takenBack.empty();
    return result;
}

UndoSteps availableSteps(const FormModel& form, std::span<const JournalEvent> journal) {
    if (form.scanTimer.enabled())
        return {};
    const EffectiveEvents effective = effectiveEvents(journal);
    return {effective.canUndo, effective.canRedo};
}

bool undoLast(FormModel& form, const std::vector<JournalEvent>& journal) {
    return takeStep(form, journal, EventKind::Undone, availableSteps(form, journal).undo);
}

bool redoLast(FormModel& form, const std::vector<JournalEvent>& journal) {
    return takeStep(form, journal, EventKind::Redone, availableSteps(form, journal).redo);
}

void rebuildFromJournal(FormModel& form, std::span<const JournalEvent> journal) {
    const EffectiveEvents effective = effectiveEvents(journal);
    RebuiltForm rebuilt(form.decimalSeparator);
    rebuilt.apply(effective.events);
    takeOverForm(form, rebuilt.form());
}

void takeOverForm(FormModel& form, const FormModel& source) {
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
    form.pendingDraws.clear();
}

} // namespace analysis
