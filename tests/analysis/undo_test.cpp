/*
 * Checks undo and redo of an analysis form, both driven by the journal of events the form writes.
 * A test runs commands on a journaled form, takes steps back or puts them back, and compares the
 * result with a form obtained another way: by running just the commands that should remain, or by
 * applying journal events to a RebuiltForm. effectiveEvents reduces a journal with undo marks to
 * the events that still count, and an empty formDifference means the forms agree. The last test
 * repeats this comparison after each command of random sessions.
 */
#include "analysis/file_replay.h"
#include "analysis/journal_rebuild.h"
#include "analysis/table_reader_start.h"
#include "analysis/undo.h"
#include "form_comparison.h"
#include "form_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

using namespace analysis;
using testing_support::formDifference;
using testing_support::FormFixture;

namespace {

// A form with its journal in memory, as the window keeps it.
struct JournaledFixture : FormFixture {
    // The form holds a pointer to this fixture's own log, so a fixture must stay where it was
    // built; a copy's form would still write to the first log. That is why commands take it by
    // reference. The random values are the same in each fixture, so two of them given the same
    // commands can be compared.
    JournaledFixture() {
        form.eventLog = &log;
        installStepLengthGuard(form);
        random.values = {0.1, 0.7, 0.4, 0.95, 0.3};
    }
    bool undo() { return undoLast(form, log.events); }
    bool redo() { return redoLast(form, log.events); }

    EventList log;
};

// The same commands on a form without journal: what undo must give.
template <typename Commands> std::string differenceFromFresh(const FormModel& form, Commands commands) {
    // Built by the same constructor as the form under test, so the step length guard and the
    // random values cannot cause a difference.
    JournaledFixture expected;
    commands(expected);
    return formDifference(form, expected.form);
}

} // namespace

TEST(Undo, TakesBackTheLastSpinsOneByOneAndLeavesTheSpinInTheEntryBox) {
    JournaledFixture f;
    f.applyRotation("3");
    f.enter({5, 17, 22, 9}); // the fourth spin closes a rotation
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.form.entryBox.text(), "9");
    f.form.entryBox.setText("5");
    // What remains is the rotation length and three spins. The entry box gets "9" and then "5"
    // because the live form went through the same two texts: the undo left "9" there, then "5" was
    // typed over it.
    EXPECT_EQ(differenceFromFresh(f.form,
                                  [](JournaledFixture& e) {
                                      e.applyRotation("3");
                                      e.enter({5, 17, 22});
                                      e.form.entryBox.setText("9");
                                      e.form.entryBox.setText("5");
                                  }),
              "");
    // These take back 22, 17 and 5 in turn. Each undo puts its spin into the entry box, so the "5"
    // seen at the end is the first spin of the session.
    ASSERT_TRUE(f.undo());
    ASSERT_TRUE(f.undo());
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.form.state.runNumber, 0);
    EXPECT_EQ(f.form.entryBox.text(), "5");
    EXPECT_TRUE(f.undo()) << "then the rotation length";
    EXPECT_EQ(f.form.state.rotationLength, 0);
    EXPECT_FALSE(f.undo()) << "nothing is left to take back";
}

TEST(Undo, RedoPutsBackWhatWasTakenBackUntilSomethingNewHappens) {
    JournaledFixture f;
    f.applyRotation("4");
    f.enter({1, 2, 3, 4, 5});
    // A copy, since undo and redo below may change the log while this must stay the journal of all
    // five spins.
    const std::vector<JournalEvent> before = f.log.events;
    RebuiltForm full;
    full.apply(before);

    ASSERT_TRUE(f.undo());
    ASSERT_TRUE(f.undo());
    ASSERT_TRUE(f.redo());
    ASSERT_TRUE(f.redo());
    EXPECT_FALSE(f.redo());
    EXPECT_EQ(formDifference(f.form, full.form()), "");

    // This takes back the 5, and the 7 then takes its place as fifth spin. With a redo still
    // possible, the 5 would follow a spin it never followed before.
    ASSERT_TRUE(f.undo());
    f.enter({7});
    EXPECT_FALSE(f.redo()) << "a new spin ends the chance to put back";
    EXPECT_EQ(testing_support::committedSpins(f.form), (std::vector<int>{1, 2, 3, 4, 7}));
}

TEST(Undo, TakesBackARotationResetOrCounterSwitchWhenItIsTheLastEvent) {
    struct Case {
        const char* name;
        void (*last)(JournaledFixture&);
    };
    const Case cases[] = {
        {"rotation", [](JournaledFixture& f) { f.applyRotation("5"); }},
        {"reset", [](JournaledFixture& f) { resetAnalysis(f.form); }},
        {"temporary counter", [](JournaledFixture& f) { toggleTempCounter(f.form); }},
        {"reset, then an \"O K\" refused",
         [](JournaledFixture& f) {
             resetAnalysis(f.form);
             f.form.entryBox.setText("4");
             commitEntry(f.form);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournaledFixture f;
        f.applyRotation("3");
        f.enter({5, 17, 22, 9});
        // Rebuilt before the last command runs, while the log holds just the rotation length and
        // the four spins.
        RebuiltForm before;
        before.apply(f.log.events);
        c.last(f);
        // One undo must be enough in all four cases. In the last, the refused "O K" committed
        // nothing and is no step of its own, so the undo reaches past it to the reset.
        ASSERT_TRUE(f.undo());
        // Text and background of the entry box are taken over from the rebuilt form and so drop
        // out of the comparison; what was typed there, like the "4" of the last case, is not what
        // is checked here.
        f.form.entryBox.setText(before.form().entryBox.text());
        f.form.entryBox.setBackground(before.form().entryBox.background());
        EXPECT_EQ(formDifference(f.form, before.form()), "");
        EXPECT_EQ(f.form.state.runNumber, 4) << "the spins stay";
    }
}

// The difference from the form the events before `count` made, with what
// the user had typed into the step box and chosen in the file frame since
// (checked on their own).
std::string differenceFromBefore(const JournaledFixture& f, std::size_t count) {
    // The count is a log size noted before some command, so the first `count` events are those
    // that came before it. This needs a log that keeps its earlier events in place when steps are
    // taken back, and a count no larger than its present size.
    RebuiltForm before;
    before.apply(std::span(f.log.events).first(count));
    before.form().stepLengthBox.setText(f.form.stepLengthBox.text());
    before.form().allAtOnceOption.setChecked(f.form.allAtOnceOption.checked());
    before.form().fromStartOption.setChecked(f.form.fromStartOption.checked());
    return formDifference(f.form, before.form());
}

// Hands the form the result of a successful read directly, so no file on disk is needed.
void openFile(JournaledFixture& f, const std::vector<double>& items) {
    takeOpenedPermanence(
        f.form, {.outcome = OpenOutcome::Read, .headerAccepted = true, .fileTitle = "a.txt", .spins = items});
}

// Sets both options, so exactly one is checked whatever was chosen before.
void chooseReplay(JournaledFixture& f, bool allAtOnce) {
    f.form.allAtOnceOption.setChecked(allAtOnce);
    f.form.fromStartOption.setChecked(!allAtOnce);
}

TEST(Undo, AReplayAllAtOnceIsTakenBackWholeAndTheFileFrameShowsAgain) {
    JournaledFixture f;
    f.applyRotation("5");
    std::vector<double> items;
    for (int i = 0; i < 999; ++i)
        items.push_back(i % 38); // 37 is no spin: "O K"s that commit nothing
    openFile(f, items);
    chooseReplay(f, true);
    const std::size_t beforeReplay = f.log.events.size();
    startReplay(f.form);
    const int replayed = f.form.state.runNumber;
    // Of the 999 items, 26 are 37 (at 37, 75, up to 987), which leaves 973 that can be committed.
    // The bound makes sure that a long replay, not a few spins, is taken back in one step below.
    ASSERT_GT(replayed, 900);
    f.form.entryBox.setText("7");
    commitEntry(f.form);

    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.form.state.runNumber, replayed) << "first the spin typed after it";
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.form.state.runNumber, 0) << "then the replay, in one step";
    EXPECT_TRUE(f.form.fileFrame.visible());
    // The label counts the items of the file, the 37s included, so it differs from the number of
    // spins replayed.
    EXPECT_EQ(f.form.fileSpinCountLabel.text(), "999");
    EXPECT_TRUE(f.form.allAtOnceOption.checked()) << "\" Bis Ende\" still chosen";
    EXPECT_EQ(differenceFromBefore(f, beforeReplay), "");

    ASSERT_TRUE(f.redo());
    EXPECT_EQ(f.form.state.runNumber, replayed);
    EXPECT_FALSE(f.form.fileFrame.visible());
}

// " Ab Anfang": each "O K" commits one spin and is one step; each "Step" is
// one step with all its spins; the stepwise start is one too.
TEST(Undo, AStepIsTakenBackWholeAndAnOKOfAStepwiseLoadAlone) {
    JournaledFixture f;
    f.applyRotation("3");
    openFile(f, {4, 5, 6, 7, 8, 9, 10, 11});
    chooseReplay(f, false);
    // A stack of log sizes, one noted just before each command. Its last entry belongs to the
    // newest command not yet taken back, which is the one the next undo must remove.
    std::vector<std::size_t> commandStarts;
    auto command = [&](auto run) {
        commandStarts.push_back(f.log.events.size());
        run();
    };
    command([&] { startReplay(f.form); });
    command([&] { commitEntry(f.form); });
    // Typed outside `command`, as changing the step length is no step to undo. The "O K" before it
    // ran while the box still said "36", so taking that back must show "36" again.
    f.form.stepLengthBox.setText("3");
    command([&] { replayNextStep(f.form); });
    command([&] { commitEntry(f.form); });
    command([&] { commitEntry(f.form); });
    // One spin from the first "O K" (4), three from the step (5, 6, 7) and one from each later "O
    // K" (8 and 9).
    ASSERT_EQ(f.form.state.runNumber, 6);

    struct Expected {
        int runNumber;
        const char* entry;
        const char* stepLength;
    };
    // From six spins the undos lead to 5, 4, 1 and 0: two single spins, then the step with its
    // three, then the first "O K". The entry is the spin the file offers next, so with one spin
    // left it is "5".
    const Expected expected[] = {{5, "9", "3"}, {4, "8", "3"}, {1, "5", "3"}, {0, "4", "36"}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.runNumber);
        ASSERT_TRUE(f.undo());
        EXPECT_EQ(f.form.state.runNumber, e.runNumber);
        EXPECT_EQ(f.form.entryBox.text(), e.entry) << "the next spin of the file";
        EXPECT_EQ(f.form.stepPositionLabel.text(), std::to_string(e.runNumber + 1));
        EXPECT_EQ(f.form.stepLengthBox.text(), e.stepLength) << "as before the command";
        EXPECT_TRUE(f.form.state.stepwiseLoading);
        // Compared before the pop, while the last entry still names the command just taken back.
        // After four rounds only the entry of the stepwise start remains, which the final check
        // uses.
        EXPECT_EQ(differenceFromBefore(f, commandStarts.back()), "");
        commandStarts.pop_back();
    }
    ASSERT_TRUE(f.undo());
    EXPECT_TRUE(f.form.fileFrame.visible()) << "the stepwise start taken back";
    EXPECT_TRUE(f.form.fromStartOption.checked());
    EXPECT_EQ(differenceFromBefore(f, commandStarts.front()), "");
    EXPECT_FALSE(f.undo()) << "opening the file is not taken back, and no spin is left";
}

// A journal written before the mark has replays whose spins look like typed
// ones: they are taken back one by one, as then. Without the "entry" lines
// that committed nothing (as a compaction may leave it), a replay is still
// one step.
TEST(Undo, OlderOrCompactedJournalsOfAReplay) {
    JournaledFixture f;
    f.applyRotation("5");
    openFile(f, {4, 37, 5, 6, 37});
    chooseReplay(f, true);
    startReplay(f.form);
    ASSERT_EQ(f.form.state.runNumber, 3);

    std::vector<JournalEvent> unmarked = f.log.events;
    std::vector<JournalEvent> compacted;
    for (JournalEvent& event : unmarked) {
        // The event is copied here with its mark still set, and only then is the mark cleared in
        // the loop's own list. In the other order both journals would lose it, and the compacted
        // replay would no longer count as one step.
        if (event.kind != EventKind::EntryNotTaken)
            compacted.push_back(event);
        event.replayed = false;
    }
    struct Case {
        const char* name;
        std::vector<JournalEvent> journal;
        int spinsLeft;
    };
    // The replay committed three spins (4, 5 and 6). Without the mark the undo removes only the 6
    // and leaves 2; with the mark it removes all three, although the events for the refused 37s
    // are gone.
    for (const Case& c : {Case{"without the mark", unmarked, 2}, Case{"without entries", compacted, 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<JournalEvent> journal = c.journal;
        // Stands for the undo itself: no live form is involved, so the journal alone must tell how
        // far back the mark reaches.
        journal.push_back(eventOf(EventKind::Undone));
        RebuiltForm rebuilt;
        rebuilt.apply(effectiveEvents(journal).events);
        EXPECT_EQ(rebuilt.form().state.runNumber, c.spinsLeft);
    }
}

// Redo is lost only to what changes the analysis: what changes nothing an
// undo could disturb leaves it, and the spin comes back in its old place.
TEST(Undo, RedoOutlivesWhatChangesNothingAndEndsWithWhatChangesTheAnalysis) {
    struct Case {
        const char* name;
        bool redoStays;
        void (*between)(JournaledFixture&);
    };
    const Case cases[] = {
        {"Speichern", true, [](JournaledFixture& f) { showSavedFileName(f.form, "perm.txt"); }},
        {"Speichern cancelled", true, [](JournaledFixture& f) { showSavedFileName(f.form, ""); }},
        {"Speichern failed", true, [](JournaledFixture& f) { leaveFileName(f.form, "/kein/ordner/p.txt"); }},
        {"\"O K\" on an empty box", true, [](JournaledFixture& f) { commitEntry(f.form); }},
        {"\"O K\" without a rotation length", true,
         [](JournaledFixture& f) {
             f.form.rotationLengthBox.setText("");
             f.form.entryBox.setText("8");
             commitEntry(f.form);
         }},
        {"a spin", false, [](JournaledFixture& f) { f.enter({8}); }},
        {"a rotation length", false, [](JournaledFixture& f) { f.applyRotation("4"); }},
        {"a reset", false, [](JournaledFixture& f) { resetAnalysis(f.form); }},
        {"Temp", false, [](JournaledFixture& f) { toggleTempCounter(f.form); }},
        {"a file opened", false,
         [](JournaledFixture& f) {
             openFile(f, {1, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournaledFixture f;
        f.applyRotation("3");
        f.enter({5, 17, 22});
        ASSERT_TRUE(f.undo());
        // The undo left "22" in the entry box. Without clearing it, the "O K" meant for an empty
        // box would commit 22 as a new spin and end the redo.
        f.form.entryBox.setText("");
        c.between(f);
        EXPECT_EQ(f.redo(), c.redoStays);
        if (c.redoStays) {
            // The 22 returns behind 5 and 17. The rebuild then shows that the journal, with the
            // event of the command in between, still leads to the live form.
            EXPECT_EQ(testing_support::committedSpins(f.form), (std::vector<int>{5, 17, 22}));
            RebuiltForm rebuilt;
            rebuilt.apply(effectiveEvents(f.log.events).events);
            EXPECT_EQ(formDifference(f.form, rebuilt.form()), "");
        }
    }
}

// The menu says what Ctrl+Z and Ctrl+Y would do: after each session, the
// entry of undo, and after one undo, the entry of redo.
TEST(UndoNames, TheMenuEntriesNameTheStep) {
    struct Case {
        void (*session)(JournaledFixture&);
        const char* undo;
        const char* redoAfterUndo;
    };
    // The names count committed spins, not items: a step of length 2 over 12 and 37 is named "1
    // Wurf", because the 37 was refused. Whatever changes nothing to undo is passed over, so an "O
    // K" on an empty box, a save, or a table reader started and stopped leaves the step before it
    // named.
    const Case cases[] = {
        {[](JournaledFixture&) {}, "Rückgängig", "Wiederherstellen"},
        {[](JournaledFixture& f) { f.applyRotation("5"); }, "Rückgängig: Rotationslänge 5",
         "Wiederherstellen: Rotationslänge 5"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             f.enter({5, 17});
         },
         "Rückgängig: Wurf 2 (Zahl 17)", "Wiederherstellen: Wurf 2 (Zahl 17)"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             f.enter({5, 0});
             resetAnalysis(f.form);
         },
         "Rückgängig: Neu", "Wiederherstellen: Neu"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             toggleTempCounter(f.form);
             commitEntry(f.form); // "O K" on the empty box
         },
         "Rückgängig: Temp", "Wiederherstellen: Temp"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             openFile(f, std::vector<double>(999, 12));
             chooseReplay(f, true);
             startReplay(f.form);
         },
         "Rückgängig: Datei laden (999 Würfe)", "Wiederherstellen: Datei laden (999 Würfe)"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             openFile(f, std::vector<double>(99, 12));
             chooseReplay(f, false);
             startReplay(f.form);
         },
         "Rückgängig: Datei laden (schrittweise)", "Wiederherstellen: Datei laden (schrittweise)"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             openFile(f, std::vector<double>(99, 12));
             chooseReplay(f, false);
             startReplay(f.form);
             replayNextStep(f.form); // the step length "36"
         },
         "Rückgängig: Step (36 Würfe)", "Wiederherstellen: Step (36 Würfe)"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             openFile(f, {12, 37, 20});
             chooseReplay(f, false);
             startReplay(f.form);
             f.form.stepLengthBox.setText("2");
             replayNextStep(f.form); // 12, then 37, which the entry box refuses
             showSavedFileName(f.form, "perm.txt");
         },
         "Rückgängig: Step (1 Wurf)", "Wiederherstellen: Step (1 Wurf)"},
        {[](JournaledFixture& f) {
             f.applyRotation("3");
             f.enter({5, 9});
             showTableReaderStarted(f.form);
             stopTableReader(f.form);
         },
         "Rückgängig: Wurf 2 (Zahl 9)", "Wiederherstellen: Wurf 2 (Zahl 9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undo);
        JournaledFixture f;
        c.session(f);
        EXPECT_EQ(undoMenuText(availableSteps(f.form, f.log.events)), c.undo);
        EXPECT_EQ(redoMenuText(availableSteps(f.form, f.log.events)), "Wiederherstellen");
        // The result is not checked, because the first session has nothing to take back; its redo
        // entry must then stay without a name.
        f.undo();
        EXPECT_EQ(redoMenuText(availableSteps(f.form, f.log.events)), c.redoAfterUndo);
    }
}

TEST(UndoNames, NothingIsOfferedWhileTheTableReaderRuns) {
    JournaledFixture f;
    f.applyRotation("3");
    f.enter({5});
    ASSERT_TRUE(f.undo());
    showTableReaderStarted(f.form);
    // Both directions have a step waiting, the rotation length to undo and the 5 to redo, so it is
    // the running reader that empties the entries.
    const UndoSteps steps = availableSteps(f.form, f.log.events);
    EXPECT_EQ(undoMenuText(steps), "Rückgängig");
    EXPECT_EQ(redoMenuText(steps), "Wiederherstellen");
}

TEST(Undo, NothingWhileTheTableReaderRuns) {
    JournaledFixture f;
    f.applyRotation("3");
    f.enter({5});
    showTableReaderStarted(f.form);
    // Refused, not lost: the spin stays while the reader runs, and the same undo succeeds once it
    // has stopped.
    EXPECT_FALSE(f.undo());
    EXPECT_EQ(f.form.state.runNumber, 1);
    stopTableReader(f.form);
    EXPECT_TRUE(f.undo());
}

TEST(Undo, TheFormAfterUndoAndRedoIsTheJournalRebuilt) {
    // Random sessions with undos and redos between spins, files replayed all
    // at once and step by step, saves and "O K"s on an empty box: the live
    // form always equals the form made again from its journal, and a redo
    // right after an undo gives back the form before it.
    static const char* const kSteps[] = {"1", "3", "0,5", "36", ""};
    // Counts the undos by kind, so that the end of the test can show that the sessions really took
    // back each of them.
    std::map<std::string, int> takenBack;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 generator(seed);
        auto below = [&generator](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); };
        JournaledFixture f;
        for (int i = 0; i < 80; ++i) {
            // Of the sixteen values, 12 to 15 fall to the default, so a quarter of the commands
            // are typed spins and the sessions have something to take back.
            switch (below(16)) {
            case 0:
                f.applyRotation(std::to_string(below(6) + 1));
                break;
            case 1:
                resetAnalysis(f.form);
                break;
            case 2:
                toggleTempCounter(f.form);
                break;
            case 3:
            case 4: {
                // Read before the undo, since afterwards the name belongs to the step before. The
                // first word is the kind: "Wurf 2 (Zahl 17)" counts as "Wurf", and a name without
                // a blank, such as "Neu", is kept whole because substr then takes everything.
                const UndoSteps steps = availableSteps(f.form, f.log.events);
                if (steps.undo)
                    ++takenBack[steps.undoName.substr(0, steps.undoName.find(' '))];
                f.undo();
                break;
            }
            case 5:
                f.redo();
                break;
            case 6: {
                // Made from the effective events, as the log may already hold undos from earlier
                // commands. When there is nothing to undo, the pair is skipped.
                RebuiltForm before;
                before.apply(effectiveEvents(f.log.events).events);
                if (f.undo()) {
                    ASSERT_TRUE(f.redo());
                    ASSERT_EQ(formDifference(f.form, before.form()), "")
                        << "seed " << seed << ", command " << i + 1;
                }
                break;
            }
            case 7: {
                // Zero to 39 items from 0 to 37, so empty files and refused 37s both turn up.
                std::vector<double> items;
                for (int n = below(40); n > 0; --n)
                    items.push_back(below(38));
                openFile(f, items);
                break;
            }
            case 8:
                chooseReplay(f, below(2) == 0);
                startReplay(f.form);
                break;
            case 9:
                // The index must stay within kSteps, whose five texts include an empty one and
                // "0,5".
                f.form.stepLengthBox.setText(kSteps[below(5)]);
                replayNextStep(f.form);
                break;
            case 10:
                if (below(2) == 0)
                    showSavedFileName(f.form, below(2) == 0 ? "perm.txt" : "");
                else
                    leaveFileName(f.form, "perm.txt");
                break;
            case 11:
                // In two cases out of three the box is cleared, so the "O K" meets an empty box;
                // otherwise loading is cancelled first and the "O K" meets whatever the box then
                // holds.
                if (below(3) == 0)
                    cancelLoading(f.form);
                else
                    f.form.entryBox.setText("");
                commitEntry(f.form);
                break;
            default:
                f.form.entryBox.setText(std::to_string(below(37)));
                commitEntry(f.form);
                break;
            }
            // Checked after each command, even one that did nothing. A mismatch ends the whole
            // test at once, and the seed and command number in its message are enough to repeat
            // the session.
            const EffectiveEvents effective = effectiveEvents(f.log.events);
            RebuiltForm rebuilt;
            rebuilt.apply(effective.events);
            ASSERT_EQ(formDifference(f.form, rebuilt.form()), "") << "seed " << seed << ", command " << i + 1;
        }
    }
    // A kind that was never taken back is missing from the map, reads as 0 and fails here. Without
    // this, sessions that hardly undo anything would pass all the comparisons above.
    for (const char* step : {"Wurf", "Datei", "Step", "Rotationslänge", "Neu", "Temp"}) {
        SCOPED_TRACE(step);
        EXPECT_GT(takenBack[step], 20);
    }
}
