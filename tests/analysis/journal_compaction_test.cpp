#include "analysis/journal_compaction.h"
#include "analysis/journal_rebuild.h"
#include "analysis/undo.h"
#include "form_comparison.h"
#include "random_commands.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace analysis;
using testing_support::formDifference;
using testing_support::JournaledForm;

namespace {

// A window's session in memory: its form, made from the journal it holds.
struct RestoredSession : JournaledForm {
    RestoredSession(unsigned seed, std::vector<JournalEvent> journal) : JournaledForm(seed) {
        log.events = std::move(journal);
        rebuildFromJournal(form, log.events);
    }

    // A command, or now and then Ctrl+Z or Ctrl+Y.
    void randomStep() {
        switch (below(10)) {
        case 0:
        case 1:
            undoLast(form, log.events);
            break;
        case 2:
            redoLast(form, log.events);
            break;
        default:
            randomCommand();
            break;
        }
    }
};

// A session whose permanence fills up and then takes many "O K"s that commit
// nothing: whole files replayed into it, "O K" pressed again and again.
std::vector<JournalEvent> fullSessionWithIdleEntries() {
    JournaledForm f(7);
    f.random.values = {0.3};
    f.applyRotation("5");
    std::vector<double> spins;
    for (int i = 0; i < 999; ++i)
        spins.push_back(i % 36 + 1);
    for (int replay = 0; replay < 3; ++replay) {
        takeOpenedPermanence(
            f.form,
            {.outcome = OpenOutcome::Read, .headerAccepted = true, .fileTitle = "a.txt", .spins = spins});
        f.form.allAtOnceOption.setChecked(true);
        f.form.fromStartOption.setChecked(false);
        startReplay(f.form);
    }
    for (int i = 0; i < 100; ++i) {
        f.form.entryBox.setText("17");
        commitEntry(f.form);
    }
    return f.log.events;
}

} // namespace

// Whatever the session did, the compacted journal makes the same form, and
// every undo, redo and command after it gives the same form as on the whole
// journal: the two sessions run side by side through the same random steps.
TEST(JournalCompaction, CompactedJournalBehavesAsTheWholeOneForEveryLaterStep) {
    constexpr unsigned kSessions = 600;
    std::size_t whole = 0, compacted = 0;
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        RestoredSession live(seed, {});
        const int commands = live.below(150) + 1;
        for (int i = 0; i < commands; ++i)
            live.randomStep();

        const std::vector<JournalEvent> shortened = compactedJournal(live.log.events);
        whole += live.log.events.size();
        compacted += shortened.size();
        ASSERT_LE(shortened.size(), live.log.events.size());
        ASSERT_EQ(compactedJournal(std::vector<JournalEvent>(live.log.events)), shortened)
            << "seed " << seed << ": the journal let go compacts alike";

        RestoredSession fromWhole(seed + 100000, live.log.events);
        RestoredSession fromCompacted(seed + 100000, shortened);
        ASSERT_EQ(formDifference(fromWhole.form, live.form), "") << "seed " << seed;
        for (int i = 0; i < 40; ++i) {
            fromWhole.randomStep();
            fromCompacted.randomStep();
            ASSERT_EQ(formDifference(fromWhole.form, fromCompacted.form), "")
                << "seed " << seed << ", step " << i + 1 << " after the compaction";
            ASSERT_EQ(availableSteps(fromWhole.form, fromWhole.log.events).undo,
                      availableSteps(fromCompacted.form, fromCompacted.log.events).undo);
            ASSERT_EQ(availableSteps(fromWhole.form, fromWhole.log.events).redo,
                      availableSteps(fromCompacted.form, fromCompacted.log.events).redo);
        }
    }
    EXPECT_LT(compacted, whole) << "the sessions gave the compaction something to do";
}

// The "O K"s into a full permanence go; what the permanence and the user's
// other commands need stays.
TEST(JournalCompaction, RefusedEntriesIntoAFullPermanenceLeaveTheJournal) {
    const std::vector<JournalEvent> journal = fullSessionWithIdleEntries();
    ASSERT_GT(journal.size(), 3000u);
    const std::vector<JournalEvent> shortened = compactedJournal(journal);
    EXPECT_LT(shortened.size(), 1010u);

    RebuiltForm whole, compacted;
    whole.apply(effectiveEvents(journal).events);
    compacted.apply(effectiveEvents(shortened).events);
    EXPECT_EQ(formDifference(whole.form(), compacted.form()), "");
    EXPECT_EQ(whole.form().state.runNumber, kMaxRunNumber);

    // Taking back works on both alike: each replay goes whole, the last one
    // committed nothing, the one before the last spin, the first all of them.
    std::vector<JournalEvent> a = journal, b = shortened;
    const int runNumbers[] = {kMaxRunNumber, kMaxRunNumber - 1, 0};
    for (int runNumber : runNumbers) {
        a.push_back(eventOf(EventKind::Undone));
        b.push_back(eventOf(EventKind::Undone));
        RebuiltForm x, y;
        x.apply(effectiveEvents(a).events);
        y.apply(effectiveEvents(b).events);
        EXPECT_EQ(formDifference(x.form(), y.form()), "") << "undo to " << runNumber;
        EXPECT_EQ(x.form().state.runNumber, runNumber);
    }
}

TEST(JournalCompaction, IsDueOnlyWhenTheJournalHasGrownWell) {
    EXPECT_FALSE(compactionDue(0, 0));
    EXPECT_FALSE(compactionDue(8000, 0));
    EXPECT_TRUE(compactionDue(8001, 0));
    EXPECT_FALSE(compactionDue(4 * 100000 + 8000, 100000));
    EXPECT_TRUE(compactionDue(4 * 100000 + 8001, 100000));
}
