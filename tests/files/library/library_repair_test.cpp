// The index of a library made again from its packs: whole from packs that
// list their permanences, from the damaged index's readable lines and as
// permanences without details from packs of an older version; the damaged
// index kept aside, never over another file; nothing done where nothing is
// damaged or where no library is.
#include "files/library/library_commands.h"
#include "files/library/library_repair.h"
#include "files/library/permanence_library.h"
#include "files/path_text.h"
#include "library_fixture.h"

#include <gtest/gtest.h>

using files::Permanence;
using files::PermanenceLibrary;
using files::RepairOutcome;
using files::Wheel;
using testing_support::libraryContents;
using testing_support::readBytes;
using testing_support::somePermanence;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

namespace fs = std::filesystem;

const std::string kToday = "2027-01-03";
const std::string kStamp = "2027-01-03-141500";
const std::string kAside = "permanenzen.index.besch\u00E4digt-2027-01-03-141500";

std::string quoted(const fs::path& path) {
    return "\u201E" + files::utf8TextOf(path) + "\u201C";
}

// Three permanences in two packs, with texts the index escapes.
std::vector<Permanence> keptPermanences() {
    Permanence first = somePermanence("Spielbank Bad D\u00FCrkheim", "Tisch 3, links", "2024-01-05", 30);
    Permanence second = somePermanence("Wien", "", "", 12, Wheel::SingleZero);
    Permanence third = somePermanence("Online", "2", "2024-01-07", 20, Wheel::WithoutZero);
    return {first, second, third};
}

void makeLibrary(const fs::path& folder) {
    const std::vector<Permanence> kept = keptPermanences();
    PermanenceLibrary library(folder);
    ASSERT_TRUE(library.add({kept[0], kept[1]}));
    ASSERT_TRUE(library.add({kept[2]}));
}

// Every entry and its spins, as the library lists and loads them.
std::vector<Permanence> loadAll(PermanenceLibrary& library) {
    std::vector<Permanence> all;
    for (const files::LibraryEntry& entry : library.entries()) {
        std::optional<Permanence> loaded = library.load(entry.id);
        EXPECT_TRUE(loaded) << library.error();
        if (loaded)
            all.push_back(*loaded);
    }
    return all;
}

// The packs as an older version wrote them: spins only.
void dropPackLists(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder / "daten")) {
        std::string bytes = readBytes(entry.path());
        bytes.resize(bytes.find("Zintu-Wuerfe-Liste 1\n"));
        writeBytes(entry.path(), bytes);
    }
}

} // namespace

// However the index is lost, packs that list their permanences give every
// one back with its number and every detail, and the next change goes on
// from there.
TEST(LibraryRepair, PacksThatListTheirPermanencesGiveThemBackWhole) {
    TempFolder model;
    makeLibrary(model / "bib");
    const std::string index = readBytes(model / "bib" / "permanenzen.index");
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> damage;
        bool keptAside;
    };
    const Case cases[] = {
        {"emptied", [](const fs::path& f) { writeBytes(f / "permanenzen.index", ""); }, true},
        {"cut", [&](const fs::path& f) { writeBytes(f / "permanenzen.index", index.substr(0, 60)); }, true},
        {"overwritten", [](const fs::path& f) { writeBytes(f / "permanenzen.index", "\xFF\xFE kaputt"); },
         true},
        {"a folder",
         [](const fs::path& f) {
             fs::remove(f / "permanenzen.index");
             fs::create_directories(f / "permanenzen.index" / "darin");
         },
         true},
        {"missing", [](const fs::path& f) { fs::remove(f / "permanenzen.index"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::copy(model / "bib", folder / "bib", fs::copy_options::recursive);
        c.damage(folder / "bib");
        const std::string damagedBytes = fs::is_regular_file(folder / "bib" / "permanenzen.index")
                                             ? readBytes(folder / "bib" / "permanenzen.index")
                                             : "";
        EXPECT_TRUE(PermanenceLibrary(folder / "bib").indexNeedsRepair());

        const RepairOutcome outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
        EXPECT_TRUE(outcome.rebuilt);
        EXPECT_EQ(outcome.permanences, 3u);
        EXPECT_EQ(outcome.withoutDetails, 0u);
        std::string report =
            "Das Verzeichnis der Bibliothek " + quoted(folder / "bib") +
            " wurde aus den Dateien der W\u00FCrfe neu aufgebaut; es nennt jetzt 3 Permanenzen.\n";
        if (c.keptAside)
            report += "Das besch\u00E4digte Verzeichnis liegt unver\u00E4ndert unter " +
                      quoted(folder / "bib" / files::pathOfUtf8(kAside)) + ".\n";
        report += "3 Permanenzen mit allen Angaben aus den Dateien der W\u00FCrfe.\n";
        EXPECT_EQ(outcome.report, report);

        EXPECT_EQ(readBytes(folder / "bib" / "permanenzen.index"), index) << "the index as it was";
        if (c.keptAside) {
            EXPECT_EQ(outcome.keptAside, folder / "bib" / files::pathOfUtf8(kAside));
            if (!damagedBytes.empty() || c.name == "emptied")
                EXPECT_EQ(readBytes(outcome.keptAside), damagedBytes);
            else
                EXPECT_TRUE(fs::is_directory(outcome.keptAside / "darin"));
        }
        PermanenceLibrary library(folder / "bib");
        EXPECT_EQ(library.error(), "");
        EXPECT_EQ(loadAll(library), keptPermanences());
        const auto ids = library.add({somePermanence("Neu", "9", "2024-02-01", 5)});
        ASSERT_TRUE(ids);
        EXPECT_EQ(*ids, std::vector<std::uint64_t>{4});
    }
}

// A removal takes the permanence out of its pack's list before the index:
// a repair never brings a deleted permanence back.
TEST(LibraryRepair, APermanenceRemovedStaysRemoved) {
    TempFolder folder;
    makeLibrary(folder / "bib");
    ASSERT_TRUE(PermanenceLibrary(folder / "bib").remove({1, 3}));
    writeBytes(folder / "bib" / "permanenzen.index", "");
    const RepairOutcome outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
    PermanenceLibrary library(folder / "bib");
    ASSERT_EQ(library.entries().size(), 1u) << outcome.report;
    EXPECT_EQ(library.entries()[0].id, 2u);
    EXPECT_EQ(library.load(2), keptPermanences()[1]);
}

// Packs of an older version hold only spins: the readable lines of the
// damaged index keep their permanences' details; what no readable line
// names comes back without details, one permanence for each stretch, and
// the report says so plainly.
TEST(LibraryRepair, PacksWithoutAListKeepWhatTheReadableLinesNameAndTheRestWithoutDetails) {
    TempFolder folder;
    makeLibrary(folder / "bib");
    dropPackLists(folder / "bib");
    std::string index = readBytes(folder / "bib" / "permanenzen.index");
    // Line 3 (permanence 1) damaged, line 5 (permanence 3) names other spins.
    index.replace(index.find("casino="), 7, "casino%");
    index.replace(index.find("spins=20 zeros=0"), 16, "spins=20 zeros=5");
    writeBytes(folder / "bib" / "permanenzen.index", index);
    EXPECT_TRUE(PermanenceLibrary(folder / "bib").indexNeedsRepair());

    const RepairOutcome outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
    EXPECT_EQ(outcome.permanences, 3u);
    EXPECT_EQ(outcome.withoutDetails, 2u);
    EXPECT_EQ(
        outcome.report,
        "Das Verzeichnis der Bibliothek " + quoted(folder / "bib") +
            " wurde aus den Dateien der W\u00FCrfe neu aufgebaut; es nennt jetzt 3 Permanenzen.\n"
            "Das besch\u00E4digte Verzeichnis liegt unver\u00E4ndert unter " +
            quoted(folder / "bib" / files::pathOfUtf8(kAside)) +
            ".\n"
            "1 Permanenz mit allen Angaben aus lesbaren Zeilen des besch\u00E4digten Verzeichnisses.\n"
            "2 Permanenzen ohne Angaben: W\u00FCrfe einer \u00E4lteren Datei, die keine lesbare Zeile mehr "
            "nennt. Casino, Tisch und Tag sind nicht bekannt, und eine solche Permanenz kann mehrere Tage "
            "oder eine gel\u00F6schte Permanenz enthalten:\n"
            "  Nr. 4: 30 W\u00FCrfe aus \u201Edaten/1.spins\u201C\n"
            "  Nr. 5: 20 W\u00FCrfe aus \u201Edaten/2.spins\u201C\n"
            "Nicht \u00FCbernommen oder ge\u00E4ndert:\n"
            "  Zeile 3 des besch\u00E4digten Verzeichnisses ist unlesbar.\n"
            "  Zeile 5 des besch\u00E4digten Verzeichnisses passt nicht zu den W\u00FCrfen in der Datei; "
            "diese z\u00E4hlen zu denen ohne Angaben.\n");

    PermanenceLibrary library(folder / "bib");
    EXPECT_EQ(library.error(), "");
    const std::vector<Permanence> kept = keptPermanences();
    ASSERT_EQ(library.entries().size(), 3u);
    EXPECT_EQ(library.load(2), kept[1]) << "the readable line keeps every detail";
    for (const auto& [id, original] : {std::pair{4u, kept[0]}, std::pair{5u, kept[2]}}) {
        SCOPED_TRACE(id);
        const std::optional<Permanence> loaded = library.load(id);
        ASSERT_TRUE(loaded) << library.error();
        EXPECT_EQ(loaded->spins, original.spins);
        EXPECT_EQ(loaded->info.casino, "");
        EXPECT_EQ(loaded->info.date, "");
        EXPECT_EQ(loaded->info.importDate, kToday);
        EXPECT_EQ(loaded->info.sourceFile,
                  "wiederhergestellt aus daten/" + std::string(id == 4 ? "1" : "2") + ".spins");
    }
    EXPECT_EQ(library.load(4)->info.wheel, Wheel::DoubleZero) << "its spins hold a 00";
    EXPECT_EQ(library.load(5)->info.wheel, Wheel::WithoutZero) << "its spins hold no zero";
}

// A library of an older version, whose packs hold only spins, opens and
// loads as before; a removal gives the pack it removes from its list, so
// that a later repair brings its other permanences back whole.
TEST(LibraryRepair, AnOlderLibraryOpensAndItsPackGetsAListWhenItChanges) {
    TempFolder folder;
    makeLibrary(folder / "bib");
    dropPackLists(folder / "bib");
    {
        PermanenceLibrary library(folder / "bib");
        EXPECT_EQ(library.error(), "");
        EXPECT_EQ(loadAll(library), keptPermanences());
        ASSERT_TRUE(library.remove({1})) << library.error();
    }
    EXPECT_NE(readBytes(folder / "bib" / "daten" / "1.spins").find("Zintu-Wuerfe-Liste 1\n"),
              std::string::npos);
    writeBytes(folder / "bib" / "permanenzen.index", "");
    const RepairOutcome outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
    EXPECT_EQ(outcome.withoutDetails, 1u) << "pack 2 still has no list";
    PermanenceLibrary library(folder / "bib");
    EXPECT_EQ(library.load(2), keptPermanences()[1]);
    ASSERT_EQ(library.entries().size(), 2u);
    EXPECT_EQ(library.entries()[1].info.sourceFile, "wiederhergestellt aus daten/2.spins");
}

// The pack of a change that never finished is no permanence of the
// player's; a name taken beside the index is never written over.
TEST(LibraryRepair, LeavesOutAnUnfinishedChangeAndNeverWritesOverAName) {
    TempFolder folder;
    makeLibrary(folder / "bib");
    std::string index = readBytes(folder / "bib" / "permanenzen.index");
    // What a change killed before its index leaves: pack 3.
    writeBytes(folder / "bib" / "daten" / "3.spins", readBytes(folder / "bib" / "daten" / "2.spins"));
    index.replace(index.find("end count=3"), 11, "end count=4");
    writeBytes(folder / "bib" / "permanenzen.index", index);
    writeBytes(folder / "bib" / files::pathOfUtf8(kAside), "schon da");

    const RepairOutcome outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
    EXPECT_EQ(outcome.permanences, 3u);
    EXPECT_EQ(outcome.keptAside, folder / "bib" / files::pathOfUtf8(kAside + "-2"));
    EXPECT_EQ(readBytes(folder / "bib" / files::pathOfUtf8(kAside)), "schon da");
    EXPECT_EQ(readBytes(outcome.keptAside), index);
    EXPECT_TRUE(
        outcome.report.ends_with("Nicht \u00FCbernommen oder ge\u00E4ndert:\n"
                                 "  \u201Edaten/3.spins\u201C geh\u00F6rt zu einer \u00C4nderung, die "
                                 "nicht zu Ende kam.\n"))
        << outcome.report;
    PermanenceLibrary library(folder / "bib");
    EXPECT_EQ(loadAll(library), keptPermanences());
    // The next change removes the pack nobody names.
    ASSERT_TRUE(library.add({somePermanence("Neu", "9", "2024-02-01", 5)}));
    EXPECT_EQ(library.entries().back().id, 4u);
    EXPECT_EQ(library.load(4), somePermanence("Neu", "9", "2024-02-01", 5));
}

// Nothing is changed where the index is whole, comes from a newer version
// or cannot be read, nor where no library is.
TEST(LibraryRepair, ChangesNothingWhereNothingIsToBeRepaired) {
    TempFolder folder;
    makeLibrary(folder / "bib");
    const auto whole = libraryContents(folder / "bib");
    RepairOutcome outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(outcome.rebuilt);
    EXPECT_EQ(outcome.report, "Das Verzeichnis der Bibliothek " + quoted(folder / "bib") +
                                  " ist in Ordnung; es wurde nichts ge\u00E4ndert.\n");
    EXPECT_EQ(libraryContents(folder / "bib"), whole);

    std::string newer = readBytes(folder / "bib" / "permanenzen.index");
    newer.replace(0, 19, "Zintu-Permanenzen 2");
    writeBytes(folder / "bib" / "permanenzen.index", newer);
    const auto before = libraryContents(folder / "bib");
    EXPECT_FALSE(PermanenceLibrary(folder / "bib").indexNeedsRepair());
    outcome = files::repairLibrary(folder / "bib", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.report,
              "Die Bibliothek stammt von einer neueren Version von Zintu (ihr Verzeichnis hat die "
              "Fassung 2) und kann hier nur gelesen werden, wenn Zintu erneuert wird. Es wird "
              "nicht neu aufgebaut.\n");
    EXPECT_EQ(libraryContents(folder / "bib"), before);

    for (const fs::path& none : {folder / "leer", folder / "fehlt"}) {
        fs::create_directory(folder / "leer");
        outcome = files::repairLibrary(none, kToday, kStamp);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.report, "Im Ordner " + quoted(none) + " liegt keine Bibliothek.\n");
        EXPECT_FALSE(fs::exists(none / "permanenzen.index"));
        EXPECT_FALSE(fs::exists(none / "daten"));
    }
    // An empty library folder whose index is lost: no spins, nothing to repair.
    PermanenceLibrary(folder / "nichts").error();
    fs::remove(folder / "nichts" / "permanenzen.index");
    outcome = files::repairLibrary(folder / "nichts", kToday, kStamp);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(fs::exists(folder / "nichts" / "permanenzen.index"));
}

// The command answers on standard output, or on standard error when it
// cannot repair; the other commands point at it while the index is damaged.
TEST(LibraryRepair, TheCommandPrintsTheReportAndTheOthersPointAtIt) {
    TempFolder folder;
    makeLibrary(folder / "bib");
    writeBytes(folder / "bib" / "permanenzen.index", "kaputt\n");
    files::ExportCommand exported;
    exported.library = folder / "bib";
    exported.selection = "alle";
    exported.target = folder / "aus.csv";
    const files::CommandResult refused = files::runExport(exported);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors,
              PermanenceLibrary(folder / "bib").error() +
                  "\n\u201Ezintu repair\u201C baut das Verzeichnis aus den Dateien der W\u00FCrfe "
                  "neu auf; das besch\u00E4digte bleibt daneben erhalten.\n");

    const files::CommandResult repaired = files::runRepair({folder / "bib", kToday, kStamp});
    EXPECT_EQ(repaired.exitCode, 0);
    EXPECT_TRUE(repaired.output.starts_with("Das Verzeichnis der Bibliothek ")) << repaired.output;
    EXPECT_EQ(repaired.errors, "");
    EXPECT_EQ(files::runExport(exported).exitCode, 0);

    const files::CommandResult none = files::runRepair({folder / "fehlt", kToday, kStamp});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.output, "");
    EXPECT_EQ(none.errors, "Im Ordner " + quoted(folder / "fehlt") + " liegt keine Bibliothek.\n");
}
