#include "statistics_follower.h"

#include "form_model.h"
#include "journal_rebuild.h"
#include "undo.h"

namespace analysis {

namespace {

enum class Followed { Unchanged, Changed, OutOfStep };

// Brings the statistics up to the state that `kind`'s command has left. A
// reset writes its event before it empties the summary grids; every other
// command writes its event when it is done.
Followed follow(Statistics& statistics, const AnalysisState& state, EventKind kind) {
    switch (kind) {
    case EventKind::AnalysisReset:
        statistics.clearRotations();
        return Followed::Changed;
    case EventKind::SpinEntered:
    case EventKind::EntryNotTaken: {
        const auto closed = statistics.closedRotations().size();
        bool changed = false;
        // An evaluation closes the full rotation before it reads the entry,
        // so a rejected entry may have closed one too.
        if (static_cast<std::size_t>(state.rotationCount) == closed + 1) {
            statistics.closeRotation();
            changed = true;
        } else if (static_cast<std::size_t>(state.rotationCount) != closed) {
            return Followed::OutOfStep;
        }
        if (kind == EventKind::SpinEntered) {
            if (state.runNumber != statistics.spinCount() + 1)
                return Followed::OutOfStep;
            statistics.addSpin(state.currentNumber);
            changed = true;
        }
        return changed ? Followed::Changed : Followed::Unchanged;
    }
    case EventKind::Undone:
    case EventKind::Redone:
        return Followed::OutOfStep;
    case EventKind::RotationApplied:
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
        return Followed::Unchanged;
    }
    return Followed::Unchanged; // no kind
}

// An event log that only follows the form it belongs to.
class FollowingLog : public EventLog {
public:
    FollowingLog(const FormModel& form, Statistics& statistics) : m_form(form), m_statistics(statistics) {}
    void append(JournalEvent event) override {
        ++m_size;
        follow(m_statistics, m_form.state, event.kind);
    }
    std::size_t size() const override { return m_size; }

private:
    const FormModel& m_form;
    Statistics& m_statistics;
    std::size_t m_size = 0;
};

} // namespace

Statistics statisticsOfJournal(std::span<const JournalEvent> journal, char decimalSeparator) {
    const EffectiveEvents effective = effectiveEvents(journal);
    Statistics statistics;
    RebuiltForm rebuilt(decimalSeparator);
    FollowingLog log(rebuilt.form(), statistics);
    rebuilt.form().eventLog = &log;
    rebuilt.apply(effective.events);
    return statistics;
}

StatisticsFollower::StatisticsFollower(const FormModel& form, SessionJournal& journal)
    : m_form(form), m_journal(journal) {}

void StatisticsFollower::append(JournalEvent event) {
    const EventKind kind = event.kind;
    m_journal.append(std::move(event));
    switch (follow(m_statistics, m_form.state, kind)) {
    case Followed::Unchanged:
        return;
    case Followed::Changed:
        break;
    case Followed::OutOfStep:
        m_statistics = statisticsOfJournal(m_journal.events(), m_form.decimalSeparator);
        break;
    }
    if (m_changed)
        m_changed();
}

void StatisticsFollower::rebuild() {
    m_statistics = statisticsOfJournal(m_journal.events(), m_form.decimalSeparator);
    if (m_changed)
        m_changed();
}

} // namespace analysis
