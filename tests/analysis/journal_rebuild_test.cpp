/*
 * Tests that a form can be made again from its journal of events. Commands run on a JournaledForm,
 * whose log gathers the events they write; a RebuiltForm applies those events, and formDifference
 * returns an empty string when both forms agree. The first tests compare whole forms, after random
 * commands and after chosen awkward ones. The later ones look into the events themselves, at their
 * kind, text, source, random draws and replay mark, since the rebuild has nothing else to go by.
 */
#include "analysis/file_replay.h"
#include "analysis/journal_rebuild.h"
#include "analysis/manual_start.h"
#include "analysis/number_entry.h"
#include "analysis/number_labels.h"
#include "analysis/table_reader_start.h"
#include "form_comparison.h"
#include "form_fixture.h"
#include "random_commands.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace analysis;
using testing_support::formDifference;
using testing_support::FormFixture;
using testing_support::JournaledForm;

// The heart of the journal: whatever the user does, the form rebuilt from the
// events equals the form the events came from. Rotations close, resets,
// rejected entries, stepwise loads and full permanences all occur.
TEST(JournalRebuild, RebuiltFormEqualsLiveFormAfterRandomCommands) {
    constexpr unsigned kSequences = 3000;
    // What the sequences went through, so that a change of the generator
    // cannot quietly leave a case out.
    int fullPermanences = 0, closedRotations = 0, stepwiseLoads = 0, rejectedEntries = 0, replayedSpins = 0;
    // The seed fixes the sequence, so the seed and command number in a failure message are enough
    // to run the same case again.
    for (unsigned seed = 1; seed <= kSequences; ++seed) {
        JournaledForm live(seed);
        RebuiltForm rebuilt;
        // Counts the events already handed to the rebuilt form. It lives across the commands, so
        // each event is applied once, whether a command wrote none, one or many.
        std::size_t applied = 0;
        const int commands = live.below(120) + 1;
        for (int i = 0; i < commands; ++i) {
            live.randomCommand();
            for (; applied < live.log.events.size(); ++applied)
                rebuilt.apply(live.log.events[applied]);
            const std::string difference = formDifference(live.form, rebuilt.form());
            // Comparing after every command names the first one that parts the forms; ASSERT then
            // ends the test, as later differences would mostly follow from that one.
            ASSERT_EQ(difference, "") << "seed " << seed << ", after command " << i + 1 << " of " << commands
                                      << ", " << live.log.events.size() << " events";
            const AnalysisState& s = live.form.state;
            // These three count commands after which the state held, not sequences: a permanence
            // that stays full for ten commands adds ten.
            fullPermanences += s.runNumber == kMaxRunNumber;
            closedRotations += s.rotationCount > 0;
            stepwiseLoads += s.stepwiseLoading;
        }
        // Events are counted once the sequence has ended, because the log still holds them all;
        // counting inside the command loop would take early events again and again.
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
    // The commands are plain function pointers, which works because the lambdas capture nothing;
    // whatever a case needs it sets up on the form passed in.
    struct Case {
        const char* name;
        void (*commands)(JournaledForm&);
    };
    const Case cases[] = {
        {"a length typed but not applied lets the spin in",
         [](JournaledForm& f) {
             // Writes the box directly, without applyRotation, so that it holds text while no
             // length has been applied.
             f.form.rotationLengthBox.setText("5");
             f.form.entryBox.setText("7");
             commitEntry(f.form);
         }},
        {"a box emptied after its OK refuses the spin",
         [](JournaledForm& f) {
             // The 7 goes in while the box still holds "3". It gives the case a spin taken as well
             // as one refused, and meets the check on the run number at the end.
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
             // The length is written after the file is taken and before the replay starts, so the
             // replay meets a filled box without an applied length.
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
             // The two steps that follow meet the box in different states, first emptied and then
             // written with "x", though the applied length was 3 throughout.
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
        // Here the whole journal is applied in one call, while the random test feeds it event by
        // event.
        rebuilt.apply(live.log.events);
        EXPECT_EQ(formDifference(live.form, rebuilt.form()), "");
        // Two forms without any spin would also be equal, so a case in which nothing was taken
        // must fail.
        EXPECT_GT(live.form.state.runNumber, 0);
    }
}

TEST(JournalRebuild, EachCommandWritesItsEventWithItsInputAndDraws) {
    JournaledForm f(1);
    // With 0.5 as the only random value, both the manual start and the spin are expected to record
    // 0.5 as their draw.
    f.random.values = {0.5};
    f.applyRotation("5");
    startManualEntry(f.form);
    // Row 3 of the second column is the number 22: the first column holds 18 numbers, and counting
    // rows from 0 gives 18 + 3 + 1.
    f.form.numberTableau.click(3, 1);
    takeTableauNumber(f.form);
    commitEntry(f.form);
    f.form.entryBox.setText("");
    evaluateEntry(f.form); // nothing to evaluate, and not the user's "O K": no event
    commitEntry(f.form);
    resetAnalysis(f.form);

    // The empty "O K" leaves an event too, EntryNotTaken, whereas evaluateEntry on the same empty
    // box leaves none. Five events therefore stand for six calls after the set-up.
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
    // Draws wait on the form until an event takes them; after the last command none may be left
    // over.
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
    // The start has put the file's first number, 4, into the entry box. Evaluating it enters 4,
    // and the step of length 2 then enters 5 and 6.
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
    // The 37 lies in the middle on purpose: the step before it ends with 37 next in line, and the
    // replay of all items must pass over it to reach 7 and 8.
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
        // The bar comes before the marks of its spins because a replay or step writes its own
        // event ahead of them. A change of that order would change the string.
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

// Both spins are entered with random numbers at hand but no log to take their draws. If the form
// gathered them anyway, the list would grow with each spin.
TEST(JournalRebuild, FormWithoutEventLogKeepsNoDraws) {
    FormFixture f;
    f.random.values = {0.25};
    f.applyRotation("3");
    f.enter({5, 6});
    EXPECT_TRUE(f.form.pendingDraws.empty());
}
