// The library of permanences: what is added is listed and loaded again, also
// by another library object on the same folder; filters; a damaged index is
// refused with its reason and left alone; files no entry uses are removed.
#include "files/library/library_index.h"
#include "files/path_text.h"
#include "library_fixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using files::LibraryEntry;
using files::LibraryFilter;
using files::Permanence;
using files::PermanenceLibrary;
using files::Wheel;
using testing_support::libraryContents;
using testing_support::readBytes;
using testing_support::somePermanence;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Exercises the library of permanences on real folders: an index file lists the entries, and pack
// files under "daten" hold the spins, one pack for each successful add. Tests change the library
// through one object and look at the result through a fresh one or through the files, so that what
// counts is the state on the disk. Others damage the index, a pack or the lock file first and
// expect a German sentence in error(), a refused change and an untouched folder. Ids and pack
// numbers run upwards and are not given again, which several expected numbers rely on.
std::vector<std::uint64_t> idsOf(const std::vector<LibraryEntry>& entries) {
    std::vector<std::uint64_t> ids;
    for (const LibraryEntry& entry : entries)
        ids.push_back(entry.id);
    return ids;
}

// Texts that the index has to escape: blanks, "=", "%", line ends, tabs, an
// umlaut, a semicolon, and empty fields.
std::vector<Permanence> awkwardPermanences() {
    // Holds the characters that have a meaning in the index itself (blank, "=", "%", line end), so
    // a missing escape would break the entry's line or shift its fields.
    Permanence first =
        somePermanence("Spielbank Bad Homburg = 100%", "Tisch\t3\r\nlinks; \"neu\"", "2024-01-05", 300);
    first.info.sourceFile = "Perm \u00E4\u00F6\u00FC\u00DF.txt";
    Permanence second = somePermanence("Casino M\u00FCnchen", "", "", 1, Wheel::SingleZero);
    second.info.importDate = "";
    // One known zero in place of the helper's spin, so that the zero count of this entry must be
    // 1.
    second.spins = {0};
    // A table of one blank must stay different from the empty table of the second permanence, and
    // a permanence without spins must still be listed and loaded.
    Permanence third = somePermanence("", " ", "2025-12-31", 0, Wheel::WithoutZero);
    third.info.sourceFile = "";
    return {first, second, third};
}

} // namespace

TEST(PermanenceLibrary, KeepsWhatIsAddedAcrossOpeningsAndRemovesWhatIsRemoved) {
    TempFolder folder;
    const std::vector<Permanence> added = awkwardPermanences();
    std::vector<std::uint64_t> ids;
    {
        // The braces end this object before the next one opens the folder, so what is compared
        // below can come from the disk alone. The folder "bib" is not there yet; that counts as an
        // empty library, not as an error.
        PermanenceLibrary library(folder / "bib");
        EXPECT_EQ(library.error(), "");
        EXPECT_TRUE(library.entries().empty());
        const auto got = library.add(added);
        ASSERT_TRUE(got) << library.error();
        ids = *got;
        // Ids start at 1 and follow the order of the list given to add.
        EXPECT_EQ(ids, (std::vector<std::uint64_t>{1, 2, 3}));
    }
    PermanenceLibrary library(folder / "bib");
    ASSERT_EQ(library.error(), "");
    ASSERT_EQ(library.entries().size(), 3u);
    for (std::size_t i = 0; i < added.size(); ++i) {
        const LibraryEntry& entry = library.entries()[i];
        EXPECT_EQ(entry.id, ids[i]);
        EXPECT_EQ(entry.info, added[i].info);
        EXPECT_EQ(entry.spinCount, added[i].spins.size());
        const std::optional<Permanence> loaded = library.load(ids[i]);
        ASSERT_TRUE(loaded) << library.error();
        EXPECT_EQ(*loaded, added[i]);
    }
    // Both kinds of zero count, 0 and 37.
    EXPECT_EQ(library.entries()[0].zeroCount,
              std::count(added[0].spins.begin(), added[0].spins.end(), 0) +
                  std::count(added[0].spins.begin(), added[0].spins.end(), 37));
    // Makes sure that the comparison above did not just find 0 equal to 0.
    EXPECT_GT(library.entries()[0].zeroCount, 0u);
    EXPECT_EQ(library.entries()[1].zeroCount, 1u);

    ASSERT_TRUE(library.remove({1, 3})) << library.error();
    EXPECT_EQ(idsOf(library.entries()), (std::vector<std::uint64_t>{2}));
    // The id is gone from the index, so the error names the missing entry and not an unreadable
    // file.
    EXPECT_FALSE(library.load(1));
    EXPECT_EQ(library.error(), "Die Permanenz Nr. 1 gibt es in der Bibliothek nicht.");
    // A removal is done whole or not at all: 7 does not exist, so 2 stays too, and the removal of
    // 2 further down can succeed.
    EXPECT_FALSE(library.remove({2, 7}));
    EXPECT_EQ(library.error(),
              "Die Permanenz Nr. 7 gibt es in der Bibliothek nicht. Es wurde nichts entfernt.");
    // The last id removed is not given again.
    ASSERT_TRUE(library.remove({2}));
    // The library is empty again, yet the next id is 4: it is kept in the index and not worked out
    // from the entries left.
    EXPECT_EQ(library.add({added[0]}), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(idsOf(PermanenceLibrary(folder / "bib").entries()), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(PermanenceLibrary(folder / "bib").load(4), added[0]);
}

// Two programs on one library: each change starts from the index as it is
// on the disk, so that neither loses the other's permanences.
TEST(PermanenceLibrary, AChangeStartsFromWhatAnotherProgramChanged) {
    TempFolder folder;
    // Both objects open the folder while it is empty, so from the first add on the memory of the
    // other one is out of date.
    PermanenceLibrary first(folder.path());
    PermanenceLibrary second(folder.path());
    ASSERT_TRUE(first.add({somePermanence("A", "1", "2024-01-01", 10)}));
    // Working from its own memory, the second object would give the id 1 again and write an index
    // without A.
    ASSERT_TRUE(second.add({somePermanence("B", "2", "2024-01-02", 20)}));
    EXPECT_EQ(idsOf(second.entries()), (std::vector<std::uint64_t>{1, 2}));
    // The first object has never listed id 2; the removal succeeds because the index is read again
    // before the change.
    ASSERT_TRUE(first.remove({2}));
    EXPECT_EQ(idsOf(first.entries()), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(idsOf(PermanenceLibrary(folder.path()).entries()), (std::vector<std::uint64_t>{1}));
    // A permanence removed elsewhere cannot be loaded any more.
    EXPECT_FALSE(second.load(2));
    // The second object still lists 2, as load does not read the index again. It therefore fails
    // at the missing pack file, with another sentence than for an id it does not know. The rest of
    // the sentence holds a path and is not compared here.
    EXPECT_NE(second.error().find("Die W\u00FCrfe der Permanenz Nr. 2 sind nicht lesbar"), std::string::npos)
        << second.error();
}

TEST(PermanenceLibrary, RefusesPermanencesItCannotKeepAndStaysAsItWas) {
    TempFolder folder;
    PermanenceLibrary library(folder.path());
    ASSERT_TRUE(library.add({somePermanence("A", "1", "2024-01-01", 10)}));
    // Taken after the one good add; each refused add below must leave exactly this.
    const auto before = libraryContents(folder.path());
    struct Case {
        Permanence permanence;
        std::string error;
    };
    Permanence notASpin = somePermanence("B", "2", "2024-01-02", 5);
    // The first value above 37, which stands for the double zero, and so the smallest that is no
    // spin.
    notASpin.spins[3] = 38;
    Permanence badDay = somePermanence("B", "2", "2.1.2024", 5);
    Permanence badImportDay = somePermanence("B", "2", "2024-01-02", 5);
    badImportDay.info.importDate = "heute";
    for (
        const Case& refused : {
            Case{
                notASpin,
                "Die 2. Permanenz enth\u00E4lt den Wert 38, der kein Wurf ist. Es wurde nichts aufgenommen."},
            Case{
                badDay,
                "Die 2. Permanenz hat kein Datum der Form JJJJ-MM-TT (\u201E2.1.2024\u201C). Es wurde nichts "
                "aufgenommen."},
            Case{badImportDay,
                 "Die 2. Permanenz hat kein Einlesedatum der Form JJJJ-MM-TT (\u201Eheute\u201C). Es "
                 "wurde nichts aufgenommen."},
        }) {
        // The good permanence comes first on purpose: the error must count to the second, and the
        // first must not be kept on its own. The place named is that in the list given to add, not
        // an id.
        EXPECT_FALSE(library.add({somePermanence("C", "3", "2024-01-03", 5), refused.permanence}));
        EXPECT_EQ(library.error(), refused.error);
        EXPECT_EQ(libraryContents(folder.path()), before);
        EXPECT_EQ(library.entries().size(), 1u);
    }
}

TEST(PermanenceLibrary, ListsWhatTheFilterMatches) {
    TempFolder folder;
    PermanenceLibrary library(folder.path());
    // The entries get the ids 1 to 4 in this order, and the expected lists below use them. The
    // fourth has no day, which matters for the filters by date.
    ASSERT_TRUE(library.add({
        somePermanence("Spielbank Hamburg", "Tisch 1", "2024-01-05", 3),              // 1
        somePermanence("Casino \u00D6STERREICH Wien", "T\u00DCR 2", "2024-02-29", 3), // 2
        somePermanence("Spielbank Bad D\u00FCrkheim", "American 5", "2024-12-31", 3), // 3
        somePermanence("Online", "", "", 3),                                          // 4
    }));
    struct Case {
        LibraryFilter filter;
        std::vector<std::uint64_t> listed;
    };
    // The filter's texts are casino, table, first day and last day; an empty one does not
    // restrict. A text matches anywhere in its field whatever the case, umlauts included, and all
    // conditions must hold. In the last case "o" is found in "Casino" and in "Online", but the
    // entry without a day fails the date, which leaves 2.
    for (const Case& c : {
             Case{{"", "", "", ""}, {1, 2, 3, 4}},
             Case{{"spielbank", "", "", ""}, {1, 3}},
             Case{{"HAMBURG", "", "", ""}, {1}},
             Case{{"\u00F6sterreich", "", "", ""}, {2}}, // ö finds Ö
             Case{{"D\u00DCRKHEIM", "", "", ""}, {3}},   // Ü finds ü
             Case{{"bank bad", "", "", ""}, {3}},
             Case{{"Casino", "t\u00FCr", "", ""}, {2}},
             Case{{"", "tisch 1", "", ""}, {1}},
             Case{{"", "tisch 12", "", ""}, {}},
             Case{{"", "", "2024-02-29", ""}, {2, 3}}, // both days included, the unknown day not
             Case{{"", "", "", "2024-02-29"}, {1, 2}},
             Case{{"", "", "2024-01-05", "2024-01-05"}, {1}},
             Case{{"", "", "2024-03-01", "2024-12-30"}, {}},
             Case{{"o", "", "2024-02-01", ""}, {2}},
         }) {
        SCOPED_TRACE("casino \"" + c.filter.casino + "\" table \"" + c.filter.table + "\" from " +
                     c.filter.fromDate + " to " + c.filter.toDate);
        EXPECT_EQ(idsOf(library.list(c.filter)), c.listed);
        // Asks the free function entry by entry as well, so that it and list() cannot drift apart.
        std::vector<std::uint64_t> matching;
        for (const LibraryEntry& entry : library.entries()) {
            if (files::matches(entry, c.filter))
                matching.push_back(entry.id);
        }
        EXPECT_EQ(matching, c.listed);
    }
}

// An index damaged by hand or by the disk is neither read in part nor
// replaced: the library shows nothing, says why and takes no change.
TEST(PermanenceLibrary, RefusesADamagedIndexWithItsReason) {
    // A sound library made once; each case works on its own copy of it.
    TempFolder model;
    {
        PermanenceLibrary library(model.path());
        ASSERT_TRUE(library.add({somePermanence("Hamburg", "1", "2024-01-05", 30),
                                 somePermanence("Wien", "2", "2024-01-06", 40)}));
    }
    const std::string index = readBytes(model / "permanenzen.index");
    const std::size_t secondEntry = index.find("permanence id=2");
    const std::size_t endLine = index.find("end count=2");
    ASSERT_NE(secondEntry, std::string::npos);
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = index;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The frame around nearly every reason; just the case of a newer version has a sentence of its
    // own, since that index is not damaged.
    const std::string damaged = "Das Verzeichnis der Bibliothek (permanenzen.index) ist besch\u00E4digt: ";
    const std::string unchanged =
        ". Es bleibt, wie es ist, und die Bibliothek nimmt keine \u00C4nderungen an.";
    struct Case {
        std::string name;
        std::string text;
        std::string error;
    };
    for (const Case& c : {
             Case{"empty", "", damaged + "es ist leer" + unchanged},
             Case{"another file", "Hallo\n",
                  damaged + "die erste Zeile nennt kein Verzeichnis von Zintu" + unchanged},
             Case{"a newer version", replaced("Zintu-Permanenzen 1", "Zintu-Permanenzen 2"),
                  "Die Bibliothek stammt von einer neueren Version von Zintu (ihr Verzeichnis hat die "
                  "Fassung 2) und "
                  "kann hier nur gelesen werden, wenn Zintu erneuert wird."},
             Case{"only the first line", "Zintu-Permanenzen 1\n",
                  damaged + "die Zeile mit den n\u00E4chsten Nummern fehlt" + unchanged},
             Case{"cut in a line", index.substr(0, secondEntry + 20),
                  damaged + "die letzte Zeile ist abgeschnitten" + unchanged},
             Case{"cut after a line", index.substr(0, endLine),
                  damaged + "sein Ende fehlt, es ist abgeschnitten" + unchanged},
             Case{"a line lost", index.substr(0, secondEntry) + index.substr(endLine),
                  damaged + "es k\u00FCndigt 2 Permanenzen an, enth\u00E4lt aber 1" + unchanged},
             Case{"text after the end", index + "permanence\n",
                  damaged + "nach seinem Ende folgt noch Text (Zeile 6)" + unchanged},
             Case{"line ends of Windows", replaced("next id=3 pack=2\n", "next id=3 pack=2\r\n"),
                  damaged + "Zeile 2 ist unlesbar" + unchanged},
             Case{"a broken escape", replaced("casino=Wien", "casino=Wien%G1"),
                  damaged + "Zeile 4 ist unlesbar" + unchanged},
             Case{"a field missing", replaced(" wheel=double", ""),
                  damaged + "Zeile 3 ist unlesbar" + unchanged},
             Case{"a field too many", replaced(" offset=15", " offset=15 x=1"),
                  damaged + "Zeile 3 ist unlesbar" + unchanged},
             Case{"not a number", replaced("spins=40", "spins=4O"),
                  damaged + "Zeile 4 ist unlesbar" + unchanged},
             Case{"an unknown wheel", replaced("wheel=double", "wheel=triple"),
                  damaged + "Zeile 3 nennt kein bekanntes Rad" + unchanged},
             Case{"a day of another form", replaced("date=2024-01-06", "date=06.01.2024"),
                  damaged + "Zeile 4 hat kein Datum der Form JJJJ-MM-TT" + unchanged},
             Case{"an id twice", replaced("permanence id=2", "permanence id=1"),
                  damaged + "Zeile 4 hat eine Nummer au\u00DFerhalb der Reihe (1)" + unchanged},
             Case{"an id not yet given", replaced("next id=3", "next id=2"),
                  damaged + "Zeile 4 hat eine Nummer au\u00DFerhalb der Reihe (2)" + unchanged},
             Case{"more zeros than spins", replaced("spins=40 zeros=2", "spins=40 zeros=41"),
                  damaged + "Zeile 4 z\u00E4hlt mehr Nullen als W\u00FCrfe" + unchanged},
             Case{"a pack not yet made", replaced("next id=3 pack=2", "next id=3 pack=1"),
                  damaged + "Zeile 3 nennt keinen g\u00FCltigen Ort der W\u00FCrfe" + unchanged},
             Case{"an offset in the header", replaced("offset=15", "offset=3"),
                  damaged + "Zeile 3 nennt keinen g\u00FCltigen Ort der W\u00FCrfe" + unchanged},
         }) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Into a folder not yet there: MinGW's library copies a folder only so.
        const std::filesystem::path copy = folder / "kopie";
        std::filesystem::copy(model.path(), copy, std::filesystem::copy_options::recursive);
        writeBytes(copy / "permanenzen.index", c.text);
        // Taken after the damage is written, since the damaged state is what must be preserved.
        const auto before = libraryContents(copy);
        PermanenceLibrary library(copy);
        EXPECT_EQ(library.error(), c.error);
        EXPECT_TRUE(library.entries().empty());
        // The permanence itself is fine; the add is refused because of the index alone.
        EXPECT_FALSE(library.add({somePermanence("Neu", "1", "2024-01-07", 5)}));
        EXPECT_FALSE(library.remove({1}));
        // The refused changes must not replace the reason found on opening with one of their own.
        EXPECT_EQ(library.error(), c.error);
        EXPECT_EQ(libraryContents(copy), before);
    }
}

// A change removes packs that no entry uses. Taken for an empty library, this folder would lose
// its spins with the next add, so spins without an index must block every change.
TEST(PermanenceLibrary, AMissingIndexBesideSpinsIsRefusedNotTakenForAnEmptyLibrary) {
    TempFolder folder;
    ASSERT_TRUE(PermanenceLibrary(folder.path()).add({somePermanence("A", "1", "2024-01-01", 10)}));
    std::filesystem::remove(folder / "permanenzen.index");
    // Opened anew, as the missing index is noticed on opening.
    PermanenceLibrary library(folder.path());
    EXPECT_EQ(library.error(),
              "Das Verzeichnis der Bibliothek (permanenzen.index) fehlt im Ordner \u201E" +
                  files::utf8TextOf(folder.path()) +
                  "\u201C. Der Ordner enth\u00E4lt aber W\u00FCrfe; damit nichts verloren geht, nimmt "
                  "die Bibliothek keine \u00C4nderungen an.");
    EXPECT_FALSE(library.add({somePermanence("B", "1", "2024-01-01", 10)}));
    // The refused add must not have cleaned up the pack either.
    EXPECT_TRUE(std::filesystem::exists(folder / "daten" / "1.spins"));
}

TEST(PermanenceLibrary, AChangeRemovesPackFilesNoEntryUses) {
    TempFolder folder;
    PermanenceLibrary library(folder.path());
    // One add makes one pack: A and B share 1.spins, and C goes into 2.spins by the next call.
    ASSERT_TRUE(library.add(
        {somePermanence("A", "1", "2024-01-01", 10), somePermanence("B", "1", "2024-01-01", 10)}));
    ASSERT_TRUE(library.add({somePermanence("C", "1", "2024-01-01", 10)}));
    // What a change killed halfway leaves, and a file of the user's own.
    writeBytes(folder / "daten" / "3.spins", "Zintu-Wuerfe 1\n\x01\x02");
    // Files ending in ".neu" stand for writes that did not get as far as their final name; 3.spins
    // above has its final name, but no entry in the index refers to it.
    writeBytes(folder / "daten" / "4.spins.neu", "Zintu-Wuerfe 1\n");
    writeBytes(folder / "permanenzen.index.neu", "Zintu-Permanenzen 1\n");
    writeBytes(folder / "daten" / "notiz.txt", "meins");

    // A permanence of the first pack removed: the pack stays for the other.
    ASSERT_TRUE(library.remove({1}));
    // The half-written index is gone. The lock file stays after a change and is no leftover.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"daten", "permanenzen.index", "permanenzen.lock"}));
    // These are 1.spins, 2.spins and the user's note; the library removes just files named like
    // its own.
    EXPECT_EQ(testing_support::folderContents(folder / "daten").size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(folder / "daten" / "1.spins"));
    EXPECT_TRUE(std::filesystem::exists(folder / "daten" / "2.spins"));
    EXPECT_TRUE(std::filesystem::exists(folder / "daten" / "notiz.txt"));
    // B was the last entry in the first pack, so now the file goes as well.
    ASSERT_TRUE(library.remove({2}));
    EXPECT_FALSE(std::filesystem::exists(folder / "daten" / "1.spins"));
    // Gets pack 3, the number the leftover file had. Three files again: 2.spins, 3.spins and the
    // note, while 1.spins does not come back.
    ASSERT_TRUE(library.add({somePermanence("D", "1", "2024-01-01", 10)}));
    // The number of a pack is not given twice.
    EXPECT_EQ(testing_support::folderContents(folder / "daten").size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(folder / "daten" / "3.spins"));
    // Shows that 3.spins now holds the spins of D and not the leftover bytes, and that C in its
    // own pack was not touched.
    EXPECT_EQ(library.load(4), somePermanence("D", "1", "2024-01-01", 10));
    EXPECT_EQ(library.load(3), somePermanence("C", "1", "2024-01-01", 10));
}

TEST(PermanenceLibrary, SaysWhenThePackOfAPermanenceIsDamaged) {
    TempFolder folder;
    PermanenceLibrary library(folder.path());
    // Both in one add, so that they share the pack 1.spins and B lies behind A.
    ASSERT_TRUE(library.add(
        {somePermanence("A", "1", "2024-01-01", 10), somePermanence("B", "1", "2024-01-01", 10)}));
    const std::string pack = readBytes(folder / "daten" / "1.spins");
    // The spins end where the pack's list of its permanences begins.
    const std::size_t spinsEnd = pack.find("Zintu-Wuerfe-Liste 1\n");
    // 15 bytes for the first line, then one byte per spin: 10 of A and 10 of B. The cases below
    // cut and change the pack by these numbers.
    ASSERT_EQ(spinsEnd, 15u + 20u);
    const std::string where = "Die W\u00FCrfe der Permanenz Nr. 2 sind nicht lesbar: die Datei \u201E" +
                              files::utf8TextOf(folder / "daten" / "1.spins") + "\u201C ";
    struct Case {
        std::string bytes;
        std::string error;
    };
    std::string otherSpins = pack;
    // Changes the last spin of B and leaves the length as it is, so the file is not too short and
    // the spins themselves must give the damage away.
    otherSpins[spinsEnd - 1] = 40;
    // The first case lacks one byte, the last spin of B. The second has another version in a first
    // line of the same length, so the spins are where they should be and the first line alone is
    // the reason.
    for (const Case& c : {
             Case{pack.substr(0, spinsEnd - 1), where + "ist besch\u00E4digt oder zu kurz."},
             Case{"Zintu-Wuerfe 2\n" + pack.substr(15), where + "ist besch\u00E4digt oder zu kurz."},
             Case{otherSpins, where + "enth\u00E4lt andere W\u00FCrfe als verzeichnet."},
         }) {
        // The library stays open: load reads the pack from the disk at each call, so it sees the
        // new bytes.
        writeBytes(folder / "daten" / "1.spins", c.bytes);
        EXPECT_FALSE(library.load(2));
        EXPECT_EQ(library.error(), c.error);
    }
    std::filesystem::remove(folder / "daten" / "1.spins");
    EXPECT_FALSE(library.load(2));
    EXPECT_EQ(library.error(), where + "fehlt oder l\u00E4sst sich nicht \u00F6ffnen.");
}

// Where a file of the library should be, a folder (or in "daten" a file):
// a sentence that says what lies there, never an exception or a crash, and
// what can still be read is read.
TEST(PermanenceLibrary, SaysWhatLiesWhereAFileOfTheLibraryShouldBe) {
    namespace fs = std::filesystem;
    // Different numbers of spins, so that "spins=20 " finds the second entry in the index.
    const std::vector<Permanence> kept = {somePermanence("A", "1", "2024-01-01", 10),
                                          somePermanence("B", "2", "2024-01-02", 20)};
    const auto quoted = [](const fs::path& path) { return "\u201E" + files::utf8TextOf(path) + "\u201C"; };
    struct Case {
        std::string name;
        // Brings about the damage in a finished library of two entries, given its folder.
        std::function<void(const fs::path&)> make;
        // The error on opening; empty when the library opens.
        std::function<std::string(const fs::path&)> openError;
        // True for one case, the index being a folder. The folder of spins being a file also stops
        // the library from opening, but does not set it.
        bool needsRepair = false;
        // The error of load(2) and of an add, when the library opens.
        std::function<std::string(const fs::path&)> loadError = {};
        // Left empty, it means that no add is tried, whereas an empty loadError means that load(2)
        // must succeed.
        std::function<std::string(const fs::path&)> addError = {};
    };
    // The folders put in a file's place have a folder "darin" inside, so that a plain remove
    // cannot clear them away. The functions capture the local helper by reference, which is fine
    // as the array is used in this test alone.
    const Case cases[] = {
        {"the index is a folder",
         [](const fs::path& f) {
             fs::remove(f / "permanenzen.index");
             fs::create_directories(f / "permanenzen.index" / "darin");
         },
         [&](const fs::path& f) {
             return "Das Verzeichnis der Bibliothek " + quoted(f / "permanenzen.index") +
                    " ist keine Datei, sondern ein Ordner. Die Bibliothek nimmt keine \u00C4nderungen an.";
         },
         true},
        {"the folder of the spins is a file",
         [](const fs::path& f) {
             fs::remove_all(f / "daten");
             writeBytes(f / "daten", "keine W\u00FCrfe");
         },
         [&](const fs::path& f) {
             return "Im Ordner der Bibliothek " + quoted(f) +
                    " ist \u201Edaten\u201C, wo die W\u00FCrfe liegen, kein Ordner. Die Bibliothek nimmt "
                    "keine \u00C4nderungen an.";
         }},
        {"a pack is a folder",
         [](const fs::path& f) {
             fs::remove(f / "daten" / "2.spins");
             fs::create_directories(f / "daten" / "2.spins" / "darin");
         },
         {},
         false,
         [&](const fs::path& f) {
             return "Die W\u00FCrfe der Permanenz Nr. 2 sind nicht lesbar: " +
                    quoted(f / "daten" / "2.spins") + " ist keine Datei, sondern ein Ordner.";
         }},
        {"the lock file is a folder",
         [](const fs::path& f) { fs::create_directories(f / "permanenzen.lock"); },
         {},
         false,
         {},
         [&](const fs::path& f) {
             return "Die Bibliothek im Ordner " + quoted(f) +
                    " kann nicht ge\u00E4ndert werden: ihre Sperrdatei " + quoted(f / "permanenzen.lock") +
                    " ist keine Datei, sondern ein Ordner.";
         }},
        {"the index names more spins than the pack holds",
         [](const fs::path& f) {
             std::string index = readBytes(f / "permanenzen.index");
             // The blank at the end belongs to the nine characters replaced and keeps longer
             // numbers such as 200 from matching.
             const std::size_t at = index.find("spins=20 ");
             // At one byte per spin, memory taken for this number before looking at the size of
             // the file could not be had. The index itself still counts as sound, so the library
             // opens and the loading has to refuse.
             index.replace(at, 9, "spins=900000000000000 ");
             writeBytes(f / "permanenzen.index", index);
         },
         {},
         false,
         [&](const fs::path& f) {
             return "Die W\u00FCrfe der Permanenz Nr. 2 sind nicht lesbar: die Datei " +
                    quoted(f / "daten" / "2.spins") + " ist besch\u00E4digt oder zu kurz.";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path library = folder / "bib";
        // In two changes: each permanence in a pack of its own.
        ASSERT_TRUE(PermanenceLibrary(library).add({kept[0]}));
        // Through a new object, as a second change: B gets 2.spins, and a case that damages this
        // file leaves A readable.
        ASSERT_TRUE(PermanenceLibrary(library).add({kept[1]}));
        // The lock file stays from the change: only the case of a folder there keeps one.
        fs::remove(library / "permanenzen.lock");
        // The damage is done while no library object exists, so opening is what meets it first.
        c.make(library);
        PermanenceLibrary opened(library);
        EXPECT_EQ(opened.indexNeedsRepair(), c.needsRepair);
        // A function that is set counts as true; here it tells the cases that fail on opening from
        // the others.
        if (c.openError) {
            EXPECT_EQ(opened.error(), c.openError(library));
            EXPECT_TRUE(opened.entries().empty());
            EXPECT_FALSE(opened.add(kept));
            EXPECT_EQ(opened.error(), c.openError(library));
            // The checks below need the two entries, which a library refused on opening does not
            // show.
            continue;
        }
        EXPECT_EQ(opened.error(), "");
        ASSERT_EQ(opened.entries().size(), 2u);
        // Damage to one pack, to the entry of B or to the lock file must not keep A from being
        // read.
        EXPECT_EQ(opened.load(1), kept[0]) << opened.error();
        if (c.loadError) {
            EXPECT_FALSE(opened.load(2));
            EXPECT_EQ(opened.error(), c.loadError(library));
        } else {
            // Here the lock file is a folder, which hinders changes but not reading.
            EXPECT_EQ(opened.load(2), kept[1]) << opened.error();
        }
        if (c.addError) {
            EXPECT_FALSE(opened.add(kept));
            EXPECT_EQ(opened.error(), c.addError(library));
            // Read by a new object, to see that the refused add left the index on the disk with
            // its two entries.
            EXPECT_EQ(PermanenceLibrary(library).entries().size(), 2u);
        }
    }
}

TEST(PermanenceLibrary, DefaultFolderLiesInTheDataFolder) {
    EXPECT_EQ(files::defaultLibraryFolder(std::filesystem::path("daten") / "zintu"),
              std::filesystem::path("daten") / "zintu" / "permanenzen");
}

// Whatever part of an index survives a cut or a changed byte, it is read
// whole or refused: never a part of the library shown as if it were all of
// it, and never a crash.
TEST(PermanenceLibrary, AnIndexCutAnywhereIsRefusedAndOneWithAChangedByteIsReadWholeOrRefused) {
    TempFolder folder;
    ASSERT_TRUE(PermanenceLibrary(folder.path())
                    .add({somePermanence("Spielbank Bad Homburg", "Tisch 1", "2024-01-05", 30),
                          somePermanence("Wien", "", "", 40)}));
    const std::string index = readBytes(folder / "permanenzen.index");
    // The sound index must be accepted first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(files::readIndexText(index).refusal.empty());
    // Runs from the empty text up to the index without its very last byte, so even a missing final
    // line end must be noticed.
    for (std::size_t length = 0; length < index.size(); ++length)
        EXPECT_NE(files::readIndexText(std::string_view(index).substr(0, length)).refusal, "") << length;
    for (std::size_t at = 0; at < index.size(); ++at) {
        // The characters the format is built from, a digit, a letter, a zero byte and a byte that
        // cannot occur in UTF-8, each put at every place of the index.
        for (const char byte : {'\0', ' ', '%', '=', '\n', '9', 'x', '\xFF'}) {
            std::string changed = index;
            changed[at] = byte;
            const files::IndexReading reading = files::readIndexText(changed);
            if (reading.refusal.empty()) {
                // A changed byte may still give a valid index, for instance "xien" for "Wien". The
                // check is not that the values are unchanged but that no entry has been lost
                // without a refusal.
                EXPECT_EQ(reading.index.entries.size(), 2u) << at << " " << byte;
            }
        }
    }
}

TEST(PermanenceTitle, NamesThePermanenceByWhatIsKnown) {
    struct Case {
        std::string casino, table, date, sourceFile;
        std::string title;
    };
    // Casino, table and day are joined as far as they are known. The table "3" gets the word
    // "Tisch" before it, "Roulette Ost" does not. The source file is used when none of the three
    // is known, so the day alone wins over "liste.txt", and "Permanenz" is the last resort, which
    // keeps the title from being empty.
    const Case cases[] = {
        {"Hamburg", "3", "2026-12-17", "", "Hamburg Tisch 3 2026-12-17"},
        {"Baden-Baden", "Roulette Ost", "", "", "Baden-Baden Roulette Ost"},
        {"", "", "2026-12-17", "liste.txt", "2026-12-17"},
        {"", "", "", "liste.txt", "liste.txt"},
        {"", "", "", "", "Permanenz"},
    };
    for (const Case& c : cases) {
        files::PermanenceInfo info;
        info.casino = c.casino;
        info.table = c.table;
        info.date = c.date;
        info.sourceFile = c.sourceFile;
        EXPECT_EQ(files::permanenceTitle(info), c.title);
    }
}
