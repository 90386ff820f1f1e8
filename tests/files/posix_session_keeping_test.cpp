// The session journal against processes: a program killed at any moment of
// its start, of a rewrite of its journal, or while it asks; a second program
// running beside the first; a named pipe where the journal belongs; a disk
// that is full when the program starts.
#include "child_process.h"
#include "file_test_doubles.h"
#include "files/journal_file.h"
#include "files/safe_file_writer.h"
#include "files/session_keeping.h"
#include "full_disk.h"
#include "test_doubles.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using analysis::MessageAnswer;
using analysis::MessageButtons;
using files::SessionKeeping;
using testing_support::onAFullDisk;
using testing_support::readBytes;
using testing_support::RecordingMessageBoxes;
using testing_support::runInChild;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

const std::string kStamp = "2026-12-17-093000";
const std::string kNotEnded = "Die letzte Sitzung wurde nicht richtig beendet.\n";

// "Neuanfang", rotation length 5 and 900 spins: 902 events.
std::string longSession() {
    std::string text = "Zintu-Journal 1\nnew-start draws=0.5\nrotation text=5\n";
    for (int spin = 0; spin < 900; ++spin)
        text += "spin text=" + std::to_string(spin % 36 + 1) + " source=typed entry=80ff80 rotation=5\n";
    return text;
}

// Writes as fwrite does up to the `killAt`-th block; of that one only half
// is written and put on the disk, then the process is killed.
files::JournalWriter::WriteFunction killedAtWrite(int killAt) {
    auto count = std::make_shared<int>(0);
    return [count, killAt](std::FILE* file, std::string_view block) {
        if (++*count == killAt) {
            std::fwrite(block.data(), 1, block.size() / 2, file);
            std::fflush(file);
            ::raise(SIGKILL);
        }
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    };
}

RecordingMessageBoxes answering(MessageAnswer answer) {
    RecordingMessageBoxes messages;
    messages.answerWhenNoneQueued = [answer](MessageButtons buttons) {
        return buttons == MessageButtons::YesNo ? answer : MessageAnswer::Ok;
    };
    return messages;
}

// A program in a process of its own: started, given events, and left
// running until it is killed.
class ProgramElsewhere {
public:
    ProgramElsewhere(const std::filesystem::path& folder, const std::function<void(SessionKeeping&)>& play) {
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
            SessionKeeping keeping(folder, messages);
            keeping.start(kStamp);
            play(keeping);
            const char started = 1;
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &started, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char started = 0;
        EXPECT_EQ(::read(ready[0], &started, 1), 1);
        ::close(ready[0]);
    }
    ~ProgramElsewhere() { killHard(); }
    ProgramElsewhere(const ProgramElsewhere&) = delete;
    ProgramElsewhere& operator=(const ProgramElsewhere&) = delete;

    void killHard() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

// Killed at any write of "Ja" on a damaged or torn journal (the copy kept
// aside, the rewrite of the journal), or after it: the next start offers
// all 900 spins again, and every file kept aside is the journal as it was.
TEST(SessionKeepingKilled, AtAnyMomentOfARestoreTheSpinsAreOfferedAgain) {
    const std::string session = longSession();
    for (const std::string& last :
         {session + "spin text=9 source=somewhere\n", session + "spin text=3 sour"}) {
        for (int killAt = 1; killAt <= 32; ++killAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killAt));
            TempFolder folder;
            writeBytes(folder / "sitzung.journal", last);
            const testing_support::ChildOutcome outcome = runInChild([&] {
                RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
                SessionKeeping keeping(folder.path(), messages, killedAtWrite(killAt));
                keeping.start(kStamp);
                ::raise(SIGKILL); // after the restore
            });
            EXPECT_FALSE(outcome.ended);

            RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
            EXPECT_EQ(SessionKeeping(folder.path(), messages).start(kStamp).size(), 902u);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(
                messages.shown[0].prompt.ends_with("Sollen ihre 900 Würfe wiederhergestellt werden ?") ||
                messages.shown[0].prompt.ends_with(
                    "Sollen die 900 Würfe der letzten Sitzung wiederhergestellt werden ?"))
                << messages.shown[0];
            for (const std::string& name : folder.names()) {
                if (name.starts_with("sitzung-2026")) {
                    EXPECT_TRUE(readBytes(folder / name) == last) << name;
                }
            }
        }
    }
}

// Killed while the question is open: nothing was answered, and the same
// journal is offered as it was at the next start.
TEST(SessionKeepingKilled, WhileAskingNothingIsTakenAsAnswered) {
    for (const std::string& last : {longSession(), longSession() + "spin text=9 source=somewhere\n"}) {
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", last);
        std::string asked;
        runInChild([&] {
            RecordingMessageBoxes messages;
            messages.answerWhenNoneQueued = [](MessageButtons) -> MessageAnswer {
                ::raise(SIGKILL);
                return MessageAnswer::Yes;
            };
            SessionKeeping(folder.path(), messages).start(kStamp);
        });
        EXPECT_TRUE(readBytes(folder / "sitzung.journal") == last);
        RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
        EXPECT_EQ(SessionKeeping(folder.path(), messages).start(kStamp).size(), 902u);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].prompt.find(" 900 Würfe "), std::string::npos) << messages.shown[0];
    }
}

// A rewrite of the journal (replaceJournal) killed before its rename leaves
// the journal as it was.
TEST(SessionKeepingKilled, ARewriteKilledBeforeItsRenameLeavesTheJournal) {
    const std::string session = longSession();
    // The 600 events of the rewrite are 8 blocks: killed in each but the last.
    for (int killAt = 1; killAt <= 7; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", session);
        const testing_support::ChildOutcome outcome = runInChild([&] {
            RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
            SessionKeeping keeping(folder.path(), messages, killedAtWrite(killAt));
            const std::vector<analysis::JournalEvent> events = keeping.start(kStamp);
            keeping.replaceJournal(std::vector<analysis::JournalEvent>(events.begin(), events.begin() + 600));
            ADD_FAILURE() << "not killed";
        });
        EXPECT_FALSE(outcome.ended);
        EXPECT_TRUE(readBytes(folder / "sitzung.journal") == session);
        RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
        EXPECT_EQ(SessionKeeping(folder.path(), messages).start(kStamp).size(), 902u);
    }
}

// A second program started while the first runs takes a journal of its own;
// "Beenden" in it ends its own; a third one answering "Nein" renames
// nothing of the first's. Once the first is killed its session is offered.
TEST(SessionKeepingKilled, ASecondProgramNeitherOffersNorTouchesTheJournalOfTheFirst) {
    TempFolder folder;
    ProgramElsewhere first(folder.path(), [](SessionKeeping& keeping) {
        keeping.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
        keeping.journal()->append(analysis::eventOf(analysis::EventKind::RotationApplied, "3"));
        analysis::JournalEvent spin = analysis::eventOf(analysis::EventKind::SpinEntered, "5");
        spin.rotationText = "3";
        keeping.journal()->append(spin);
    });
    const std::string firstJournal = readBytes(folder / "sitzung.journal");
    ASSERT_FALSE(firstJournal.empty());
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        RecordingMessageBoxes messages = answering(answer);
        SessionKeeping second(folder.path(), messages);
        EXPECT_TRUE(second.start(kStamp).empty());
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
        EXPECT_EQ(second.journalPath(), folder / "sitzung-2.journal");
        second.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
        second.markSessionEnded();
        EXPECT_TRUE(readBytes(folder / "sitzung-2.journal").ends_with("new-start\nend\n"));
    }
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), firstJournal);

    first.killHard();
    RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
    SessionKeeping next(folder.path(), messages);
    EXPECT_EQ(next.start(kStamp).size(), 3u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].prompt, kNotEnded + "Soll ihr einziger Wurf wiederhergestellt werden ?");
}

// A named pipe where the journal belongs is neither opened nor waited for.
TEST(SessionKeepingKilled, ANamedPipeAsJournalGivesTheWarningWithoutWaiting) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "sitzung.journal").c_str(), 0600), 0);
    const testing_support::ChildOutcome outcome = runInChild(
        [&] {
            RecordingMessageBoxes messages;
            SessionKeeping keeping(folder.path(), messages);
            EXPECT_TRUE(keeping.start(kStamp).empty());
            EXPECT_FALSE(keeping.journal());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].prompt.find("nicht angelegt werden"), std::string::npos);
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(outcome.ended) << "the start waited for a writer of the pipe";
    EXPECT_EQ(outcome.exitCode, 0);
}

// A data folder the user may not write (read-only, a file system the system
// remounted read-only after a crash): no journal can be begun, but the last
// session is offered all the same and restored on "Ja", without a journal;
// the warning says that its journal stays and is offered again, and so it
// is, once the folder can be written. With and without a lock file left
// from an earlier run (one is opened for reading and locked all the same).
TEST(SessionKeepingKilled, AFolderThatCannotBeWrittenStillOffersTheLastSession) {
    const std::string warning =
        "Das Sitzungsprotokoll kann im Ordner\n{}\nnicht angelegt werden.\nDas Programm "
        "arbeitet ohne Sitzungsprotokoll weiter: nach einem Absturz kann diese Sitzung "
        "nicht wiederhergestellt werden.\nDas Sitzungsprotokoll der letzten Sitzung "
        "bleibt unverändert erhalten und wird beim nächsten Start wieder angeboten.";
    for (const bool lockFileThere : {false, true}) {
        for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Closed}) {
            SCOPED_TRACE(std::string(lockFileThere ? "a lock file there, " : "no lock file, ") + "answer " +
                         std::to_string(static_cast<int>(answer)));
            TempFolder folder;
            const std::string last = longSession();
            writeBytes(folder / "sitzung.journal", last);
            if (lockFileThere)
                writeBytes(folder / "sitzung.journal.lock", "");
            ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
            const testing_support::ChildOutcome outcome = runInChild([&] {
                if (!testing_support::dropRootPrivileges())
                    return;
                RecordingMessageBoxes messages = answering(answer);
                SessionKeeping keeping(folder.path(), messages);
                EXPECT_EQ(keeping.start(kStamp).size(), answer == MessageAnswer::Yes ? 902u : 0u);
                EXPECT_FALSE(keeping.journal());
                ASSERT_EQ(messages.shown.size(), 2u);
                EXPECT_EQ(messages.shown[0].prompt,
                          kNotEnded + "Sollen ihre 900 Würfe wiederhergestellt werden ?");
                std::string expected = warning;
                expected.replace(expected.find("{}"), 2, folder.path().string());
                EXPECT_EQ(messages.shown[1].prompt, expected);
            });
            EXPECT_TRUE(outcome.ended);
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_TRUE(readBytes(folder / "sitzung.journal") == last);
            ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
            RecordingMessageBoxes messages = answering(MessageAnswer::Yes);
            SessionKeeping next(folder.path(), messages);
            EXPECT_EQ(next.start(kStamp).size(), 902u);
            EXPECT_TRUE(next.journal());
        }
    }
}

// A lock file that cannot be used (a folder in its place, a file of another
// user that may not even be read) costs that one journal, not journalling:
// the program takes the next journal.
TEST(SessionKeepingKilled, ALockFileThatCannotBeUsedCostsOnlyItsJournal) {
    for (const bool lockIsFolder : {true, false}) {
        SCOPED_TRACE(lockIsFolder ? "a folder as lock file" : "a lock file that may not be read");
        TempFolder folder;
        if (lockIsFolder) {
            std::filesystem::create_directory(folder / "sitzung.journal.lock");
        } else {
            writeBytes(folder / "sitzung.journal.lock", "");
            ASSERT_EQ(::chmod((folder / "sitzung.journal.lock").c_str(), 0), 0);
        }
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
        const testing_support::ChildOutcome outcome = runInChild([&] {
            if (!testing_support::dropRootPrivileges())
                return;
            RecordingMessageBoxes messages;
            SessionKeeping keeping(folder.path(), messages);
            EXPECT_TRUE(keeping.start(kStamp).empty());
            EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
            EXPECT_EQ(keeping.journalPath(), folder / "sitzung-2.journal");
        });
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, 0);
    }
}

// The journal rewritten (compacted) stays what it was on the disk: a link
// stays a link to the file it names, and the file keeps its permissions.
TEST(SessionKeepingKilled, ARewriteKeepsTheJournalsLinkAndPermissions) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    writeBytes(folder / "elsewhere" / "journal", "");
    ASSERT_EQ(::chmod((folder / "elsewhere" / "journal").c_str(), 0600), 0);
    std::filesystem::create_symlink("elsewhere/journal", folder / "sitzung.journal");
    RecordingMessageBoxes messages;
    SessionKeeping keeping(folder.path(), messages);
    keeping.start(kStamp);
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::AnalysisReset));
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::AnalysisReset));
    const std::vector<analysis::JournalEvent> compacted{
        analysis::eventOf(analysis::EventKind::AnalysisReset)};
    ASSERT_TRUE(keeping.replaceJournal(compacted));
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::TempCounterToggled));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "sitzung.journal"));
    EXPECT_EQ(readBytes(folder / "elsewhere" / "journal"), files::journalText(compacted) + "temp-counter\n");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "elsewhere" / "journal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A name for a journal kept aside that is taken, also by something the
// usual look does not see (a link that names nothing), is never replaced:
// the journal goes under the next name, by a rename or a copy.
TEST(SessionKeepingKilled, AJournalKeptAsideReplacesNothing) {
    const std::string damaged = longSession() + "spin text=9 source=somewhere\n";
    const struct {
        const char* name;
        std::string last;
        MessageAnswer answer;
    } cases[] = {
        {"renamed after Nein", longSession(), MessageAnswer::No},
        {"copied after Ja on a damaged journal", damaged, MessageAnswer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", c.last);
        const std::filesystem::path taken = folder / ("sitzung-" + kStamp + ".journal");
        std::filesystem::create_symlink("someone-elses", taken);
        RecordingMessageBoxes messages = answering(c.answer);
        SessionKeeping(folder.path(), messages).start(kStamp);
        EXPECT_TRUE(std::filesystem::is_symlink(taken));
        EXPECT_FALSE(std::filesystem::exists(folder / "someone-elses")) << "written through the link";
        EXPECT_TRUE(readBytes(folder / ("sitzung-" + kStamp + "-2.journal")) == c.last);
    }
}

// A disk that fails: the journal can no longer be written nor read. The
// warning still says up to which spin the session is kept, without reading
// the journal again.
TEST(SessionKeepingKilled, AFullDiskWarningNeedsNoReadOfTheJournal) {
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const testing_support::ChildOutcome outcome = runInChild([&] {
        if (!testing_support::dropRootPrivileges())
            return;
        RecordingMessageBoxes messages;
        bool diskFailed = false;
        SessionKeeping keeping(
            folder.path(), messages, [&diskFailed](std::FILE* file, std::string_view block) {
                return !diskFailed && std::fwrite(block.data(), 1, block.size(), file) == block.size();
            });
        keeping.start(kStamp);
        keeping.journal()->append(analysis::eventOf(analysis::EventKind::RotationApplied, "3"));
        keeping.warnIfWritingFailed(0);
        for (int spin = 1; spin <= 3; ++spin) {
            if (spin == 3) {
                diskFailed = true;
                ASSERT_EQ(::chmod((folder / "sitzung.journal").c_str(), 0200), 0);
            }
            analysis::JournalEvent event =
                analysis::eventOf(analysis::EventKind::SpinEntered, std::to_string(spin));
            event.rotationText = "3";
            keeping.journal()->append(event);
            keeping.warnIfWritingFailed(spin);
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].prompt.find("Gesichert ist die Sitzung bis einschließlich Wurf 2;"),
                  std::string::npos)
            << messages.shown[0];
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
}

// A real full disk: a save says so and keeps the old file, and a program
// that starts on it names it in the warning about its journal.
TEST(FullDisk, IsNamedBySavesAndByTheJournalAtStart) {
    TempFolder folder;
    const bool ran = onAFullDisk(folder.path(), [&] {
        const std::string bytes(16 * 1024, 'n');
        EXPECT_EQ(files::SafeFileWriter().write(folder / "neu.txt", bytes), files::SaveError::DiskFull);
        EXPECT_EQ(files::SafeFileWriter().write(folder / "alt.txt", bytes), files::SaveError::DiskFull);
        EXPECT_EQ(readBytes(folder / "alt.txt"), "old permanence");

        RecordingMessageBoxes messages;
        SessionKeeping keeping(folder.path(), messages);
        EXPECT_TRUE(keeping.start(kStamp).empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(
            messages.shown[0].prompt.find("nicht angelegt werden, denn der Datentr\u00E4ger ist voll.\n"),
            std::string::npos)
            << messages.shown[0];
    });
    if (!ran)
        GTEST_SKIP() << "no file system of its own to fill (needs root and mount namespaces)";
}
