/*
 * Exercises the session journal from single lines up to whole files. The format tests turn events
 * into lines and back, then hand damaged or cut text to parseJournal and look at which events
 * survive. The writer tests append through JournalWriter and read the bytes back from a temporary
 * folder, covering reopening, nested batches, the end mark and a failing disk. The last test
 * compares a form rebuilt from the full event list with one rebuilt from the list that
 * readJournalFile returns. The helpers at the top supply the events and the expected journal text.
 */
#include "analysis/journal_rebuild.h"
#include "analysis/undo.h"
#include "file_test_doubles.h"
#include "files/journal_file.h"
#include "files/journal_format.h"
#include "form_comparison.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using analysis::EventKind;
using analysis::JournalEvent;
using analysis::OpenOutcome;
using analysis::SpinSource;
using files::JournalWriter;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Gives an entered spin with a background colour and one draw, so that the optional draws field is
// written unless a test passes an empty list. The colour 0x0080FF80 comes out in a line as
// entry=80ff80.
JournalEvent spin(const std::string& text, std::vector<double> draws = {0.5}) {
    JournalEvent event = analysis::eventOf(EventKind::SpinEntered, text);
    event.entryBackground = 0x0080FF80;
    event.draws = std::move(draws);
    return event;
}

// Every kind of event, with texts and numbers that a careless format would
// break: blanks, the escape and field characters, line feeds, umlauts,
// decimal commas, doubles that need all their digits.
std::vector<JournalEvent> everyKindOfEvent() {
    // An event kind or optional field added to the format needs an entry here, because the round
    // trip test sees nothing but this list.
    std::vector<JournalEvent> events;
    events.push_back(analysis::eventOf(EventKind::RotationApplied, "12,5"));
    events.push_back(analysis::eventOf(EventKind::RotationApplied, ""));
    // A double can need 17 significant digits to read back as the same value. 0.9999999999999999
    // written with fewer would come back as 1, and 1e-17 in a fixed notation as 0.
    events.push_back(spin("22", {0.1, 1.0 / 3, 0.9999999999999999, 1e-17}));
    // The text holds a blank, the percent sign and the equals sign that the format itself uses,
    // and both line end characters. Unescaped, it would split into several fields or several
    // lines.
    JournalEvent typed = spin("a b%c=d\ne\r\tf");
    typed.source = SpinSource::Tableau;
    typed.rotationText = "1 2=%";
    events.push_back(typed);
    // An entry that was not taken carries the same fields as a spin, so it is built from one and
    // its kind changed. Its text and its draws are both empty here.
    JournalEvent notTaken = spin("", {});
    notTaken.kind = EventKind::EntryNotTaken;
    notTaken.source = SpinSource::TableReader;
    notTaken.entryBackground = 0x00C0FFFF;
    events.push_back(notTaken);
    for (SpinSource source : {SpinSource::RandomNumber, SpinSource::File}) {
        JournalEvent fromSource = spin("7");
        fromSource.source = source;
        events.push_back(fromSource);
    }
    // push_back stores a copy, so the same variable can be changed and pushed again. The mark is
    // thus covered on a taken spin without draws and on a refused entry with one.
    JournalEvent replayed = spin("12", {});
    replayed.source = SpinSource::File;
    replayed.replayed = true;
    events.push_back(replayed);
    replayed.kind = EventKind::EntryNotTaken;
    replayed.draws = {0.5};
    events.push_back(replayed);
    JournalEvent read = spin("17");
    read.source = SpinSource::TableReader;
    read.picture = "2026-12-17-181203 17.png";
    events.push_back(read);
    for (EventKind kind : {EventKind::AnalysisReset, EventKind::TempCounterToggled,
                           EventKind::LoadingCancelled, EventKind::TableReaderStopped})
        events.push_back(analysis::eventOf(kind));
    // A single draw of 0.0 must not be confused with an empty list of draws, which would read back
    // as an unequal event.
    JournalEvent start = analysis::eventOf(EventKind::ManualStart);
    start.draws = {0.0};
    events.push_back(start);
    JournalEvent reader = analysis::eventOf(EventKind::TableReaderStarted);
    reader.draws = {0.75};
    events.push_back(reader);
    JournalEvent opened = analysis::eventOf(EventKind::PermanenceOpened, "Würfe vom März.txt");
    opened.outcome = OpenOutcome::Read;
    opened.headerAccepted = true;
    opened.path = std::filesystem::path(u8"/home/spieler/Würfe vom März.txt");
    // The items of a file are kept as numbers, not as wheel numbers: 12.5 and 37 are no pockets of
    // a wheel and must still survive the journal.
    opened.spins = {1, 0, 36, 12.5, 37, -0.0};
    events.push_back(opened);
    for (OpenOutcome outcome : {OpenOutcome::InvalidFormat, OpenOutcome::Unusable}) {
        JournalEvent refused = analysis::eventOf(EventKind::PermanenceOpened, "x.txt");
        refused.outcome = outcome;
        refused.path = "x.txt";
        events.push_back(refused);
    }
    // The second pass leaves the rotation box empty, which must read back as an empty text and not
    // as a missing field.
    for (bool allAtOnce : {true, false}) {
        JournalEvent replay = analysis::eventOf(EventKind::ReplayStarted);
        replay.allAtOnce = allAtOnce;
        replay.rotationText = allAtOnce ? "12" : "";
        replay.draws = {0.25};
        events.push_back(replay);
    }
    events.push_back(analysis::eventOf(EventKind::StepReplayed, "0,5"));
    JournalEvent saved = analysis::eventOf(EventKind::PermanenceSaved, "");
    events.push_back(saved);
    events.push_back(analysis::eventOf(EventKind::FileNameLeft));
    // The same kind as the event before it, but with a path. Both forms have to be readable, with
    // the path present and with it empty.
    JournalEvent failedSave = analysis::eventOf(EventKind::FileNameLeft);
    failedSave.path = std::filesystem::path(u8"/home/spieler/Würfe vom März.txt");
    events.push_back(failedSave);
    // Written only by a compaction: what a command taken back had read, back
    // in its box.
    events.push_back(analysis::eventOf(EventKind::EntryRestored, "17"));
    events.push_back(analysis::eventOf(EventKind::StepLengthRestored, "0,5"));
    JournalEvent choice = analysis::eventOf(EventKind::ReplayChoiceRestored);
    choice.allAtOnce = true;
    events.push_back(choice);
    return events;
}

// Builds the expected file from the version line and one line per event, each closed by a line
// feed. The last event has its line feed too; without it the parser would take that line as torn.
std::string journalText(const std::vector<JournalEvent>& events) {
    std::string text = std::string(files::kJournalVersionLine) + "\n";
    for (const JournalEvent& event : events)
        text += files::journalLine(event) + "\n";
    return text;
}

} // namespace

// Compares whole events, so a field that is written but not parsed, or the other way round, shows
// up as a difference.
TEST(JournalFormat, EveryEventReadsBackAsWritten) {
    for (const JournalEvent& event : everyKindOfEvent()) {
        const std::string line = files::journalLine(event);
        SCOPED_TRACE(line);
        // One event has to stay on one line, since the parser splits at line feeds. A bare
        // carriage return is just as harmful, because one before a line feed counts as part of the
        // line end.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        const auto read = files::parseJournalLine(line);
        // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, event);
    }
}

// Pins the exact text. The round trip alone would still pass if writer and parser changed
// together, while journals already on disk would no longer be readable.
TEST(JournalFormat, LinesAreTheDocumentedOnes) {
    JournalEvent tableau = spin("22", {0.5});
    tableau.source = SpinSource::Tableau;
    tableau.rotationText = "12";
    EXPECT_EQ(files::journalLine(tableau), "spin text=22 source=tableau entry=80ff80 rotation=12 draws=0.5");
    JournalEvent replay = analysis::eventOf(EventKind::ReplayStarted);
    replay.allAtOnce = true;
    // An empty rotation is still written as a field with nothing after the equals sign, while an
    // empty list of draws drops its field altogether.
    EXPECT_EQ(files::journalLine(replay), "replay all=1 rotation=");
    tableau.replayed = true;
    // The mark goes between rotation and draws. The place matters, because the parser accepts the
    // fields in this order only.
    EXPECT_EQ(files::journalLine(tableau),
              "spin text=22 source=tableau entry=80ff80 rotation=12 replayed=1 draws=0.5");
    EXPECT_EQ(files::journalLine(analysis::eventOf(EventKind::RotationApplied, "12,5")),
              "rotation text=12,5");
    JournalEvent opened = analysis::eventOf(EventKind::PermanenceOpened, "a b.txt");
    opened.path = "/tmp/a b.txt";
    opened.spins = {4, 12.5};
    // A blank becomes %20, while the slash and the comma stay as they are. The false header flag
    // is written as 0, unlike the replay mark, which is left out when false. The outcome was not
    // set here, so read is what eventOf starts with.
    EXPECT_EQ(files::journalLine(opened),
              "file-opened text=a%20b.txt outcome=read header=0 path=/tmp/a%20b.txt spins=4,12.5");
}

// The mark of a replay's or step's spins is left out when not set: a line
// without it (as every journal written before it has) reads unmarked, and
// the mark takes only the value 1.
TEST(JournalFormat, TheMarkOfReplayedSpinsIsOptional) {
    const auto old = files::parseJournalLine("spin text=4 source=file entry=80ff80 rotation=5 draws=0.25");
    ASSERT_TRUE(old.has_value());
    EXPECT_FALSE(old->replayed);
    const auto marked = files::parseJournalLine("entry text= source=file entry=80ff80 rotation=5 replayed=1");
    ASSERT_TRUE(marked.has_value());
    EXPECT_TRUE(marked->replayed);
    // Refused in turn: the value 0, no value, the mark ahead of the rotation, and the mark on a
    // step and on a replay, two kinds that do not carry it.
    for (const char* line : {"spin text=4 source=file entry=80ff80 rotation=5 replayed=0",
                             "spin text=4 source=file entry=80ff80 rotation=5 replayed=",
                             "spin text=4 source=file entry=80ff80 replayed=1 rotation=5",
                             "step text=3 replayed=1", "replay all=1 rotation=5 replayed=1"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(files::parseJournalLine(line).has_value());
    }
}

// The picture a read number was kept under is named only for such a spin,
// after the rotation box; a name that is not escaped right is damage.
TEST(JournalFormat, TheReadPictureIsOptional) {
    const auto read =
        files::parseJournalLine("spin text=17 source=reader entry=80ff80 rotation=5 picture=a%20b.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->picture, "a b.png");
    const auto typed = files::parseJournalLine("spin text=17 source=typed entry=80ff80 rotation=5");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->picture, "");
    // Refused in turn: an escape cut off after one digit, the picture ahead of the rotation, and
    // the picture after the replay mark. The last shows that replayed can not stand between
    // rotation and picture.
    for (const char* line : {"spin text=17 source=reader entry=80ff80 rotation=5 picture=a%2",
                             "spin text=17 source=reader entry=80ff80 picture=a.png rotation=5",
                             "spin text=17 source=reader entry=80ff80 rotation=5 replayed=1 picture=a.png"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(files::parseJournalLine(line).has_value());
    }
}

TEST(JournalFormat, TornLastLineIsDroppedAndEverythingBeforeKept) {
    const std::vector<JournalEvent> events{spin("5"), spin("6"), spin("7")};
    const std::string text = journalText(events);
    // Cut anywhere inside the last line, its line feed included.
    const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    // Starting one byte later leaves at least one byte of the last line; a cut at lastLine itself
    // would be a whole journal of two events. The last cut takes away the line feed alone, and the
    // event is dropped even so. The line feed has to decide, because a shortened number such as
    // draws=0 from draws=0.5 would still parse.
    for (std::size_t cut = lastLine + 1; cut < text.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const files::JournalContents contents = files::parseJournal(std::string_view(text).substr(0, cut));
        EXPECT_TRUE(contents.tornLastLine);
        EXPECT_FALSE(contents.damage.has_value());
        EXPECT_EQ(contents.events, std::vector<JournalEvent>(events.begin(), events.end() - 1));
    }
    const files::JournalContents whole = files::parseJournal(text);
    EXPECT_FALSE(whole.tornLastLine);
    EXPECT_EQ(whole.events, events);
}

// Parsing stops at the first damaged line. The events before it are kept, and those after it are
// not, even when their lines are good.
TEST(JournalFormat, DamageIsReportedWithItsLineAndTheEventsBeforeIt) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        std::size_t eventsKept;
    };
    const std::string good = files::journalLine(spin("5")) + "\n";
    const std::string version = std::string(files::kJournalVersionLine) + "\n";
    const Case cases[] = {
        {"another version", "Zintu-Journal 2\n" + good, 1, 0},
        {"no version line", good, 1, 0},
        {"unknown event", version + good + "jump text=5\n" + good, 3, 1},
        {"number not a number",
         version + good + "spin text=5 source=typed entry=80ff80 rotation=5 draws=0.5x\n", 3, 1},
        {"missing field", version + "spin text=5 entry=80ff80 rotation=5\n", 2, 0},
        {"spin without the rotation box", version + "spin text=5 source=typed entry=80ff80\n", 2, 0},
        {"field too many", version + "reset text=5\n", 2, 0},
        {"fields out of order", version + "spin source=typed text=5 entry=80ff80 rotation=5\n", 2, 0},
        {"broken escape", version + "rotation text=5%2\n", 2, 0},
        {"unknown source", version + "spin text=5 source=dice entry=80ff80 rotation=5\n", 2, 0},
        {"empty line", version + good + "\n" + good, 3, 1},
        {"zero bytes", version + good + std::string(4, '\0') + "\n", 3, 1},
        {"junk without a line feed", "GIF89a", 1, 0},
        {"a version line grown too long", "Zintu-Journal 10", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const files::JournalContents contents = files::parseJournal(c.text);
        ASSERT_TRUE(contents.damage.has_value());
        EXPECT_EQ(contents.damage->line, c.line);
        EXPECT_EQ(contents.events.size(), c.eventsKept);
    }
}

// The inner blocks matter: each writer has to be destroyed, and its file closed, before the
// journal is opened again or read.
TEST(JournalWriter, WritesTheVersionLineOnceAndAppendsAfterReopening) {
    TempFolder folder;
    const auto path = folder / "journal.txt";
    {
        auto writer = JournalWriter::open(path);
        ASSERT_TRUE(writer);
        writer->append(spin("5"));
    }
    {
        // The second argument is the number of events the file already holds. size() goes on from
        // there, so 1 becomes 2 after the append.
        auto writer = JournalWriter::open(path, 1);
        ASSERT_TRUE(writer);
        EXPECT_EQ(writer->size(), 1u);
        writer->append(spin("6"));
        EXPECT_EQ(writer->size(), 2u);
    }
    EXPECT_EQ(readBytes(path), journalText({spin("5"), spin("6")}));
    const auto file = files::readJournalFile(path);
    ASSERT_TRUE(file);
    // Destroying the writer does not end the session. The file is marked as ended only by
    // markSessionEnded, so a journal left by a crash can be told apart.
    EXPECT_FALSE(file->ended);
    EXPECT_EQ(file->contents.events, (std::vector<JournalEvent>{spin("5"), spin("6")}));
}

TEST(JournalWriter, EachEventIsOnDiskAtOnceAndABatchAtItsEnd) {
    TempFolder folder;
    const auto path = folder / "journal.txt";
    auto writer = JournalWriter::open(path);
    ASSERT_TRUE(writer);
    writer->append(spin("5"));
    EXPECT_EQ(readBytes(path), journalText({spin("5")})) << "a typed spin is written at once";

    // Batches nest: the inner endBatch writes nothing, and only the one that closes the outermost
    // batch puts both spins on disk. The file is read while the writer is still open, so a block
    // left in a buffer would be noticed.
    writer->beginBatch();
    writer->append(spin("6"));
    writer->beginBatch();
    writer->append(spin("7"));
    writer->endBatch();
    EXPECT_EQ(readBytes(path), journalText({spin("5")})) << "nothing of a batch before its end";
    writer->endBatch();
    EXPECT_EQ(readBytes(path), journalText({spin("5"), spin("6"), spin("7")}));
}

TEST(JournalWriter, SessionEndedWithBeendenIsRecognised) {
    TempFolder folder;
    const auto path = folder / "journal.txt";
    {
        auto writer = JournalWriter::open(path);
        ASSERT_TRUE(writer);
        writer->append(spin("5"));
        writer->markSessionEnded();
    }
    const auto file = files::readJournalFile(path);
    ASSERT_TRUE(file);
    // The end mark is reported through ended and is neither damage nor an event, so the list still
    // holds the one spin.
    EXPECT_TRUE(file->ended);
    EXPECT_FALSE(file->contents.damage.has_value());
    EXPECT_EQ(file->contents.events, std::vector<JournalEvent>{spin("5")});
    EXPECT_FALSE(files::readJournalFile(folder / "missing.txt").has_value());
    EXPECT_FALSE(files::readJournalFile(folder.path()).has_value()) << "a folder is not read";

    // Carriage returns before the line feeds, the end line's included.
    writeBytes(path, "Zintu-Journal 1\r\nreset\r\nend\r\n");
    const auto crlf = files::readJournalFile(path);
    ASSERT_TRUE(crlf);
    EXPECT_TRUE(crlf->ended);
    EXPECT_FALSE(crlf->contents.damage.has_value());
    EXPECT_EQ(crlf->contents.events, std::vector<JournalEvent>{analysis::eventOf(EventKind::AnalysisReset)});
}

TEST(JournalWriter, AFailedWriteStopsAllFurtherWriting) {
    TempFolder folder;
    const auto path = folder / "journal.txt";
    // The count is shared between the test and the function given to the writer, so it stays the
    // same one even if the writer keeps a copy of that function.
    auto writes = std::make_shared<int>(0);
    auto writer = JournalWriter::open(path, 0, [writes](std::FILE* file, std::string_view block) {
        // The version line goes through; the disk is full after it.
        if (++*writes > 1)
            return false;
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
    ASSERT_TRUE(writer);
    EXPECT_FALSE(writer->failed());
    writer->append(spin("5"));
    EXPECT_TRUE(writer->failed());
    writer->append(spin("6"));
    writer->append(spin("7"));
    // The first write is the version line, made by open; the second is spin 5, which fails. Spins
    // 6 and 7 must not reach the disk, since a later success would leave a gap in the journal that
    // nobody could see.
    EXPECT_EQ(*writes, 2) << "no write is tried after the first failure";
    EXPECT_EQ(writer->size(), 3u) << "the events are still counted";
}

TEST(JournalWriter, AFolderThatTakesNoFileGivesNoWriter) {
    TempFolder folder;
    // The parent folder does not exist and open does not create it. The caller gets an empty
    // result, to be checked before use.
    EXPECT_FALSE(JournalWriter::open(folder / "missing folder" / "journal.txt"));
}

// A journal of tens of thousands of lines that change nothing any more (a
// file replayed into a full permanence, again and again, with undo and redo
// between) is compacted as it is read: what is read makes the same form as
// every line of it would.
TEST(JournalFile, ALongJournalIsReadCompactedAndMakesTheSameSession) {
    std::vector<JournalEvent> events;
    JournalEvent rotation = analysis::eventOf(EventKind::RotationApplied, "5");
    events.push_back(rotation);
    JournalEvent opened = analysis::eventOf(EventKind::PermanenceOpened, "a.txt");
    opened.headerAccepted = true;
    std::vector<double> items;
    // The items run from 1 to 36 and start over: i = 35 gives 36, i = 36 gives 1 and the last, i =
    // 998, gives 27. With 999 of them one slot stays free for the spin typed later.
    for (int i = 0; i < 999; ++i)
        items.push_back(i % 36 + 1);
    opened.spins = analysis::FileItems(items);
    JournalEvent replay = analysis::eventOf(EventKind::ReplayStarted);
    replay.allAtOnce = true;
    replay.rotationText = "5";
    auto fileSpin = [](EventKind kind, double number) {
        // The number goes through int because std::to_string of a double would give "7.000000" in
        // place of "7".
        JournalEvent spin = analysis::eventOf(kind, std::to_string(static_cast<int>(number)));
        spin.source = SpinSource::File;
        spin.entryBackground = 0x0080FF80;
        spin.rotationText = "5";
        spin.replayed = true;
        return spin;
    };
    // Each round adds 1002 events: the opening, the replay, 999 entries and an undo. With the redo
    // in the 30 even rounds, the typed spin and the first rotation this makes 60152.
    for (int round = 0; round < 60; ++round) {
        events.push_back(opened);
        events.push_back(replay);
        for (double number : items)
            events.push_back(
                fileSpin(round == 0 ? EventKind::SpinEntered : EventKind::EntryNotTaken, number));
        // Odd rounds stay undone and even ones are redone, so the compaction meets both. Round 0
        // is even, which brings its spins back before the 17 is typed.
        events.push_back(analysis::eventOf(EventKind::Undone));
        if (round % 2 == 0)
            events.push_back(analysis::eventOf(EventKind::Redone));
        if (round == 0) {
            // The permanence's last slot filled by hand: from now on every
            // spin is refused.
            JournalEvent typed = analysis::eventOf(EventKind::SpinEntered, "17");
            typed.rotationText = "5";
            events.push_back(typed);
        }
    }
    TempFolder folder;
    writeBytes(folder / "sitzung.journal", files::journalText(events));

    const auto read = files::readJournalFile(folder / "sitzung.journal");
    ASSERT_TRUE(read);
    // eventLines counts the lines as they were read, before the compaction, while events holds
    // what was left. Of 60152 lines fewer than 6015 events may remain.
    EXPECT_EQ(read->contents.eventLines, events.size());
    EXPECT_LT(read->contents.events.size(), events.size() / 10);
    // Both lists go through effectiveEvents before they are applied, so the only difference
    // between the two forms is the compaction.
    analysis::RebuiltForm whole, compacted;
    whole.apply(analysis::effectiveEvents(events).events);
    compacted.apply(analysis::effectiveEvents(read->contents.events).events);
    EXPECT_EQ(testing_support::formDifference(whole.form(), compacted.form()), "");
    // Shows that the permanence really was full. Otherwise the refused entries of the later rounds
    // would not have been the case under test.
    EXPECT_EQ(compacted.form().state.runNumber, analysis::kMaxRunNumber);
}
