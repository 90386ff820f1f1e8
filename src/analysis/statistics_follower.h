#pragma once

#include "journal_event.h"
#include "statistics.h"

#include <functional>
#include <span>

namespace analysis {

class FormModel;

// The statistics of everything the journal's events did, undo and redo
// applied: the events run again through the core on a form of their own,
// with the decimal separator of the form they were recorded on.
Statistics statisticsOfJournal(std::span<const JournalEvent> journal, char decimalSeparator = ',');

// Keeps the statistics in step with a form's analysis. It stands in front of
// the form's journal as its event log: every command writes its event after
// it has changed the form, so the follower sees the state each event left. A
// committed spin, a closed rotation and a reset cost constant time; taking
// back or putting back makes the statistics again from the journal.
class StatisticsFollower : public EventLog {
public:
    // Passes every event on to `journal`, which must hold the whole session.
    StatisticsFollower(const FormModel& form, SessionJournal& journal);

    void append(JournalEvent event) override;
    std::size_t size() const override { return m_journal.size(); }

    const Statistics& statistics() const { return m_statistics; }
    // Makes the statistics again from the journal, as after a session is
    // restored.
    void rebuild();
    // Runs after every change of the statistics.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    const FormModel& m_form;
    SessionJournal& m_journal;
    Statistics m_statistics;
    std::function<void()> m_changed;
};

} // namespace analysis
