// The session journal through the window: a session restored at the next
// start goes on as if the program had never stopped.
#include "analysis/journal_rebuild.h"
#include "analysis/undo.h"
#include "files/journal_file.h"
#include "files/session_keeping.h"
#include "form_comparison.h"
#include "window/layout/layout_table.h"
#include "window/services/qt_services.h"
#include "window_doubles.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace control = window::control;

using analysis::MessageAnswer;
using testing_support::formDifference;
using testing_support::TempFolder;
using testing_support::WindowFixture;

namespace {

// Fixed, so the runs before and after a stop hand the same stamp to keepSessionIn.
const std::string kStamp = "2026-12-17-093000";

// The window of a run of the program whose journal lives in `folder`; the
// restore question at start is answered with `answer`.
struct KeptWindow : WindowFixture {
    // The random values and the queued answer must be set before keepSessionIn is called, because
    // the restore question comes up inside it: the tests look at messages.shown right after
    // construction. `write` takes the place of the journal's own writing; left out, an empty
    // function is passed on.
    KeptWindow(const TempFolder& folder, MessageAnswer answer, files::JournalWriter::WriteFunction write = {})
        : keeping(folder.path(), messages, std::move(write)) {
        random.values = {0.12, 0.5, 0.93, 0.31};
        messages.answers = {answer};
        window->keepSessionIn(keeping, kStamp);
    }
    // Built after the WindowFixture part, whose messages it is given, and destroyed before it.
    files::SessionKeeping keeping;
};

using Action = std::function<void(WindowFixture&)>;

// "Datei öffnen" on a permanence of the spins given.
Action openFile(const TempFolder& folder, const std::string& spins) {
    // The folder is captured by reference and must outlive the action; the spins are copied.
    return [&folder, spins](WindowFixture& f) {
        std::string text = "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: 01.02.2025\r\n"
                           "W\xFC"
                           "rfe:\r\n ";
        // Each blank ends one line of the file and begins the next, so "7 12" becomes the lines "
        // 7 " and " 12 ". Two blanks in a row, or one at the end, would give an empty line.
        for (const char c : spins)
            text += c == ' ' ? std::string(" \r\n ") : std::string(1, c);
        // The name is the same at each call, so a second file opened from one folder replaces the
        // first.
        testing_support::writeBytes(folder / "perm.txt", text + " \r\n");
        // Queued before the click, since the click is what asks the dialog for a file.
        f.dialogs.answers.push_back({folder / "perm.txt", "perm.txt"});
        f.click(control::openPermanenceButton);
    };
}

Action click(const char* name) {
    return [name](WindowFixture& f) { f.click(name); };
}
// A rotation length typed and applied.
Action rotation(const char* length) {
    return [length](WindowFixture& f) {
        f.type(control::rotationLengthBox, QString::fromLatin1(length));
        f.click(control::applyRotationLengthButton);
    };
}
// The numbers are copied into a vector because the array behind an initializer_list is gone by the
// time the action runs. The whole list is one action, so a session stopped between actions is not
// stopped between these spins.
Action spins(std::initializer_list<int> numbers) {
    const std::vector<int> list(numbers);
    return [list](WindowFixture& f) {
        for (int spin : list)
            f.enterSpins({spin});
    };
}
// " Bis Ende" chosen and started.
Action replayAtOnce() {
    // Option and start are one action: an option chosen but not yet started is not kept, so a stop
    // between the two would lose it.
    return [](WindowFixture& f) {
        f.click(control::allAtOnceOption);
        f.click(control::startReplayButton);
    };
}
Action undo() {
    // Picked by position: the entry at 0 takes a step back, the one at 1 is redo. A new entry put
    // in front of them would break the tests that use either.
    return [](WindowFixture& f) { f.window->createContextMenu()->actions().at(0)->trigger(); };
}

} // namespace

// Each session stops after every one of its commands (a crash: nothing ends
// it; what was typed or chosen and not yet confirmed is not kept), is restored at the next start and goes on
// there: it ends exactly as it does without the stop, and so does one restored once more at its end.
TEST(JournalWindow, ASessionRestoredAnywhereGoesOnAsIfItHadNeverStopped) {
    // Holds the permanence files, apart from the journal's folder. It is declared before the
    // sessions because their actions keep a reference to it.
    TempFolder files;
    const struct {
        const char* name;
        std::vector<Action> actions;
    } sessions[] = {
        {"typed spins, a rotation closed, a spin taken back",
         {click(control::startManualEntryButton), rotation("3"), spins({5, 17, 22, 9}), undo(), spins({30}),
          click(control::tempCounterLabel), spins({36, 1})}},
        {"a file replayed step by step",
         {openFile(files, "7 12 33 4 19 26 8 2 15"), rotation("4"), click(control::startReplayButton),
          click(control::stepButton), click(control::stepButton), undo(), click(control::stepButton),
          click(control::stepButton)}},
        {"a file replayed at once, then typed on",
         {openFile(files, "3 6 9 12 15"), rotation("2"), replayAtOnce(), spins({21, 14})}},
    };
    for (const auto& session : sessions) {
        // `stop` is the number of actions done before the stop. In the first session, which has 7,
        // a stop of 3 runs actions 0 to 2 in the first window and 3 to 6 in the restored one; a
        // stop of 7 leaves nothing to do after the restore. A stop of 0 is left out, as there
        // would be no command to restore.
        for (std::size_t stop = 1; stop <= session.actions.size(); ++stop) {
            SCOPED_TRACE(std::string(session.name) + ", stopped after action " + std::to_string(stop));
            // New for each stop, so that no journal of the round before is offered.
            TempFolder folder;
            WindowFixture uninterrupted;
            // These must be the same values as in KeptWindow's constructor, or the two runs would
            // differ without any fault of the journal.
            uninterrupted.random.values = {0.12, 0.5, 0.93, 0.31};
            for (const Action& action : session.actions)
                action(uninterrupted);

            int draws = 0;
            {
                // The folder is still empty, so no question is asked and this answer stays unused.
                // Leaving the block destroys the window without the quit command, which stands for
                // the crash.
                KeptWindow before(folder, MessageAnswer::No);
                for (std::size_t i = 0; i < stop; ++i)
                    session.actions[i](before);
                // Read before the window goes; the restored run needs the count.
                draws = before.random.draws;
            }
            {
                KeptWindow after(folder, MessageAnswer::Yes);
                // ASSERT and not EXPECT, because the next line reads the first element.
                ASSERT_FALSE(after.messages.shown.empty());
                EXPECT_EQ(after.messages.shown[0].title, " Sitzung wiederherstellen ");
                // The new window's random source starts from the beginning. It is moved on by the
                // draws the first run made, so that the remaining actions get the same numbers as
                // in the uninterrupted run.
                for (int i = 0; i < draws; ++i)
                    after.random.next();
                for (std::size_t i = stop; i < session.actions.size(); ++i)
                    session.actions[i](after);
                // formDifference gives an empty text when the forms agree, and otherwise the
                // failure shows what differs.
                EXPECT_EQ(formDifference(after.window->form(), uninterrupted.window->form()), "");
                EXPECT_TRUE(after.window->statistics() == uninterrupted.window->statistics())
                    << "the statistics";
            } // the program stopped once more

            // No action runs in this window, so all it shows comes from a journal that two runs
            // wrote one after the other. This checks that the restored run kept on writing it
            // properly. The random source need not be moved on, as nothing is played here.
            KeptWindow again(folder, MessageAnswer::Yes);
            EXPECT_EQ(formDifference(again.window->form(), uninterrupted.window->form()), "");
            EXPECT_TRUE(again.window->statistics() == uninterrupted.window->statistics()) << "the statistics";
            EXPECT_EQ(again.get<QLineEdit>(control::entryBox)->text(),
                      uninterrupted.get<QLineEdit>(control::entryBox)->text());
            EXPECT_EQ(again.get<QLabel>(control::stepPositionLabel)->text(),
                      uninterrupted.get<QLabel>(control::stepPositionLabel)->text());
        }
    }
}

TEST(JournalWindow, BeendenAnsweredJaEndsTheSessionAndTheNextStartAsksNothing) {
    TempFolder folder;
    {
        KeptWindow first(folder, MessageAnswer::No);
        first.startManual("3");
        first.enterSpins({5, 17});
        // Replaces the constructor's answer, which the empty folder left unused. The two clicks
        // take these answers in order.
        first.messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
        first.click(control::entryFrameQuitButton); // "Nein": the session goes on
        EXPECT_EQ(first.exit.quits, 0);
        first.click(control::entryFrameQuitButton);
        EXPECT_EQ(first.exit.quits, 1);
    }
    // "Yes" is queued on purpose: were the question asked, the session would come back with run
    // number 2 for the spins 5 and 17. No message and run number 0 show that it was not.
    KeptWindow next(folder, MessageAnswer::Yes);
    EXPECT_TRUE(next.messages.shown.empty());
    EXPECT_EQ(next.window->form().state.runNumber, 0);
}

TEST(JournalWindow, AReplayGoesToTheDiskInOneWriteAndAFullDiskWarnsOnce) {
    TempFolder folder;
    // A name before :: is looked up among namespaces and types only, so files::readJournalFile
    // below still means the namespace and not this folder.
    TempFolder files;
    int writes = 0;
    // Both counters are captured by reference, so the test can change the limit while the window
    // is running. They are declared before the window and outlive it.
    int allowed = 1000;
    KeptWindow f(folder, MessageAnswer::No, [&](std::FILE* file, std::string_view block) {
        // Refused calls are counted too, but put nothing in the file, as && stops before fwrite.
        return ++writes <= allowed && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
    openFile(files, "3 6 9 12 15 18 21 24 27 30")(f);
    f.type(control::rotationLengthBox, "4");
    f.click(control::applyRotationLengthButton);
    f.click(control::allAtOnceOption);
    // Taken right before the start, so that writes for opening the file and setting the rotation
    // do not count.
    const int before = writes;
    f.click(control::startReplayButton);
    EXPECT_EQ(writes, before + 1) << "the replay and its ten spins";
    // 13 events: the file opened, the rotation length, the replay and its ten spins.
    EXPECT_EQ(files::readJournalFile(folder / "sitzung.journal")->contents.events.size(), 13u);

    // From here on each write is refused, because the next call already counts one more than
    // allowed.
    allowed = writes;
    f.enterSpins({5, 17, 22, 9, 1});
    // Five spins are entered on the full disk, yet there is a single warning. It names spin 10,
    // the last of the replay, as the last one saved, while the form goes on to 10 + 5 = 15.
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_NE(f.messages.shown[0].prompt.find("Datenträger voll"), std::string::npos);
    EXPECT_NE(f.messages.shown[0].prompt.find("Gesichert ist die Sitzung bis einschließlich Wurf 10;"),
              std::string::npos);
    EXPECT_EQ(f.window->form().state.runNumber, 15) << "the session goes on";
}

// An exception in a command (here the memory running out while its events
// are written) does not end the program: the player is told, and the
// session and its journal go on.
TEST(JournalWindow, AnExceptionInACommandIsReportedAndTheProgramGoesOn) {
    const std::string error =
        "Bei diesem Befehl ist ein unerwarteter Fehler aufgetreten (vielleicht ist der "
        "Arbeitsspeicher voll); er wurde womöglich nur zum Teil ausgeführt.\nDas Programm "
        "arbeitet weiter.";
    {
        TempFolder folder;
        bool outOfMemory = false;
        KeptWindow f(folder, MessageAnswer::No, [&outOfMemory](std::FILE* file, std::string_view block) {
            if (outOfMemory) {
                // Cleared before the throw, so that one write fails and the following ones
                // succeed.
                outOfMemory = false;
                throw std::bad_alloc();
            }
            return std::fwrite(block.data(), 1, block.size(), file) == block.size();
        });
        f.startManual("3");
        outOfMemory = true;
        EXPECT_NO_THROW(f.enterSpins({5}));
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0], testing_support::errorMessage(error));
        // Spin 5 counts although its write threw, hence run number 2 after this one. The file then
        // equals the journal in memory, so the events of the failed write reach the disk as well.
        f.enterSpins({17});
        EXPECT_EQ(f.window->form().state.runNumber, 2);
        EXPECT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(files::readJournalFile(folder / "sitzung.journal")->contents.events,
                  f.window->journal().events())
            << "the journal written on";
    }
    // The second case throws from the message box instead of from the journal, in a window that
    // keeps no session.
    WindowFixture f;
    f.messages.answerWhenNoneQueued = [](analysis::MessageButtons buttons) {
        // Just the Yes/No question throws. The error message that follows goes through the same
        // function and must be answered, or it would throw as well.
        if (buttons == analysis::MessageButtons::YesNo)
            throw std::runtime_error("the question could not be shown");
        return MessageAnswer::Ok;
    };
    EXPECT_NO_THROW(f.click(control::entryFrameQuitButton));
    // The question was noted before it threw, so it is the first entry and the error message the
    // second. With no answer given, the program must not quit.
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.messages.shown[1], testing_support::errorMessage(error));
    EXPECT_EQ(f.exit.quits, 0);
}

// Files replayed again and again into a full permanence: the journal is made
// short again, in memory and on the disk, and the session stays what it was,
// taken back step by step or restored at the next start.
TEST(JournalWindow, ALongSessionOfRefusedSpinsIsCompactedInMemoryAndOnTheDisk) {
    TempFolder folder;
    TempFolder files;
    std::string fileSpins;
    // The numbers run from 1 to 36 and start over: i = 35 gives 36, i = 36 gives 1. The last one
    // has no blank after it, which openFile would turn into an empty line.
    for (int i = 0; i < 999; ++i)
        fileSpins += std::to_string(i % 36 + 1) + (i < 998 ? " " : "");
    constexpr int kReplaysIntoTheFullPermanence = 9;
    std::vector<analysis::JournalEvent> journal;
    {
        KeptWindow f(folder, MessageAnswer::No);
        openFile(files, fileSpins)(f);
        rotation("5")(f);
        replayAtOnce()(f);
        // The file's 999 spins and this one fill the permanence, so the replays below can add no
        // spin.
        spins({17})(f);
        ASSERT_EQ(f.window->form().state.runNumber, analysis::kMaxRunNumber);
        for (int i = 0; i < kReplaysIntoTheFullPermanence; ++i) {
            openFile(files, fileSpins)(f);
            replayAtOnce()(f);
        }
        // The events made without compaction: 4 for file, rotation, replay and the 17, 999 spins,
        // then 2 + 999 for each further replay. That is 1003 + 9 * 1001 = 10012, so the journal
        // must hold fewer than 5006.
        const std::size_t written = 4 + 999 + kReplaysIntoTheFullPermanence * (2 + 999);
        EXPECT_LT(f.window->journal().size(), written / 2);
        const auto onDisk = files::readJournalFile(folder / "sitzung.journal");
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->contents.eventLines, f.window->journal().size());

        // Only the last of the nine refused replays is a step of its own to undo. The second undo
        // already takes back the 17 and puts it in the entry box, and the third removes all 999
        // spins of the first replay.
        undo()(f);
        EXPECT_EQ(f.window->form().state.runNumber, analysis::kMaxRunNumber) << "the last replay";
        undo()(f);
        EXPECT_EQ(f.window->form().state.runNumber, analysis::kMaxRunNumber - 1);
        EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "17");
        undo()(f);
        EXPECT_EQ(f.window->form().state.runNumber, 0) << "the first replay, whole";
        f.window->createContextMenu()->actions().at(1)->trigger(); // redo
        EXPECT_EQ(f.window->form().state.runNumber, analysis::kMaxRunNumber - 1);

        // Copied while the window still exists; it includes the undo steps and the redo.
        journal = f.window->journal().events();
    } // the program stopped

    KeptWindow next(folder, MessageAnswer::Yes);
    // The expected form is rebuilt from the copy in memory, without a window, while the restored
    // window read its journal from the disk.
    analysis::RebuiltForm before;
    before.apply(analysis::effectiveEvents(journal).events);
    EXPECT_EQ(formDifference(next.window->form(), before.form()), "");
    EXPECT_EQ(next.window->form().state.runNumber, analysis::kMaxRunNumber - 1);
}

// The restore question shown by Qt: Esc is no answer (the journal is offered
// again at the next start); "Nein" and "Ja" are.
TEST(JournalWindow, TheRestoreQuestionClosedWithEscHasNoAnswer) {
    window::QtMessageBoxes boxes;
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        MessageAnswer expected;
    } cases[] = {
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, MessageAnswer::Closed},
        {"Nein", [](QMessageBox& box) { box.buttons().at(1)->click(); }, MessageAnswer::No},
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, MessageAnswer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // show() returns once the box is closed, so the answer has to come from a timer that runs
        // inside the box's event loop. It must be started before show().
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Null until the box is up; the next tick then tries again.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Stopped first, so that a later tick cannot answer a second time.
                poll.stop();
                // The "Nein" case clicks the button at position 1, so this makes sure that it is
                // the right one.
                EXPECT_EQ(box->buttons().at(1)->text(), "Nein");
                c.answer(*box);
            }
        });
        poll.start();
        EXPECT_EQ(boxes.show("Soll sie wiederhergestellt werden ?", files::kRestoreTitle,
                             analysis::MessageButtons::YesNo, analysis::MessageIcon::Question),
                  c.expected);
    }
}

// A restored session goes on where it stood, the keys too: in the entry box
// with the last spin selected, or in the rotation box while a rotation length
// is still wanted, never on a button that the next digits pass by.
TEST(JournalWindow, TheKeysGoWhereTheRestoredSessionsNextStepIs) {
    struct Case {
        const char* name;
        Action before;
        const char* focus;
    };
    const Case cases[] = {
        {"spins entered",
         [](WindowFixture& f) {
             f.startManual("3");
             f.enterSpins({5, 17});
         },
         control::entryBox},
        {"no rotation length yet", click(control::startManualEntryButton), control::rotationLengthBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            KeptWindow first(folder, MessageAnswer::No);
            c.before(first);
        }
        KeptWindow next(folder, MessageAnswer::Yes);
        ASSERT_TRUE(next.activate());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus);
    }
}
