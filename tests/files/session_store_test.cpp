/*
 * Exercises the session journal through real files in a temporary folder. Sessions are written
 * through the writer that `openJournal` hands out, and the store is then asked what a next start
 * would find. An unfinished journal blocks a fresh one until `keepAside` has moved it out of the
 * way, while an ended one simply gives way. The order of these calls is therefore part of each
 * test.
 */
#include "file_test_doubles.h"
#include "files/session_store.h"

#include <gtest/gtest.h>
#include <string>

using analysis::EventKind;
using analysis::JournalEvent;
using files::SessionStore;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// The draw is fixed, so two calls with the same text give equal events and the tests can compare
// whole lists.
JournalEvent spin(const std::string& text) {
    JournalEvent event = analysis::eventOf(EventKind::SpinEntered, text);
    event.draws = {0.5};
    return event;
}

// A session of the spins given in the store's journal, ended with "Beenden"
// or not.
void playSession(const SessionStore& store, std::initializer_list<const char*> spins, bool ended) {
    // The writer is local and gone on return, before the caller looks at the journal. A failed
    // ASSERT leaves only this helper, not the test that called it.
    auto writer = store.openJournal(0);
    ASSERT_TRUE(writer);
    for (const char* text : spins)
        writer->append(spin(text));
    if (ended)
        writer->markSessionEnded();
}

} // namespace

TEST(SessionStore, ASessionNotEndedIsFoundAtTheNextStartAndAnEndedOneIsNot) {
    TempFolder folder;
    const SessionStore store(folder / "zintu"); // created when missing
    EXPECT_FALSE(store.unfinishedSession());
    playSession(store, {"5", "17"}, false);
    const auto unfinished = store.unfinishedSession();
    ASSERT_TRUE(unfinished);
    EXPECT_EQ(unfinished->contents.events, (std::vector<JournalEvent>{spin("5"), spin("17")}));

    // Without this step the next `openJournal(0)` would be refused, because the journal of "5" and
    // "17" is still unfinished.
    ASSERT_TRUE(store.keepAside("20261217-0930"));
    playSession(store, {"3"}, true);
    EXPECT_FALSE(store.unfinishedSession());
    playSession(store, {"8"}, false);
    ASSERT_TRUE(store.unfinishedSession());
    EXPECT_EQ(store.unfinishedSession()->contents.events, std::vector<JournalEvent>{spin("8")})
        << "the ended journal gave way to the new one";
}

TEST(SessionStore, ARestoredJournalIsAppendedTo) {
    TempFolder folder;
    const SessionStore store(folder.path());
    playSession(store, {"5", "17"}, false);
    {
        // The argument is the number of events already in the journal: 2 are kept, and "22"
        // becomes the third. The inner block ends the writer before the journal is read back.
        auto writer = store.openJournal(2);
        ASSERT_TRUE(writer);
        EXPECT_EQ(writer->size(), 2u);
        writer->append(spin("22"));
    }
    EXPECT_EQ(store.unfinishedSession()->contents.events,
              (std::vector<JournalEvent>{spin("5"), spin("17"), spin("22")}));
}

TEST(SessionStore, NothingOfAnUnfinishedJournalIsEverLost) {
    TempFolder folder;
    const SessionStore store(folder.path());
    playSession(store, {"5"}, false);
    const std::string first = readBytes(store.journalPath());
    EXPECT_FALSE(store.openJournal(0)) << "an unfinished journal is not written over";
    EXPECT_EQ(readBytes(store.journalPath()), first);

    const auto aside = store.keepAside("20261217-0930");
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), "sitzung-20261217-0930.journal");
    EXPECT_EQ(readBytes(*aside), first);

    playSession(store, {"6"}, false);
    // The same stamp a second time gets the suffix "-2" instead of replacing the first file.
    const auto second = store.keepAside("20261217-0930");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "sitzung-20261217-0930-2.journal");
    EXPECT_EQ(readBytes(*aside), first) << "the first one kept aside stays";

    writeBytes(store.journalPath(), "Zintu-Journal 7\nspin\n");
    const auto damaged = store.unfinishedSession();
    ASSERT_TRUE(damaged) << "a damaged journal is reported, not taken for ended";
    ASSERT_TRUE(damaged->contents.damage);
    EXPECT_EQ(damaged->contents.damage->line, 1u);
}

TEST(SessionStore, AFolderThatCannotBeMadeGivesNoJournal) {
    TempFolder folder;
    // A plain file occupies the path, so no folder can be created there. Both calls must answer
    // with nothing.
    writeBytes(folder / "zintu", "a file where the folder should be");
    const SessionStore store(folder / "zintu");
    EXPECT_FALSE(store.unfinishedSession());
    EXPECT_FALSE(store.openJournal(0));
}
