#include "analysis/file_replay.h"
#include "analysis/journal_rebuild.h"
#include "analysis/manual_start.h"
#include "analysis/number_entry.h"
#include "analysis/number_labels.h"
#include "analysis/table_reader_start.h"
#include "form_comparison.h"
#include "form_fixture.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace analysis;
using testing_support::formDifference;
using testing_support::FormFixture;

namespace {

// A form whose commands write their events into a list, with a generator of
// real random numbers and the step length guard the window installs.
struct JournaledForm : FormFixture {
    explicit JournaledForm(unsigned seed) : generator(seed) {
        form.eventLog = &log;
        installStepLengthGuard(form);
        random.values.clear();
    }

    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

    // A file's items: mostly spins, now and then a 0, a number beyond 36 or
    // one with a fraction; a few files fill the permanence.
    std::vector<double> fileItems() {
        const int count = below(8) == 0 ? 999 : below(60);
        std::vector<double> items;
        for (int i = 0; i < count; ++i) {
            switch (below(20)) {
            case 0:
                items.push_back(0);
                break;
            case 1:
                items.push_back(37);
                break;
            case 2:
                items.push_back(below(36) + 0.5);
                break;
            default:
                items.push_back(below(36) + 1);
                break;
            }
        }
        return items;
    }

    // One command the user could give, with what he typed or chose first.
    void randomCommand() {
        static const char* const kEntries[] = {"1", "7",    "18",   "19",  "36", "0",
                                               "",  "12,5", "36,4", "0,6", "5"};
        static const char* const kRotations[] = {"1",  "2",   "3", "5",    "7",  "12",
                                                 "37", "abc", "",  "1821", "2,5"};
        static const char* const kSteps[] = {"1", "3", "36", "0,5", "900", "", "2"};
        random.values = {uniform(), uniform(), uniform()};
        switch (below(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            form.entryBox.setText(pick(kEntries));
            commitEntry(form);
            break;
        case 6:
            form.numberTableau.click(below(18), below(2));
            takeTableauNumber(form);
            commitEntry(form);
            break;
        case 7:
            copyRandomNumber(form);
            commitEntry(form);
            break;
        case 8:
            commitEntry(form); // "O K" again on whatever the box holds
            break;
        case 9:
        case 10:
            applyRotation(pick(kRotations));
            break;
        case 11:
            resetAnalysis(form);
            break;
        case 12:
            toggleTempCounter(form);
            break;
        case 13:
            startManualEntry(form);
            break;
        case 14: {
            const std::vector<double> items = fileItems();
            const OpenOutcome outcomes[] = {OpenOutcome::Read, OpenOutcome::Read, OpenOutcome::InvalidFormat,
                                            OpenOutcome::Unusable};
            form.state.fileName = "folder/file" + std::to_string(below(5)) + ".txt";
            takeOpenedPermanence(form, {.outcome = pick(outcomes),
                                        .headerAccepted = below(2) == 0,
                                        .fileTitle = "file.txt",
                                        .spins = items});
            break;
        }
        case 15: {
            const bool allAtOnce = below(2) == 0;
            form.allAtOnceOption.setChecked(allAtOnce);
            form.fromStartOption.setChecked(!allAtOnce);
            startReplay(form);
            break;
        }
        case 16:
        case 17:
            form.stepLengthBox.setText(pick(kSteps));
            replayNextStep(form);
            break;
        case 18:
            cancelLoading(form);
            break;
        case 19:
            if (below(10) == 0)
                showTableReaderStarted(form);
            else
                showSavedFileName(form, below(2) == 0 ? "saved.txt" : "");
            break;
        }
    }

    std::mt19937 generator;
    EventList log;
};

} // namespace

// The heart of the journal: whatever the user does, the form rebuilt from the
// events equals the form the events came from. Rotations close, resets,
// rejected entries, stepwise loads and full permanences all occur.
TEST(JournalRebuild, RebuiltFormEqualsLiveFormAfterRandomCommands) {
    constexpr unsigned kSequences = 3000;
    // What the sequences went through, so that a change of the generator
    // cannot quietly leave a case out.
    int fullPermanences = 0, closedRotations = 0, stepwiseLoads = 0, rejectedEntries = 0, replayedSpins = 0;
    for (unsigned seed = 1; seed <= kSequences; ++seed) {
        JournaledForm live(seed);
        RebuiltForm rebuilt;
        std::size_t applied = 0;
        const int commands = live.below(120) + 1;
        for (int i = 0; i < commands; ++i) {
            live.randomCommand();
            for (; applied < live.log.events.size(); ++applied)
                rebuilt.apply(live.log.events[applied]);
            const std::string difference = formDifference(live.form, rebuilt.form());
            ASSERT_EQ(difference, "") << "seed " << seed << ", after command " << i + 1 << " of " << commands
                                      << ", " << live.log.events.size() << " events";
            const AnalysisState& s = live.form.state;
            fullPermanences += s.runNumber == kMaxRunNumber;
            closedRotations += s.rotationCount > 0;
            stepwiseLoads += s.stepwiseLoading;
        }
        for (const JournalEvent& event : live.log.events) {
            rejectedEntries += event.kind == EventKind::EntryNotTaken;
            replayedSpins += event.kind == EventKind::SpinEntered && event.replayed;
        }
    }
    EXPECT_GT(fullPermanences, 100);
    EXPECT_GT(closedRotations, 1000);
    EXPECT_GT(stepwiseLoads, 1000);
    EXPECT_GT(rejectedEntries, 1000);
    EXPECT_GT(replayedSpins, 1000) << "spins of replays and steps";
}

// A spin is taken only while the rotation box holds text, applied with its
// OK or not: the rebuild must find the box as the command found it.
TEST(JournalRebuild, RotationBoxNotAppliedDecidesAsItDidLive) {
    struct Case {
        const char* name;
        void (*commands)(JournaledForm&);
    };
    const Case cases[] = {
        {"a length typed but not applied lets the spin in",
         [](JournaledForm& f) {
             f.form.rotationLengthBox.setText("5");
             f.form.entryBox.setText("7");
             commitEntry(f.form);
         }},
        {"a box emptied after its OK refuses the spin",
         [](JournaledForm& f) {
             f.applyRotation("3");
             f.form.entryBox.setText("7");
             commitEntry(f.form);
             f.form.rotationLengthBox.setText("");
             f.form.entryBox.setText("8");
             commitEntry(f.form);
         }},
        {"a replay started on a length not applied",
         [](JournaledForm& f) {
             const std::vector<double> items{4, 5, 6};
             takeOpenedPermanence(f.form, {.outcome = OpenOutcome::Read,
                                           .headerAccepted = true,
                                           .fileTitle = "a.txt",
                                           .spins = items});
             f.form.rotationLengthBox.setText("2");
             f.form.allAtOnceOption.setChecked(true);
             f.form.fromStartOption.setChecked(false);
             startReplay(f.form);
         }},
        {"a step after the box was emptied",
         [](JournaledForm& f) {
             f.applyRotation("3");
             const std::vector<double> items{4, 5, 6, 7};
             takeOpenedPermanence(f.form, {.outcome = OpenOutcome::Read,
                                           .headerAccepted = true,
                                           .fileTitle = "a.txt",
                                           .spins = items});
             startReplay(f.form); // " Ab Anfang": step by step
             commitEntry(f.form);
             f.form.rotationLengthBox.setText("");
             f.form.stepLengthBox.setText("2");
             replayNextStep(f.form);
             f.form.rotationLengthBox.setText("x");
             replayNextStep(f.form);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournaledForm live(1);
        c.commands(live);
        RebuiltForm rebuilt;
        rebuilt.apply(live.log.events);
        EXPECT_EQ(formDifference(live.form, rebuilt.form()), "");
        EXPECT_GT(live.form.state.runNumber, 0);
    }
}

TEST(JournalRebuild, EachCommandWritesItsEventWithItsInputAndDraws) {
    JournaledForm f(1);
    f.random.values = {0.5};
    f.applyRotation("5");
    startManualEntry(f.form);
    f.form.numberTableau.click(3, 1);
    takeTableauNumber(f.form);
    commitEntry(f.form);
    f.form.entryBox.setText("");
    evaluateEntry(f.form); // nothing to evaluate, and not the user's "O K": no event
    commitEntry(f.form);
    resetAnalysis(f.form);

    const std::vector<std::pair<EventKind, std::string>> expected{{EventKind::RotationApplied, "5"},
                                                                  {EventKind::ManualStart, ""},
                                                                  {EventKind::SpinEntered, "22"},
                                                                  {EventKind::EntryNotTaken, ""},
                                                                  {EventKind::AnalysisReset, ""}};
    std::vector<std::pair<EventKind, std::string>> written;
    for (const JournalEvent& event : f.log.events)
        written.emplace_back(event.kind, event.text);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(f.log.events[1].draws, std::vector<double>{0.5});
    EXPECT_EQ(f.log.events[2].source, SpinSource::Tableau);
    EXPECT_EQ(f.log.events[2].draws, std::vector<double>{0.5}) << "the spin's random number";
    EXPECT_TRUE(f.log.events[3].draws.empty());
    EXPECT_TRUE(f.form.pendingDraws.empty());
}

TEST(JournalRebuild, SpinsOfAStepwiseLoadComeFromTheFile) {
    JournaledForm f(1);
    f.applyRotation("3");
    const std::vector<double> items{4, 5, 6};
    takeOpenedPermanence(
        f.form, {.outcome = OpenOutcome::Read, .headerAccepted = true, .fileTitle = "a.txt", .spins = items});
    f.form.fromStartOption.setChecked(true);
    f.form.allAtOnceOption.setChecked(false);
    startReplay(f.form);
    evaluateEntry(f.form);
    f.form.stepLengthBox.setText("2");
    replayNextStep(f.form);

    std::vector<std::string> texts;
    for (const JournalEvent& event : f.log.events) {
        if (event.kind == EventKind::SpinEntered) {
            EXPECT_EQ(event.source, SpinSource::File);
            texts.push_back(event.text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"4", "5", "6"}));
}

// The spins a replay or a "Step" evaluates carry the mark, those of an
// "O K" of a stepwise load do not: their events alone could not tell them
// apart.
TEST(JournalRebuild, SpinsOfAReplayOrStepAreMarked) {
    JournaledForm f(1);
    f.applyRotation("3");
    const std::vector<double> items{4, 5, 6, 37, 7, 8};
    takeOpenedPermanence(
        f.form, {.outcome = OpenOutcome::Read, .headerAccepted = true, .fileTitle = "a.txt", .spins = items});
    f.form.fromStartOption.setChecked(true);
    f.form.allAtOnceOption.setChecked(false);
    startReplay(f.form);
    commitEntry(f.form);
    f.form.stepLengthBox.setText("2");
    replayNextStep(f.form);
    commitEntry(f.form);
    f.form.fromStartOption.setChecked(false);
    f.form.allAtOnceOption.setChecked(true);
    startReplay(f.form);

    std::string marks;
    for (const JournalEvent& event : f.log.events) {
        if (event.kind == EventKind::ReplayStarted || event.kind == EventKind::StepReplayed)
            marks += '|';
        else if (event.kind == EventKind::SpinEntered || event.kind == EventKind::EntryNotTaken)
            marks += event.replayed ? 'r' : 'o';
    }
    // The stepwise start; "O K" on 4; a step of 5 and 6; "O K" on the empty
    // box (the entry box refuses 37); all at once: 4 to 8, 37 committing
    // nothing.
    EXPECT_EQ(marks, "|o|rro|rrrrrr") << "| replay or step, r marked, o \"O K\"";
}

TEST(JournalRebuild, FormWithoutEventLogKeepsNoDraws) {
    FormFixture f;
    f.random.values = {0.25};
    f.applyRotation("3");
    f.enter({5, 6});
    EXPECT_TRUE(f.form.pendingDraws.empty());
}
