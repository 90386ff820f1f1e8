#include "file_test_doubles.h"
#include "files/journal_file.h"
#include "files/path_text.h"
#include "files/session_keeping.h"
#include "test_doubles.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

using analysis::MessageAnswer;
using analysis::MessageButtons;
using files::SessionKeeping;
using files::utf8TextOf;
using testing_support::readBytes;
using testing_support::RecordingMessageBoxes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

const std::string kVersion = "Zintu-Journal 1\n";
// "Neuanfang", rotation length 3 and two spins.
const std::string kTwoSpins = kVersion + "new-start draws=0.5\n"
                                         "rotation text=3\n"
                                         "spin text=5 source=typed entry=80ff80 rotation=3 draws=0.25\n"
                                         "spin text=17 source=typed entry=80ff80 rotation=3 draws=0.75\n";
const std::string kStamp = "2026-12-17-093000";
const std::string kAside = "sitzung-" + kStamp + ".journal";

std::size_t eventsIn(const std::filesystem::path& journal) {
    const auto file = files::readJournalFile(journal);
    return file ? file->contents.events.size() : 0;
}

// The journals in the folder, without the lock files beside them.
std::set<std::string> journalsIn(const TempFolder& folder) {
    std::set<std::string> names;
    for (const std::string& name : folder.names()) {
        if (!name.ends_with(".lock"))
            names.insert(name);
    }
    return names;
}

} // namespace

// Every way the last session can have ended, and both answers: what is
// asked, what comes back, and that every byte of an old journal is kept.
TEST(SessionKeeping, AtStartTheLastSessionIsRestoredOrKeptAsideNeverLost) {
    struct Case {
        const char* name;
        std::string lastJournal; // empty: there was none
        MessageAnswer answer;
        const char* asked;    // a part of the one message shown; null for none
        std::size_t restored; // events handed back
        std::set<std::string> folder;
        std::size_t journalEvents; // in the new journal, right after the start
    };
    const std::string torn = kTwoSpins + "spin text=2";
    const std::string damaged = kTwoSpins + "spin text=9 source=somewhere\n" + "reset\n";
    const Case cases[] = {
        {"first start", "", MessageAnswer::No, nullptr, 0, {"sitzung.journal"}, 0},
        {"ended with Beenden", kTwoSpins + "end\n", MessageAnswer::No, nullptr, 0, {"sitzung.journal"}, 0},
        {"unfinished, Ja",
         kTwoSpins,
         MessageAnswer::Yes,
         "Sollen ihre 2 Würfe wiederhergestellt",
         4,
         {"sitzung.journal"},
         4},
        {"unfinished, Nein",
         kTwoSpins,
         MessageAnswer::No,
         "Sollen ihre 2 Würfe",
         0,
         {"sitzung.journal", kAside},
         0},
        {"torn last line, Ja",
         torn,
         MessageAnswer::Yes,
         "Sollen ihre 2 Würfe",
         4,
         {"sitzung.journal", kAside},
         4},
        {"damaged, Ja",
         damaged,
         MessageAnswer::Yes,
         "Das Sitzungsprotokoll ist ab Zeile 6 nicht lesbar; die Datei bleibt in jedem Fall unverändert "
         "erhalten.\n\nSollen die 2 Würfe der letzten Sitzung wiederhergestellt werden ?",
         4,
         {"sitzung.journal", kAside},
         4},
        {"damaged, Nein",
         damaged,
         MessageAnswer::No,
         "ab Zeile 6 nicht lesbar",
         0,
         {"sitzung.journal", kAside},
         0},
        {"damaged from the start",
         "Zintu-Journal 9\nspin\n",
         MessageAnswer::Ok,
         "nichts, was wieder",
         0,
         {"sitzung.journal", kAside},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (!c.lastJournal.empty())
            writeBytes(folder / "sitzung.journal", c.lastJournal);
        RecordingMessageBoxes messages;
        messages.answers = {c.answer};
        SessionKeeping keeping(folder.path(), messages);

        EXPECT_EQ(keeping.start(kStamp).size(), c.restored);
        if (c.asked) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].prompt.find(c.asked), std::string::npos) << messages.shown[0];
            EXPECT_NE(messages.shown[0].prompt.find("Die letzte Sitzung wurde nicht richtig beendet."),
                      std::string::npos);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        EXPECT_TRUE(keeping.journal());
        EXPECT_EQ(journalsIn(folder), c.folder);
        if (c.folder.contains(kAside)) {
            EXPECT_EQ(readBytes(folder / kAside), c.lastJournal) << "kept as it was";
        }
        EXPECT_EQ(eventsIn(folder / "sitzung.journal"), c.journalEvents);
    }
}

TEST(SessionKeeping, TheQuestionAsksAsTheProgramsOtherQuestionsDo) {
    const struct {
        std::string journal;
        const char* question;
    } cases[] = {
        {kVersion + "new-start draws=0.5\nrotation text=3\n",
         "Soll sie wiederhergestellt werden (noch ohne Wurf) ?"},
        {kVersion +
             "new-start draws=0.5\nrotation text=3\nspin text=5 source=tableau entry=80ff80 rotation=3\n",
         "Soll ihr einziger Wurf wiederhergestellt werden ?"},
        {kTwoSpins + "undo\n", "Soll ihr einziger Wurf wiederhergestellt werden ?"},
        {kTwoSpins, "Sollen ihre 2 Würfe wiederhergestellt werden ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", c.journal);
        RecordingMessageBoxes messages;
        SessionKeeping(folder.path(), messages).start(kStamp);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].prompt,
                  std::string("Die letzte Sitzung wurde nicht richtig beendet.\n") + c.question);
        EXPECT_EQ(messages.shown[0].title, " Sitzung wiederherstellen ");
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(messages.shown[0].icon, analysis::MessageIcon::Question);
    }
}

TEST(SessionKeeping, ASessionEndedWithBeendenAsksNothingNextTime) {
    TempFolder folder;
    RecordingMessageBoxes messages;
    {
        SessionKeeping keeping(folder.path(), messages);
        keeping.start(kStamp);
        keeping.journal()->append(analysis::eventOf(analysis::EventKind::RotationApplied, "3"));
        keeping.markSessionEnded();
    }
    SessionKeeping next(folder.path(), messages);
    EXPECT_TRUE(next.start(kStamp).empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(journalsIn(folder), std::set<std::string>{"sitzung.journal"});
}

// Without a journal the program works on: one warning at start, none later.
TEST(SessionKeeping, AFolderThatCannotBeWrittenGivesOneWarning) {
    TempFolder folder;
    writeBytes(folder / "zintu", "a file where the folder should be");
    for (const auto& dataFolder : {std::optional(folder / "zintu"), std::optional<std::filesystem::path>()}) {
        RecordingMessageBoxes messages;
        SessionKeeping keeping(dataFolder, messages);
        EXPECT_TRUE(keeping.start(kStamp).empty());
        EXPECT_FALSE(keeping.journal());
        keeping.beginBatch();
        keeping.endBatch();
        keeping.warnIfWritingFailed(0);
        keeping.markSessionEnded();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, " Fehler! ");
        EXPECT_NE(messages.shown[0].prompt.find("arbeitet ohne Sitzungsprotokoll weiter"), std::string::npos);
    }
}

// The warning says up to which spin the session is kept: the spin whose
// write failed is not.
TEST(SessionKeeping, AFullDiskGivesOneWarningNotOnePerSpin) {
    TempFolder folder;
    RecordingMessageBoxes messages;
    int writes = 0;
    auto session = std::make_unique<SessionKeeping>(
        folder.path(), messages, [&writes](std::FILE* file, std::string_view block) {
            return ++writes <= 5 && std::fwrite(block.data(), 1, block.size(), file) == block.size();
        });
    SessionKeeping& keeping = *session;
    keeping.start(kStamp);
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::RotationApplied, "3"));
    for (int spin = 1; spin <= 10; ++spin) {
        analysis::JournalEvent event =
            analysis::eventOf(analysis::EventKind::SpinEntered, std::to_string(spin));
        event.rotationText = "3";
        keeping.journal()->append(event);
        keeping.warnIfWritingFailed(spin);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].prompt,
              "Das Sitzungsprotokoll kann nicht weitergeschrieben werden, vermutlich ist der Datenträger "
              "voll.\nGesichert ist die Sitzung bis einschließlich Wurf 2; alles Spätere kann nach einem "
              "Absturz nicht wiederhergestellt werden.\nDas Programm arbeitet ohne Sitzungsprotokoll "
              "weiter.");
    EXPECT_EQ(eventsIn(folder / "sitzung.journal"), 4u) << "the version line, the start and two spins";

    // "Beenden" and "Ja": the end line cannot be written either, and the
    // session ended is not offered at the next start.
    keeping.markSessionEnded();
    session.reset(); // the program ends
    RecordingMessageBoxes next;
    EXPECT_TRUE(SessionKeeping(folder.path(), next).start(kStamp).empty());
    EXPECT_TRUE(next.shown.empty()) << next.shown[0];
}

// A journal without one whole event is not appended to: it is kept aside as
// it is, silently when it is the beginning of a journal (a kill while its
// first line was written: nothing to restore, nothing to tell), with a
// message when it is no journal's beginning. The session after it is
// restored from a journal of its own.
TEST(SessionKeeping, AJournalWithoutOneWholeEventIsKeptAsideNotAppendedTo) {
    const struct {
        const char* name;
        std::string bytes;
        bool reported;
    } cases[] = {
        {"version line and a torn event", kVersion + "new-start dra", false},
        {"torn version line", "Zintu-Jour", false},
        {"version line without its line feed", "Zintu-Journal 1", false},
        {"version line and a carriage return", "Zintu-Journal 1\r", false},
        {"a byte of junk", "x", true},
        {"junk without a line feed", std::string(70000, 'j'), true},
        {"a line of junk", "GIF89a\x01\x02\n", true},
        {"zero bytes", std::string(9, '\0'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", c.bytes);
        {
            RecordingMessageBoxes messages;
            SessionKeeping keeping(folder.path(), messages);
            EXPECT_TRUE(keeping.start(kStamp).empty());
            if (c.reported) {
                ASSERT_EQ(messages.shown.size(), 1u);
                EXPECT_EQ(messages.shown[0].title, " Fehler! ");
                EXPECT_EQ(messages.shown[0].prompt,
                          "Die letzte Sitzung wurde nicht richtig beendet.\nDas Sitzungsprotokoll ist ab "
                          "Zeile 1 nicht lesbar.\nEs wird unverändert aufbewahrt als\n" +
                              utf8TextOf(folder / kAside) +
                              "\n\nEs enthält nichts, was wiederhergestellt werden kann.");
            } else {
                EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
            }
            EXPECT_EQ(journalsIn(folder), (std::set<std::string>{"sitzung.journal", kAside}));
            EXPECT_EQ(readBytes(folder / kAside), c.bytes);
            EXPECT_EQ(readBytes(folder / "sitzung.journal"), kVersion) << "a new journal was begun";
            keeping.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
        } // the program killed
        RecordingMessageBoxes messages;
        messages.answers = {MessageAnswer::Yes};
        EXPECT_EQ(SessionKeeping(folder.path(), messages).start(kStamp).size(), 1u);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].prompt, "Die letzte Sitzung wurde nicht richtig beendet.\nSoll sie "
                                            "wiederhergestellt werden (noch ohne Wurf) ?");
    }
}

// The journal format accepts a carriage return before every line feed: in
// the version line, the events and the end line.
TEST(SessionKeeping, CarriageReturnsBeforeLineFeedsAreReadAsLineEnds) {
    std::string crlf;
    for (const char c : kTwoSpins) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    {
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", crlf + "end\r\n");
        RecordingMessageBoxes messages;
        SessionKeeping keeping(folder.path(), messages);
        EXPECT_TRUE(keeping.start(kStamp).empty());
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
        EXPECT_EQ(readBytes(folder / "sitzung.journal"), kVersion) << "the ended journal gave way";
    }
    TempFolder folder;
    writeBytes(folder / "sitzung.journal", crlf);
    RecordingMessageBoxes messages;
    messages.answers = {MessageAnswer::Yes};
    EXPECT_EQ(SessionKeeping(folder.path(), messages).start(kStamp).size(), 4u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].prompt, "Die letzte Sitzung wurde nicht richtig beendet.\nSollen ihre 2 "
                                        "Würfe wiederhergestellt werden ?");
}

// Something other than a file where the journal belongs is neither read nor
// replaced: the program warns as for a data folder it cannot write, and
// works on without a journal.
TEST(SessionKeeping, AJournalThatIsAFolderGivesTheWarningAndNoJournal) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "sitzung.journal");
    writeBytes(folder / "sitzung.journal" / "inside", "x");
    RecordingMessageBoxes messages;
    SessionKeeping keeping(folder.path(), messages);
    EXPECT_TRUE(keeping.start(kStamp).empty());
    EXPECT_FALSE(keeping.journal());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, " Fehler! ");
    EXPECT_EQ(messages.shown[0].prompt, "Das Sitzungsprotokoll kann im Ordner\n" + utf8TextOf(folder.path()) +
                                            "\nnicht angelegt werden.\nDas Programm arbeitet ohne "
                                            "Sitzungsprotokoll weiter: nach einem Absturz kann diese "
                                            "Sitzung nicht wiederhergestellt werden.");
    keeping.markSessionEnded();
    EXPECT_EQ(readBytes(folder / "sitzung.journal" / "inside"), "x");
}

// A question closed without an answer (Esc, the title bar) has no answer:
// the journal stays as it was and is offered again at the next start; the
// session meanwhile writes into a journal of its own.
TEST(SessionKeeping, AQuestionClosedWithoutAnAnswerLeavesTheJournalToBeOfferedAgain) {
    const std::string damaged = kTwoSpins + "spin text=9 source=somewhere\n";
    for (const std::string& last : {kTwoSpins, kTwoSpins + "spin text=2", damaged}) {
        SCOPED_TRACE(last);
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", last);
        std::string asked;
        {
            RecordingMessageBoxes messages;
            messages.answers = {MessageAnswer::Closed};
            SessionKeeping keeping(folder.path(), messages);
            EXPECT_TRUE(keeping.start(kStamp).empty());
            ASSERT_EQ(messages.shown.size(), 1u);
            asked = messages.shown[0].prompt;
            EXPECT_EQ(keeping.journalPath(), folder / "sitzung-2.journal");
            keeping.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
            keeping.markSessionEnded();
            EXPECT_EQ(journalsIn(folder), (std::set<std::string>{"sitzung.journal", "sitzung-2.journal"}));
            EXPECT_EQ(readBytes(folder / "sitzung.journal"), last);
        }
        RecordingMessageBoxes messages;
        messages.answers = {MessageAnswer::Yes};
        SessionKeeping keeping(folder.path(), messages);
        EXPECT_EQ(keeping.start(kStamp).size(), 4u);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].prompt, asked) << "the same journal, offered again";
        EXPECT_EQ(keeping.journalPath(), folder / "sitzung.journal");
        EXPECT_EQ(eventsIn(folder / "sitzung.journal"), 4u);
    }
}

// Each running program holds a journal of its own: none offers, renames,
// ends or appends to the journal of another that runs. A journal is offered
// once the program that held it has gone, also that of a second one.
TEST(SessionKeeping, ProgramsRunningAtOnceKeepAJournalEachAndTouchNoOther) {
    TempFolder folder;
    const auto spin = [](const char* text) {
        analysis::JournalEvent event = analysis::eventOf(analysis::EventKind::SpinEntered, text);
        event.rotationText = "3";
        return event;
    };
    RecordingMessageBoxes messages;
    messages.answerWhenNoneQueued = [](MessageButtons buttons) {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    };
    auto first = std::make_unique<SessionKeeping>(folder.path(), messages);
    first->start(kStamp);
    first->journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
    first->journal()->append(analysis::eventOf(analysis::EventKind::RotationApplied, "3"));
    first->journal()->append(spin("5"));
    const std::string firstJournal = readBytes(folder / "sitzung.journal");

    auto second = std::make_unique<SessionKeeping>(folder.path(), messages);
    EXPECT_TRUE(second->start(kStamp).empty());
    EXPECT_TRUE(messages.shown.empty()) << "the running session is not offered: " << messages.shown[0];
    EXPECT_EQ(second->journalPath(), folder / "sitzung-2.journal");
    second->journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
    second->markSessionEnded();
    second.reset();
    {
        SessionKeeping third(folder.path(), messages);
        EXPECT_TRUE(third.start(kStamp).empty());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(third.journalPath(), folder / "sitzung-2.journal") << "the ended one gives way";
        third.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
        third.journal()->append(analysis::eventOf(analysis::EventKind::RotationApplied, "3"));
        third.journal()->append(spin("7"));
        third.journal()->append(spin("8"));
    } // the second program killed
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), firstJournal) << "nothing came into the first's journal";

    first->markSessionEnded();
    first.reset();
    {
        SessionKeeping next(folder.path(), messages);
        EXPECT_EQ(next.start(kStamp).size(), 4u);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].prompt.find("Sollen ihre 2 Würfe"), std::string::npos)
            << "the crashed second program's session";
        EXPECT_EQ(next.journalPath(), folder / "sitzung-2.journal");
    }
}

// The journal rewritten as other events (compacted), and written on in its
// new form; or, when the rewrite fails, left as it was and written on.
TEST(SessionKeeping, ReplaceJournalRewritesTheJournalThroughATemporaryFile) {
    using analysis::EventKind;
    const std::vector<analysis::JournalEvent> compacted{analysis::eventOf(EventKind::ManualStart),
                                                        analysis::eventOf(EventKind::RotationApplied, "3")};
    TempFolder folder;
    RecordingMessageBoxes messages;
    bool diskFull = false;
    SessionKeeping keeping(folder.path(), messages, [&diskFull](std::FILE* file, std::string_view block) {
        return !diskFull && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
    keeping.start(kStamp);
    for (int i = 0; i < 3; ++i)
        keeping.journal()->append(analysis::eventOf(EventKind::AnalysisReset));
    ASSERT_TRUE(keeping.replaceJournal(compacted));
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), files::journalText(compacted));
    EXPECT_EQ(keeping.journal()->size(), 2u);
    keeping.journal()->append(analysis::eventOf(EventKind::TempCounterToggled));
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), files::journalText(compacted) + "temp-counter\n");
    EXPECT_EQ(journalsIn(folder), std::set<std::string>{"sitzung.journal"}) << "no temporary file left";

    const std::string before = readBytes(folder / "sitzung.journal");
    diskFull = true;
    EXPECT_FALSE(keeping.replaceJournal(std::vector<analysis::JournalEvent>{}));
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), before);
    EXPECT_EQ(journalsIn(folder), std::set<std::string>{"sitzung.journal"});
    diskFull = false;
    keeping.journal()->append(analysis::eventOf(EventKind::AnalysisReset));
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), before + "reset\n") << "writing goes on";
}

// Before the first spin is written the warning says that only the beginning
// is kept.
TEST(SessionKeeping, AFullDiskBeforeTheFirstSpinSaysThatOnlyTheBeginningIsKept) {
    TempFolder folder;
    RecordingMessageBoxes messages;
    int writes = 0;
    SessionKeeping keeping(folder.path(), messages, [&writes](std::FILE* file, std::string_view block) {
        return ++writes <= 2 && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
    keeping.start(kStamp);
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
    keeping.warnIfWritingFailed(0);
    analysis::JournalEvent spin = analysis::eventOf(analysis::EventKind::SpinEntered, "5");
    spin.rotationText = "3";
    keeping.journal()->append(spin);
    keeping.warnIfWritingFailed(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(
        messages.shown[0].prompt.find("\nGesichert ist nur der Beginn der Sitzung, noch ohne Wurf; alles "
                                      "Spätere kann nach einem Absturz nicht wiederhergestellt werden.\n"),
        std::string::npos)
        << messages.shown[0];
}

// A disk that is full already when the program starts: the journal's first
// line cannot be written, and the warning says why, as the one during a
// session does. A restored session whose journal cannot be written anew
// says it too.
TEST(SessionKeeping, ADiskFullAtStartIsNamedInTheWarning) {
    const auto diskFull = [](std::FILE*, std::string_view) {
        errno = ENOSPC; // as the system says it when the write reaches the disk
        return false;
    };
    {
        SCOPED_TRACE("a new session");
        TempFolder folder;
        RecordingMessageBoxes messages;
        SessionKeeping keeping(folder.path(), messages, diskFull);
        EXPECT_TRUE(keeping.start(kStamp).empty());
        EXPECT_FALSE(keeping.journal());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].prompt,
                  "Das Sitzungsprotokoll kann im Ordner\n" + utf8TextOf(folder.path()) +
                      "\nnicht angelegt werden, denn der Datentr\u00E4ger ist voll.\nDas Programm arbeitet "
                      "ohne Sitzungsprotokoll weiter: nach einem Absturz kann diese Sitzung nicht "
                      "wiederhergestellt werden.");
    }
    {
        SCOPED_TRACE("a session restored");
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", kTwoSpins + "spin te"); // torn: written anew when restored
        RecordingMessageBoxes messages;
        messages.answers = {MessageAnswer::Yes};
        SessionKeeping keeping(folder.path(), messages, diskFull);
        EXPECT_EQ(keeping.start(kStamp).size(), 4u);
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_NE(
            messages.shown[1].prompt.find("nicht angelegt werden, denn der Datentr\u00E4ger ist voll.\n"),
            std::string::npos)
            << messages.shown[1];
        EXPECT_EQ(readBytes(folder / "sitzung.journal"), kTwoSpins + "spin te") << "kept as it was";
    }
}

// No exception leaves the start, whatever the journal or the system throws:
// the program starts without a journal, after the warning, and the last
// journal is as it was.
TEST(SessionKeeping, AnExceptionAtStartGivesTheWarningNotTheEndOfTheProgram) {
    const struct {
        const char* name;
        std::string lastJournal;
        bool throwOnQuestion;
    } cases[] = {
        {"no memory for the new journal's first line", "", false},
        {"no memory while asking", kTwoSpins, true},
        {"no memory for the restored journal's rewrite", kTwoSpins + "spin text=2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (!c.lastJournal.empty())
            writeBytes(folder / "sitzung.journal", c.lastJournal);
        RecordingMessageBoxes messages;
        messages.answerWhenNoneQueued = [&c](MessageButtons buttons) {
            if (c.throwOnQuestion && buttons == MessageButtons::YesNo)
                throw std::bad_alloc();
            return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
        };
        SessionKeeping keeping(folder.path(), messages,
                               [](std::FILE*, std::string_view) -> bool { throw std::bad_alloc(); });
        std::vector<analysis::JournalEvent> restored;
        EXPECT_NO_THROW(restored = keeping.start(kStamp));
        EXPECT_TRUE(restored.empty());
        EXPECT_FALSE(keeping.journal());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, " Fehler! ");
        EXPECT_NE(messages.shown.back().prompt.find("arbeitet ohne Sitzungsprotokoll weiter"),
                  std::string::npos);
        if (!c.lastJournal.empty()) {
            EXPECT_EQ(readBytes(folder / "sitzung.journal"), c.lastJournal);
        }
    }
}

// The rewrite of the journal uses a temporary name of its own: a file that
// happens to lie beside the journal under any name is not touched.
TEST(SessionKeeping, ReplaceJournalTouchesNoOtherFileBesideTheJournal) {
    TempFolder folder;
    writeBytes(folder / "sitzung.journal.neu", "the player's own file");
    RecordingMessageBoxes messages;
    SessionKeeping keeping(folder.path(), messages);
    keeping.start(kStamp);
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::AnalysisReset));
    ASSERT_TRUE(keeping.replaceJournal(std::vector<analysis::JournalEvent>{}));
    EXPECT_EQ(readBytes(folder / "sitzung.journal"), kVersion);
    EXPECT_EQ(readBytes(folder / "sitzung.journal.neu"), "the player's own file");
    EXPECT_EQ(journalsIn(folder), (std::set<std::string>{"sitzung.journal", "sitzung.journal.neu"}));
}

// The user reads that the journal is damaged from a line on, or cannot be
// written; the diagnostics note the path, the line and what was wrong.
TEST(SessionKeeping, TheDiagnosticsNoteTheDamageFoundAndTheWritesThatFailed) {
    const struct {
        const char* name;
        std::string lastJournal;
        const char* noted;
    } damaged[] = {
        {"damaged after two spins", kTwoSpins + "spin text=9 source=somewhere\nreset\n",
         "is damaged at line 6: line not understood; 4 events read before it"},
        {"no journal's first line", "Zintu-Journal 9\nreset\n",
         "is damaged at line 1: unknown version line; 0 events read before it"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeBytes(folder / "sitzung.journal", c.lastJournal);
        RecordingMessageBoxes messages;
        testing_support::RecordingDiagnostics diagnostics;
        SessionKeeping(folder.path(), messages, {}, diagnostics).start(kStamp);
        ASSERT_EQ(diagnostics.failures.size(), 1u);
        EXPECT_EQ(diagnostics.failures[0].topic, analysis::DiagnosticTopic::Journal);
        EXPECT_EQ(diagnostics.failures[0].message,
                  "the journal \"" + utf8TextOf(folder / "sitzung.journal") + "\" " + c.noted);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_NE(messages.shown[0].prompt.find("nicht lesbar"), std::string::npos)
            << "the user is told as before";
    }

    TempFolder folder;
    RecordingMessageBoxes messages;
    testing_support::RecordingDiagnostics diagnostics;
    int writes = 0;
    SessionKeeping keeping(
        folder.path(), messages,
        [&writes](std::FILE* file, std::string_view block) {
            return ++writes <= 2 && std::fwrite(block.data(), 1, block.size(), file) == block.size();
        },
        diagnostics);
    keeping.start(kStamp);
    EXPECT_TRUE(diagnostics.failures.empty()) << "a fresh start notes nothing";
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::ManualStart));
    keeping.warnIfWritingFailed(0);
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::AnalysisReset));
    keeping.warnIfWritingFailed(0);
    keeping.journal()->append(analysis::eventOf(analysis::EventKind::AnalysisReset));
    keeping.warnIfWritingFailed(0);
    ASSERT_EQ(diagnostics.failures.size(), 1u) << "once, as the warning";
    EXPECT_EQ(diagnostics.failures[0].message,
              "the journal is written no further after spin 0: writing to \"" +
                  utf8TextOf(folder / "sitzung.journal") + "\" failed");
}
