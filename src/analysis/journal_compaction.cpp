#include "journal_compaction.h"

#include "form_members.h"
#include "journal_rebuild.h"
#include "undo.h"
#include "undo_step.h"

#include <tuple>

namespace analysis {

namespace {

// Everything of the analysis state but the permanence and the file name,
// which an "O K" that commits nothing never writes.
auto countersOf(const AnalysisState& s) {
    return std::make_tuple(s.currentNumber, s.runNumber, s.sumRed, s.sumBlack, s.sumEven, s.sumOdd,
                           s.sumManque, s.sumPasse, s.rotationLength, s.rotationPos, s.rotationCount,
                           s.rotRed, s.rotBlack, s.rotEven, s.rotOdd, s.rotManque, s.rotPasse,
                           s.showRunNumbers, s.spinsFromOutside, s.stepwiseLoading, s.fileSpinCount,
                           s.tempCounterOn, s.tempCounter);
}

// Counts the changes of every model of a form but the two boxes that an
// "O K" fills in before it evaluates them.
class ChangeCounter {
public:
    explicit ChangeCounter(FormModel& form) {
        for (const auto& control : kControlMembers) {
            if (control.member != &FormModel::entryBox && control.member != &FormModel::rotationLengthBox)
                (form.*control.member).addListener([this] { ++m_changes; });
        }
        for (const auto& picture : kPictureMembers)
            (form.*picture.member).addListener([this] { ++m_changes; });
        for (const auto& grid : kGridMembers)
            (form.*grid.member).addListener([this](const GridChange&) { ++m_changes; });
        form.scanTimer.addListener([this] { ++m_changes; });
    }
    std::size_t changes() const { return m_changes; }

private:
    std::size_t m_changes = 0;
};

// Runs the events on a form of their own and keeps all but the "O K"s that
// committed nothing and changed nothing that the next "O K" does not set
// anew. Such an "O K" left the form as it found it but for the entry box,
// the rotation box, where the entry came from and the random numbers it
// drew (none, or the label would have changed). The next "O K" sets those
// boxes before it evaluates, whatever they held, so it evaluates the same
// form with or without the one left out.
std::vector<JournalEvent> withoutIdleEntries(std::vector<JournalEvent> events, char decimalSeparator) {
    RebuiltForm rebuilt(decimalSeparator);
    FormModel& form = rebuilt.form();
    const ChangeCounter counter(form);
    // The events kept are moved to the front, in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        JournalEvent& event = events[i];
        const bool nextFillsTheBoxes = event.kind == EventKind::EntryNotTaken && i + 1 < events.size() &&
                                       events[i + 1].kind == EventKind::EntryNotTaken;
        bool keep = true;
        if (!nextFillsTheBoxes) {
            rebuilt.apply(event);
        } else {
            const auto counters = countersOf(form.state);
            const std::size_t changes = counter.changes();
            const int row = form.numberTableau.row();
            const int col = form.numberTableau.col();
            rebuilt.apply(event);
            keep = counter.changes() != changes || countersOf(form.state) != counters ||
                   form.numberTableau.row() != row || form.numberTableau.col() != col;
        }
        if (keep) {
            if (kept != i)
                events[kept] = std::move(event);
            ++kept;
        }
    }
    events.resize(kept);
    return events;
}

// Whether nothing of the journal can be put back any more: it has no undo or
// redo, or a command after the last of them ended the chance to put back.
bool nothingToPutBack(std::span<const JournalEvent> journal) {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
        if (it->kind == EventKind::Undone || it->kind == EventKind::Redone)
            return false;
        if (!changesNothingToTakeBack(*it))
            return true;
    }
    return true;
}

} // namespace

std::vector<JournalEvent> compactedJournal(std::vector<JournalEvent>&& journal, char decimalSeparator) {
    if (!nothingToPutBack(journal))
        return compactedJournal(std::span<const JournalEvent>(journal), decimalSeparator);
    return withoutIdleEntries(effectiveEvents(std::move(journal)).events, decimalSeparator);
}

std::vector<JournalEvent> compactedJournal(std::span<const JournalEvent> journal, char decimalSeparator) {
    // What can still be put back stays as written, after the events it acts on.
    EffectiveEvents effective = effectiveEvents(journal);
    const std::size_t settled = effective.settledLength;
    if (settled < journal.size())
        effective = effectiveEvents(journal.first(settled));
    std::vector<JournalEvent> compacted = withoutIdleEntries(std::move(effective.events), decimalSeparator);
    compacted.insert(compacted.end(), journal.begin() + static_cast<std::ptrdiff_t>(settled), journal.end());
    return compacted;
}

bool compactionDueWhileReading(std::size_t size, std::size_t sizeAfterLastCompaction) {
    constexpr std::size_t kSlack = 32768;
    return size > 4 * sizeAfterLastCompaction + kSlack;
}

bool compactionDue(std::size_t size, std::size_t sizeAfterLastCompaction) {
    constexpr std::size_t kSlack = 8000;
    return size > 4 * sizeAfterLastCompaction + kSlack;
}

} // namespace analysis
