// "zintu import" and "zintu export" without the command line: what they
// write, say and end with.
#include "files/library/library_commands.h"
#include "files/library/permanence_export.h"
#include "files/path_text.h"
#include "library_fixture.h"

#include <gtest/gtest.h>

using files::CommandResult;
using files::ExportKind;
using files::readSelection;
using files::Selection;
using testing_support::readBytes;
using testing_support::somePermanence;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// The messages set a path between the German quotation marks U+201E and U+201C. The expected texts
// are built from the path itself, as the test folder is part of it.
std::string quoted(const std::filesystem::path& path) {
    return "\u201E" + files::utf8TextOf(path) + "\u201C";
}

// A permanence file as the program writes it, for the importer.
std::filesystem::path programFile(const TempFolder& folder, const std::string& name,
                                  const std::vector<std::uint8_t>& spins) {
    // Only the spins are set; casino, table, day and wheel keep the defaults of Permanence. The
    // date passed below is the day the file says it was made on, not the day of play.
    files::Permanence permanence;
    permanence.spins = spins;
    const std::filesystem::path path = folder / name;
    writeBytes(path, files::permanenceFileBytes(permanence, "05.01.2024"));
    return path;
}

// Fills every field an export test needs, so that a test differs only in library, kind, selection
// and target. A target is a file or a folder, depending on kind and selection.
files::ExportCommand exportOf(const std::filesystem::path& library, ExportKind kind,
                              const std::string& selection, const std::filesystem::path& target) {
    files::ExportCommand command;
    command.library = library;
    command.kind = kind;
    command.selection = selection;
    command.target = target;
    // Written day.month.year because this text goes unchanged into the line "Erzeugt von Zintu am:
    // 18.12.2026" of a permanence file. The import command takes its day as 2026-12-18 instead,
    // the form the library keeps.
    command.today = "18.12.2026";
    return command;
}

} // namespace

TEST(LibraryCommands, ReadsASelection) {
    struct Case {
        std::string text;
        std::optional<Selection> selection;
    };
    // The first member of Selection says "everything", the second lists the numbers. Parts may
    // come in any order and overlap, the result is ascending without repeats: "7,5-6,5,1-1" gives
    // 7, then 5 and 6, 5 again and 1, so {1, 5, 6, 7}. Refused as a whole are a capital letter, a
    // space, an empty part, number 0, a range that is open or runs backwards, a range as wide as
    // 1-2000000 and a number too large for 64 bits.
    for (const Case& c : {
             Case{"alle", Selection{true, {}}},
             Case{"3", Selection{false, {3}}},
             Case{"3,5-7", Selection{false, {3, 5, 6, 7}}},
             Case{"7,5-6,5,1-1", Selection{false, {1, 5, 6, 7}}},
             Case{"", std::nullopt},
             Case{"Alle", std::nullopt},
             Case{"3,", std::nullopt},
             Case{",3", std::nullopt},
             Case{"0", std::nullopt},
             Case{"7-5", std::nullopt},
             Case{"5-", std::nullopt},
             Case{"-5", std::nullopt},
             Case{"3 ,5", std::nullopt},
             Case{"1-2000000", std::nullopt},
             Case{"99999999999999999999999", std::nullopt},
         }) {
        // The text is added to the message because every row fails at this same line.
        EXPECT_EQ(readSelection(c.text), c.selection) << c.text;
    }
}

// The files taken are added in one change, each with its report; a refused
// one is named on the error output and the exit code says so.
TEST(LibraryCommands, ImportAddsTheAcceptedFilesAndNamesTheRefusedOnes) {
    TempFolder folder;
    const std::filesystem::path first = programFile(folder, "erste.txt", {5, 17, 0});
    // Never created, and placed between two good files: the numbers 1 and 2 below show that a
    // refused file uses up no number and does not stop the ones after it.
    const std::filesystem::path missing = folder / "fehlt.txt";
    const std::filesystem::path second = programFile(folder, "zweite.txt", {36});
    files::ImportCommand command;
    command.library = folder / "bib";
    command.files = {first, missing, second};
    command.today = "2026-12-18";

    // One refused file is enough for exit code 1, even though the other two are added.
    const CommandResult result = files::runImport(command);
    EXPECT_EQ(result.exitCode, 1);
    // The report in the middle is made by importing the same file again, so this pins the frame
    // around it and not its wording: the file's line, the report, the number given and a blank
    // line, then the closing count.
    EXPECT_EQ(result.output, "Datei " + quoted(first) + ":\n" +
                                 files::importReportText(files::importPermanenceFile(first).report) +
                                 "Aufgenommen als Permanenz Nr. 1.\n\n" + "Datei " + quoted(second) + ":\n" +
                                 files::importReportText(files::importPermanenceFile(second).report) +
                                 "Aufgenommen als Permanenz Nr. 2.\n\n" + "2 Permanenzen in die Bibliothek " +
                                 quoted(folder / "bib") + " aufgenommen.\n");
    // Compared whole: as long as some file was taken, the error output has no closing line about
    // nothing being added.
    EXPECT_EQ(result.errors, "Die Datei " + quoted(missing) + " wurde nicht aufgenommen: " +
                                 files::importPermanenceFile(missing).refusal + "\n");
    // Opened only after the command has ended, so the entries come from what it left on disk. The
    // source is kept as the bare file name, without its folder.
    files::PermanenceLibrary library(folder / "bib");
    ASSERT_EQ(library.entries().size(), 2u);
    EXPECT_EQ(library.entries()[0].info.sourceFile, "erste.txt");
    EXPECT_EQ(library.entries()[0].info.importDate, "2026-12-18");
    EXPECT_EQ(library.load(1)->spins, files::importPermanenceFile(first).permanence.spins);
    EXPECT_EQ(library.load(2)->spins, (std::vector<std::uint8_t>{36}));

    // The same file a second time is no error: it is added once more, which is why the last line
    // of this test counts three entries and not two.
    command.files = {second};
    EXPECT_EQ(files::runImport(command).exitCode, 0);
    command.files = {missing};
    const CommandResult none = files::runImport(command);
    EXPECT_EQ(none.exitCode, 1);
    // With no file taken, the closing line follows the refusal on a line of its own.
    EXPECT_TRUE(none.errors.ends_with("\nEs wurde keine Datei aufgenommen.\n")) << none.errors;
    EXPECT_EQ(files::PermanenceLibrary(folder / "bib").entries().size(), 3u);
}

TEST(LibraryCommands, ImportIntoADamagedLibraryAddsNothing) {
    TempFolder folder;
    // Opening a library that is not there yet gives an empty one without an error. The object is
    // gone at the end of this statement, before its index is overwritten.
    ASSERT_TRUE(files::PermanenceLibrary(folder / "bib").error().empty());
    writeBytes(folder / "bib" / "permanenzen.index", "kaputt\n");
    files::ImportCommand command;
    command.library = folder / "bib";
    command.files = {programFile(folder, "erste.txt", {5})};
    const CommandResult result = files::runImport(command);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "");
    // Three parts in a fixed order: the library's own reason, taken from opening it afresh, the
    // pointer to the repair command, and the line that nothing was added.
    EXPECT_EQ(result.errors,
              files::PermanenceLibrary(folder / "bib").error() +
                  "\n\u201Ezintu repair\u201C baut das Verzeichnis aus den Dateien der W\u00FCrfe "
                  "neu auf; das besch\u00E4digte bleibt daneben erhalten.\nEs wurde keine Datei "
                  "aufgenommen.\n");
    // The damaged index has to stay byte for byte, since a repair still draws on the lines it can
    // read and keeps the rest aside.
    EXPECT_EQ(readBytes(folder / "bib" / "permanenzen.index"), "kaputt\n");
}

TEST(LibraryCommands, ExportWritesCsvAndPermanenceFiles) {
    TempFolder folder;
    // Chosen for their gaps: one with every detail, one on the default wheel with 00, one without
    // table and day. The spins follow from the length of the casino's name in steps of 11:
    // "Hamburg" has 7 letters and gives 7, 18, 29; "Wien" gives 4, 15; "Baden" gives 5.
    const std::vector<files::Permanence> kept = {
        somePermanence("Hamburg", "1", "2024-01-05", 3, files::Wheel::SingleZero),
        somePermanence("Wien", "2", "2024-01-06", 2),
        somePermanence("Baden", "", "", 1),
    };
    {
        // The block ends this library's life before the folder is opened again, so what follows
        // reads the stored state.
        files::PermanenceLibrary library(folder / "bib");
        ASSERT_TRUE(library.add(kept));
    }
    const std::vector<files::LibraryEntry> entries = files::PermanenceLibrary(folder / "bib").entries();

    CommandResult result =
        files::runExport(exportOf(folder / "bib", ExportKind::Csv, "1-2", folder / "a.csv"));
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // Checked twice: against the function that makes the bytes, then against the bytes written
    // out, so that a mistake in that function shows too. The text starts with the UTF-8 byte order
    // mark, days turn from 2024-01-05 into 05.01.2024, and the spin count starts at 1 again for
    // each permanence.
    EXPECT_EQ(readBytes(folder / "a.csv"), files::permanenceCsvBytes({{1, kept[0]}, {2, kept[1]}}));
    EXPECT_EQ(readBytes(folder / "a.csv"), "\xEF\xBB\xBFNr;Casino;Tisch;Datum;Rad;Wurf;Zahl\r\n"
                                           "1;Hamburg;1;05.01.2024;europ\u00E4isch;1;7\r\n"
                                           "1;Hamburg;1;05.01.2024;europ\u00E4isch;2;18\r\n"
                                           "1;Hamburg;1;05.01.2024;europ\u00E4isch;3;29\r\n"
                                           "2;Wien;2;06.01.2024;amerikanisch;1;4\r\n"
                                           "2;Wien;2;06.01.2024;amerikanisch;2;15\r\n");
    EXPECT_EQ(result.output,
              "Geschrieben: " + files::utf8TextOf(folder / "a.csv") + "\n2 Permanenzen ausgegeben.\n");

    result =
        files::runExport(exportOf(folder / "bib", ExportKind::PermanenceFiles, "3", folder / "eine.txt"));
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // A single permanence is written to the target itself. The file is not UTF-8: the byte FC is
    // the "ü" of a one-byte character set. An empty table or day keeps its label and ends right
    // after the colon.
    EXPECT_EQ(readBytes(folder / "eine.txt"), "Spielbank Betvoyager\r\n"
                                              "Tisch unbekannt\r\n"
                                              "Erzeugt von Zintu am: 18.12.2026\r\n"
                                              "W\xFCrfe:\r\n"
                                              "- Casino: Baden\r\n"
                                              "- Tisch:\r\n"
                                              "- Spieltag:\r\n"
                                              "- Rad: amerikanisch\r\n"
                                              " 5 \r\n");

    // With several permanences the target is a folder, which the export makes itself. Names are
    // built from day, casino, table and number; empty parts drop out, as in "Baden Nr 3.txt", and
    // the number keeps otherwise equal names apart.
    result = files::runExport(exportOf(folder / "bib", ExportKind::PermanenceFiles, "alle", folder / "alle"));
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(testing_support::folderContents(folder / "alle"),
              (std::map<std::string, std::string>{
                  {"2024-01-05 Hamburg 1 Nr 1.txt", files::permanenceFileBytes(kept[0], "18.12.2026")},
                  {"2024-01-06 Wien 2 Nr 2.txt", files::permanenceFileBytes(kept[1], "18.12.2026")},
                  {"Baden Nr 3.txt", files::permanenceFileBytes(kept[2], "18.12.2026")},
              }));
    EXPECT_TRUE(result.output.ends_with("\n3 Permanenzen ausgegeben.\n")) << result.output;
}

TEST(LibraryCommands, ExportRefusesUnknownIdsAndWrongSelections) {
    TempFolder folder;
    ASSERT_TRUE(
        files::PermanenceLibrary(folder / "bib").add({somePermanence("Hamburg", "1", "2024-01-05", 3)}));
    struct Case {
        std::string selection;
        int exitCode;
        std::string errors;
    };
    // In "1,4-5" number 1 exists, yet nothing is written, and only the first missing number is
    // named. A selection that cannot be read ends with 2 instead of 1, which tells a wrong call
    // from a request the library cannot meet.
    for (const Case& c : {
             Case{"1,4-5", 1,
                  "Die Permanenz Nr. 4 gibt es in der Bibliothek nicht. Es wurde nichts geschrieben.\n"},
             Case{"1;2", 2,
                  "Die Auswahl \u201E1;2\u201C ist weder \u201Ealle\u201C noch eine Liste von Nummern wie "
                  "\u201E3,5-7\u201C.\n"},
         }) {
        for (const ExportKind kind : {ExportKind::Csv, ExportKind::PermanenceFiles}) {
            const CommandResult result =
                files::runExport(exportOf(folder / "bib", kind, c.selection, folder / "aus"));
            EXPECT_EQ(result.exitCode, c.exitCode);
            EXPECT_EQ(result.errors, c.errors);
            EXPECT_EQ(result.output, "");
            // Neither a file nor a folder may be left, so the refusal has to come before the
            // target is made.
            EXPECT_FALSE(std::filesystem::exists(folder / "aus"));
        }
    }
    // Nothing was ever stored here. "alle" of an empty library is refused rather than answered
    // with a table that has only its heading.
    const CommandResult empty =
        files::runExport(exportOf(folder / "leer", ExportKind::Csv, "alle", folder / "aus.csv"));
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.errors, "Die Bibliothek ist leer. Es wurde nichts geschrieben.\n");
    // The folder above the target is missing, and a CSV export does not make it.
    const CommandResult unwritable =
        files::runExport(exportOf(folder / "bib", ExportKind::Csv, "alle", folder / "fehlt" / "aus.csv"));
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.errors,
              "Die Datei " + quoted(folder / "fehlt" / "aus.csv") +
                  " konnte nicht geschrieben werden. Der Ordner fehlt, oder in ihm darf keine neue Datei "
                  "angelegt werden.\n");
}

// An index that is a folder: both commands say so and end with 1, nothing
// written (before, reading it ended the program with std::bad_alloc).
TEST(LibraryCommands, ALibraryWhoseIndexIsAFolderIsRefusedWithAReason) {
    TempFolder folder;
    ASSERT_TRUE(
        files::PermanenceLibrary(folder / "bib").add({somePermanence("Hamburg", "1", "2024-01-05", 3)}));
    // The file has to go first, as a folder cannot be created under a name a file holds.
    std::filesystem::remove(folder / "bib" / "permanenzen.index");
    std::filesystem::create_directory(folder / "bib" / "permanenzen.index");
    const std::string refusal = "Das Verzeichnis der Bibliothek " +
                                quoted(folder / "bib" / "permanenzen.index") +
                                " ist keine Datei, sondern ein Ordner. Die Bibliothek nimmt keine "
                                "\u00C4nderungen an.\n";

    files::ImportCommand command;
    command.library = folder / "bib";
    command.files = {programFile(folder, "erste.txt", {5})};
    command.today = "2026-12-18";
    const CommandResult imported = files::runImport(command);
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(imported.output, "");
    // Only the start is compared, since a command may add lines of its own after the library's
    // reason.
    EXPECT_TRUE(imported.errors.starts_with(refusal)) << imported.errors;

    for (const ExportKind kind : {ExportKind::Csv, ExportKind::PermanenceFiles}) {
        const CommandResult exported =
            files::runExport(exportOf(folder / "bib", kind, "alle", folder / "aus"));
        EXPECT_EQ(exported.exitCode, 1);
        EXPECT_EQ(exported.output, "");
        EXPECT_TRUE(exported.errors.starts_with(refusal)) << exported.errors;
        EXPECT_FALSE(std::filesystem::exists(folder / "aus"));
    }
    // Still a folder: neither command replaced it with a new index.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "bib" / "permanenzen.index"));
}

// "zintu export --perm" and "zintu import" again: every permanence comes
// back as it was, casino, table, day and wheel (before: "Betvoyager", the
// day of the export and "ohne Null" for a European day without zero).
TEST(LibraryCommands, ExportedPermanenceFilesImportAsTheSamePermanences) {
    TempFolder folder;
    // Covers what a file could lose on the way: an umlaut in the casino, a comma in the table, an
    // empty table and day, and all three wheels. The last one's spins are replaced below by some
    // without a zero, so its wheel cannot be told from the spins and has to come from the file's
    // own wheel line.
    std::vector<files::Permanence> kept = {
        somePermanence("Spielbank Bad D\u00FCrkheim", "Tisch 3, links", "2024-01-05", 40,
                       files::Wheel::DoubleZero),
        somePermanence("Wien", "", "", 12, files::Wheel::SingleZero),
        somePermanence("Online", "2", "2024-01-07", 20, files::Wheel::WithoutZero),
        somePermanence("Hamburg", "1", "2024-01-08", 3, files::Wheel::SingleZero),
    };
    kept[3].spins = {5, 17, 32}; // European, no zero fell
    ASSERT_TRUE(files::PermanenceLibrary(folder / "bib").add(kept));
    const CommandResult exported =
        files::runExport(exportOf(folder / "bib", ExportKind::PermanenceFiles, "alle", folder / "aus"));
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;

    files::ImportCommand command;
    command.library = folder / "wieder";
    command.today = "2026-12-20";
    // The files are listed in the order of the first library's entries, so the new library numbers
    // them alike and the loop below can pair both sides by position. The names hold umlauts and
    // are turned from UTF-8 into paths.
    const files::PermanenceLibrary library(folder / "bib");
    for (const files::LibraryEntry& entry : library.entries())
        command.files.push_back(folder / "aus" / files::pathOfUtf8(files::exportFileName(entry)));
    const CommandResult imported = files::runImport(command);
    ASSERT_EQ(imported.exitCode, 0) << imported.errors;
    files::PermanenceLibrary again(folder / "wieder");
    // Stops the test here, as the loop indexes the entries up to the size of kept.
    ASSERT_EQ(again.entries().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(kept[i].info.casino);
        const std::optional<files::Permanence> loaded = again.load(again.entries()[i].id);
        ASSERT_TRUE(loaded) << again.error();
        // Compared field by field because the whole cannot be equal: the new entries carry the
        // exported file's name as their source and 2026-12-20 as import day, where the originals
        // have "Wien.txt" and the like and 2026-12-18.
        EXPECT_EQ(loaded->info.casino, kept[i].info.casino);
        EXPECT_EQ(loaded->info.table, kept[i].info.table);
        EXPECT_EQ(loaded->info.date, kept[i].info.date);
        EXPECT_EQ(loaded->info.wheel, kept[i].info.wheel);
        EXPECT_EQ(loaded->spins, kept[i].spins);
    }
}
