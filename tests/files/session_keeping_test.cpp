#include "file_test_doubles.h"
#include "files/journal_file.h"
#include "files/session_keeping.h"
#include "test_doubles.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using analysis::MessageAnswer;
using analysis::MessageButtons;
using files::SessionKeeping;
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
         "ab Zeile 6 nicht lesbar",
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
        EXPECT_EQ(folder.names(), c.folder);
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
         "Soll ihr 1 Wurf wiederhergestellt werden ?"},
        {kTwoSpins + "undo\n", "Soll ihr 1 Wurf wiederhergestellt werden ?"},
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
        EXPECT_EQ(messages.shown[0].title, " Wiederherstellen");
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
    EXPECT_EQ(folder.names(), std::set<std::string>{"sitzung.journal"});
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
        keeping.warnIfWritingFailed();
        keeping.markSessionEnded();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, " Fehler! ");
        EXPECT_NE(messages.shown[0].prompt.find("arbeitet ohne Protokoll weiter"), std::string::npos);
    }
}

TEST(SessionKeeping, AFullDiskGivesOneWarningNotOnePerSpin) {
    TempFolder folder;
    RecordingMessageBoxes messages;
    int writes = 0;
    SessionKeeping keeping(folder.path(), messages, [&writes](std::FILE* file, std::string_view block) {
        return ++writes <= 3 && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
    keeping.start(kStamp);
    for (int spin = 1; spin <= 10; ++spin) {
        keeping.journal()->append(analysis::eventOf(analysis::EventKind::SpinEntered, std::to_string(spin)));
        keeping.warnIfWritingFailed();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].prompt.find("Datenträger voll"), std::string::npos);
    EXPECT_EQ(eventsIn(folder / "sitzung.journal"), 2u) << "the version line and two spins were written";
}
