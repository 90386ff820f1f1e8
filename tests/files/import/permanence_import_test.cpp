/*
 * Checks the import of a permanence from bytes and from files: which spins come out, in which
 * order, with which details of casino, table, day and wheel, and with which message a file is
 * refused. Most inputs are rows of one table; each row becomes a test of its own that calls
 * importPermanence and compares either the whole result or the refusal text. Separate tests cover
 * what a row shows badly: a round trip through the program's own writer, the limits on skipped
 * items, the report text, and real files on disk. Spins are expected oldest first, whatever order
 * the file has.
 */
#include "../file_test_doubles.h"
#include "files/import/permanence_import.h"
#include "files/permanence_writer.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using files::FileOrder;
using files::ImportChoices;
using files::ImportFormat;
using files::importPermanence;
using files::kDoubleZero;
using files::SkippedItem;
using files::Wheel;

namespace {

// The double zero is a spin value of its own and not equal to 0: "00 1 2 0" must give {k00, 1, 2,
// 0}.
constexpr int k00 = kDoubleZero;

// The tail that several refusals share. Refusals are compared as whole strings, so a change of
// wording in the importer has to be made here too.
const std::string kExpected = "Erwartet wird eine Permanenz: Zahlen von 0 bis 36, eine je Zeile oder durch "
                              "Leerzeichen, Kommas oder Semikolons getrennt.";

// What an accepted file gives; a plain list of a European wheel unless said.
struct Expected {
    // Ints, while the importer stores bytes; the test widens the result before it compares.
    std::vector<int> spins; // oldest first
    ImportFormat format = ImportFormat::PlainList;
    // Stated by a header line such as "neueste zuerst", or found from times or a numbering that
    // rise or fall; Unstated when the file gives neither.
    FileOrder order = FileOrder::Unstated;
    // A plain list without any zero still counts as SingleZero, while the program's own file
    // without one is expected as WithoutZero, so those rows must say so.
    Wheel wheel = Wheel::SingleZero;
    std::string casino;
    // Also empty when the file says "Tisch unbekannt".
    std::string table;
    // As yyyy-mm-dd whatever form the file uses: 17.12.2026 is expected as 2026-12-17. Empty when
    // the file names no day.
    std::string date;
    std::vector<SkippedItem> skipped;

    // This and the next three setters work only on a temporary (&&) and hand it on by move, so a
    // row can chain them after spins(...) without copying the lists.
    Expected as(ImportFormat f, FileOrder o = FileOrder::Unstated) && {
        format = f;
        order = o;
        return std::move(*this);
    }
    Expected on(Wheel w) && {
        wheel = w;
        return std::move(*this);
    }
    Expected at(std::string c, std::string t, std::string d = "") && {
        casino = std::move(c);
        table = std::move(t);
        date = std::move(d);
        return std::move(*this);
    }
    Expected skipping(std::vector<SkippedItem> items) && {
        skipped = std::move(items);
        return std::move(*this);
    }
};

// Starts the chain of a row; what no setter changes keeps the defaults of Expected.
Expected spins(std::vector<int> spins) {
    Expected expected;
    expected.spins = std::move(spins);
    return expected;
}

// One row of the table. Either `expected` or `refusal` counts, never both; accepted() and
// refused() below fill the fields so that this holds.
struct Case {
    std::string name;
    std::string fileName;
    std::string bytes;
    Expected expected;
    std::string refusal; // when not empty, the file is refused with it
    ImportChoices choices;
};

// Leaves the refusal empty, which is what sends the test down its accepting branch.
Case accepted(std::string name, std::string fileName, std::string bytes, Expected expected,
              ImportChoices choices = {}) {
    return {std::move(name),   std::move(fileName), std::move(bytes), std::move(expected), "",
            std::move(choices)};
}

// The empty Expected is only a filler: the test returns before it would look at it.
Case refused(std::string name, std::string fileName, std::string bytes, std::string refusal,
             ImportChoices choices = {}) {
    return {std::move(name), std::move(fileName), std::move(bytes),
            Expected{},      std::move(refusal),  std::move(choices)};
}

// Names the CSV column to read. The rows show that case does not matter: "b" finds the heading
// "B", and of "A\tB\n1\t2\n3\t4" the spins are 2 and 4.
ImportChoices column(std::string heading) {
    ImportChoices choices;
    choices.csvColumn = std::move(heading);
    return choices;
}

// Asks for the opposite order, which counts only where the file states none: "1 2 3" by lines
// becomes 3, 2, 1, but below a line "neueste zuerst" the spins are turned once, not twice.
ImportChoices flipped() {
    ImportChoices choices;
    choices.flipUnstatedOrder = true;
    return choices;
}

// The program's own header, as its writer makes it.
const std::string kOwnHead =
    "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: 15.12.2024\r\nW\xFC"
    "rfe:\r\n";

// The rows are built by a function since they are made by calls and moves. The first argument
// becomes the test's name, so names must still differ once their punctuation is replaced.
std::vector<Case> importCases() {
    using F = ImportFormat;
    using O = FileOrder;
    // Columns count characters, not bytes: in "12:00;Königsallee;37" the 37 stands at 6 + 11 + 1 +
    // 1 = 19, though the ö takes two bytes. A file is refused when it has more stray items than
    // spins, so a row with four of them needs at least four spins. Literals holding a NUL pass
    // their length (16 and 6), or the string would end there. A literal is split after a hex
    // escape where the next character is a hex digit too, as in "\x9F" "e".
    return {
        // The program's own files.
        accepted("own file", "p.txt", kOwnHead + " 17 \r\n 5 \r\n 36 \r\n",
                 spins({17, 5, 36})
                     .as(F::ProgramFile, O::OldestFirst)
                     .on(Wheel::WithoutZero)
                     .at("Betvoyager", "", "2024-12-15")),
        accepted("own file of another source: separators, zero, end marker", "h.txt",
                 "Spielbank Hamburg\nTisch 3\nErzeugt am: 1.2.2025\nWuerfe:\n5\n-----\n0\n12,\"14\"\n=\n7\n",
                 spins({5, 0, 12, 14}).as(F::ProgramFile, O::OldestFirst).at("Hamburg", "3", "2025-02-01")),
        accepted("own file with stray items", "o.txt",
                 "Spielbank Online\r\nTisch 1\r\nx\r\ny\r\n1\r\n17a\r\n2\r\n 37\r\n3\r\n",
                 spins({1, 2, 3})
                     .as(F::ProgramFile, O::OldestFirst)
                     .on(Wheel::WithoutZero)
                     .at("Online", "1")
                     .skipping({{6, 1, "17a"}, {8, 2, "37"}})),
        accepted("a day file that begins like an own file", "d.txt", "Spielbank Hamburg\nTisch 5\n17\n4\n",
                 spins({17, 4}).as(F::DayFile).at("Spielbank Hamburg", "5")),

        // Plain lists.
        accepted("one number a line, LF", "l.txt", "17\n5\n0\n32\n", spins({17, 5, 0, 32})),
        accepted("mixed separators, CR LF", "l.txt", "17 5,0;32\t8\r\n 1 , 2 \r\n\r\n07\r\n",
                 spins({17, 5, 0, 32, 8, 1, 2, 7})),
        accepted("lone CR line ends, stray text in its line", "l.txt", "1\r2\rx\r3\r4",
                 spins({1, 2, 3, 4}).skipping({{3, 1, "x"}})),
        accepted("flipped by choice", "l.txt", "1\n2\n3\n", spins({3, 2, 1}), flipped()),
        accepted("double zero: an American wheel", "l.txt", "00 1 2 0\n",
                 spins({k00, 1, 2, 0}).on(Wheel::DoubleZero)),
        accepted(
            "numbers out of range, fractions and signs are skipped", "l.txt",
            "17\n37\n-3\n4.5\n  17a\n5\n6\n7\n8\n",
            spins({17, 5, 6, 7, 8}).skipping({{2, 1, "37"}, {3, 1, "-3"}, {4, 1, "4.5"}, {5, 3, "17a"}})),
        accepted("UTF-8 byte order mark", "l.txt",
                 "\xEF\xBB\xBF"
                 "3\n4\n",
                 spins({3, 4})),

        // Day files.
        accepted(
            "day file, newest first, CR LF", "t.txt",
            "Spielbank Wiesbaden\r\nRoulette Tisch 3\r\nDatum: 17.12.2026\r\nneueste "
            "zuerst\r\n5\r\n17\r\n0\r\n",
            spins({0, 17, 5}).as(F::DayFile, O::NewestFirst).at("Spielbank Wiesbaden", "3", "2026-12-17")),
        accepted("a stated order is not turned round by choice", "t.txt", "neueste zuerst\n1 2 3\n",
                 spins({3, 2, 1}).as(F::DayFile, O::NewestFirst), flipped()),
        accepted("day file in Windows-1252, oldest first", "t.txt",
                 "Casino: Bad Homburg\nTisch: 7\n2026-12-17\n\xC4lteste zuerst (Spielbank M\xFCnchen)\n5 "
                 "6\n7, 8\n",
                 spins({5, 6, 7, 8}).as(F::DayFile, O::OldestFirst).at("Bad Homburg", "7", "2026-12-17")),
        accepted("day file with a byte order mark, American, last number first", "t.txt",
                 "\xEF\xBB\xBFSpielbank M\xC3\xBCnchen, Tisch unbekannt\nAmerikanisches Roulette\n"
                 "letzte Zahl zuerst\n1 00 2\n",
                 spins({2, k00, 1})
                     .as(F::DayFile, O::NewestFirst)
                     .on(Wheel::DoubleZero)
                     .at("Spielbank M\xC3\xBCnchen", "")),
        accepted("day file whose header splits like a CSV heading", "t.csv",
                 "Spielbank Wiesbaden, Tisch 3\n17, 5\n0, 12\n",
                 spins({17, 5, 0, 12}).as(F::DayFile).at("Spielbank Wiesbaden", "3")),
        accepted("day file: a sentence among the numbers is skipped whole", "t.txt",
                 "Spielbank Aachen\n1 2 3\nPause bis 14 Uhr\n4 5\n",
                 spins({1, 2, 3, 4, 5})
                     .as(F::DayFile)
                     .at("Spielbank Aachen", "")
                     .skipping({{3, 1, "Pause bis 14 Uhr"}})),

        // CSV.
        accepted("CSV with semicolons, quotes and falling times", "e.csv",
                 "Datum;Uhrzeit;Tisch;Zahl\r\n17.12.2026;14:03:10;\"2\";17\r\n17.12.2026;14:02:30;\"2\";5\r\n"
                 "17.12.2026;9:58:00;\"2\";0\r\n",
                 spins({0, 5, 17}).as(F::Csv, O::NewestFirst).at("", "2", "2026-12-17")),
        accepted("CSV with commas: the column found by its values", "e.txt",
                 "Zeit,Kommentar,Feld\n12:00,\"sagt \"\"hallo\"\"\",17\n12:01,\"a,b\",5\n"
                 "12:02,\"zwei\nZeilen\",36\n",
                 spins({17, 5, 36}).as(F::Csv, O::OldestFirst)),
        accepted("CSV with tabs: the column chosen", "e.tsv", "A\tB\n1\t2\n3\t4\n", spins({2, 4}).as(F::Csv),
                 column("b")),
        refused("CSV: two columns of spins and no heading says which", "e.csv", "A\tB\n1\t2\n3\t4\n",
                "In der CSV-Datei wurde keine Spalte mit den Zahlen gefunden (Spalten: \u201EA\u201C, "
                "\u201EB\u201C). Erwartet wird eine Spalte wie \u201EZahl\u201C oder \u201ENummer\u201C mit "
                "Zahlen von 0 bis 36."),
        refused("CSV: the chosen column is missing", "e.csv", "A\tB\n1\t2\n3\t4\n",
                "Die CSV-Datei hat keine Spalte \u201EWurf\u201C (Spalten: \u201EA\u201C, \u201EB\u201C).",
                column("Wurf")),
        refused(
            "CSV without a number column", "e.csv", "Zeit;Tisch\n12:00;3\n12:01;3\n",
            "In der CSV-Datei wurde keine Spalte mit den Zahlen gefunden (Spalten: \u201EZeit\u201C, "
            "\u201ETisch\u201C). Erwartet wird eine Spalte wie \u201EZahl\u201C oder \u201ENummer\u201C mit "
            "Zahlen von 0 bis 36."),
        accepted("CSV: falling numbering and double zero", "e.csv",
                 "Nr;Zahl;Casino\n3;00;Online\n2;5;Online\n1;17;Online\n",
                 spins({17, 5, k00}).as(F::Csv, O::NewestFirst).on(Wheel::DoubleZero).at("Online", "")),
        accepted("CSV: skipped values placed in characters", "e.csv",
                 "Zeit;Stra\xC3\x9F"
                 "e;Ergebnis\n12:00;K\xC3\xB6nigsallee;37\n12:01;K\xC3\xB6nigsallee;8\n"
                 "12:02;x;9\n12:03;y;10\n",
                 spins({8, 9, 10}).as(F::Csv, O::OldestFirst).skipping({{2, 19, "37"}})),
        accepted("CSV of one column, named .csv", "e.csv", "Zahl\n17\n0\n", spins({17, 0}).as(F::Csv)),

        // JSON.
        accepted("JSON records with rising times", "j.json",
                 "[{\"zahl\": 17, \"zeit\": \"14:00\"},\n {\"zahl\": \"00\", \"zeit\": \"14:01\"},\n"
                 " {\"zahl\": 5, \"zeit\": \"14:02\", \"extra\": [1, {\"a\": null}]}]",
                 spins({17, k00, 5}).as(F::Json, O::OldestFirst).on(Wheel::DoubleZero)),
        accepted("JSON object around falling ids", "j.json",
                 "{\"table\": \"3\", \"casino\": \"Online\", \"date\": \"2026-12-17\", \"tags\": [\"x\"],\n"
                 " \"spins\": [{\"id\": 3, \"number\": 5}, {\"id\": 2, \"number\": 0}, {\"id\": 1, "
                 "\"number\": 17}]}",
                 spins({17, 0, 5}).as(F::Json, O::NewestFirst).at("Online", "3", "2026-12-17")),
        accepted("JSON numbers with stray values", "j.txt", "[17, 5, 37, \"x\", 1, 2, \"\\u0033\"]",
                 spins({17, 5, 1, 2, 3}).as(F::Json).skipping({{1, 9, "37"}, {1, 13, "\"x\""}})),
        refused("JSON with a trailing comma", "j.json", "[{\"zahl\": 17},\n {\"zahl\": 5,}]",
                "Die JSON-Datei l\u00E4sst sich nicht lesen: Zeile 2, Spalte 13: nach dem Komma fehlt ein "
                "Wert. Erwartet wird eine Liste von Eintr\u00E4gen mit je einer Zahl, "
                "zum Beispiel [{\"zahl\": 17}, {\"zahl\": 0}]."),
        refused(
            "JSON nested too deep", "j.json", std::string(100, '[') + std::string(100, ']'),
            "Die JSON-Datei l\u00E4sst sich nicht lesen: Zeile 1, Spalte 65: die Daten sind zu tief "
            "verschachtelt (mehr als 64 Ebenen). Erwartet wird eine Liste von Eintr\u00E4gen mit je einer "
            "Zahl, zum Beispiel [{\"zahl\": 17}, {\"zahl\": 0}]."),
        refused("JSON with text after it", "j.json", "[1, 2]\n[3]",
                "Die JSON-Datei l\u00E4sst sich nicht lesen: Zeile 2, Spalte 1: nach dem Ende der Daten "
                "folgt noch "
                "Text. Erwartet wird eine Liste von Eintr\u00E4gen mit je einer Zahl, zum Beispiel "
                "[{\"zahl\": 17}, {\"zahl\": 0}]."),

        // Refusals.
        refused("JSON without a list of spins", "j.json", "{\"tisch\": 3, \"zahl\": 17}",
                "In der Datei wurde keine Zahl von 0 bis 36 gefunden. " + kExpected),
        refused("empty file", "l.txt", "", "Die Datei ist leer. " + kExpected),
        refused("only blank lines", "l.txt", "\r\n  \n\t\n", "Die Datei ist leer. " + kExpected),
        refused("binary file", "b.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                "Die Datei ist keine Textdatei. " + kExpected),
        refused("control characters without NUL", "b.bin", "\x01\x02\x03\x04 17 5 \x05\x06\x07\x08\x0E\x0F",
                "Die Datei ist keine Textdatei. " + kExpected),
        refused(
            "UTF-16", "u.txt",
            std::string("\xFF\xFE"
                        "1\0\n\0",
                        6),
            "Die Datei ist in UTF-16 gespeichert. Erwartet wird eine Textdatei in UTF-8 oder Windows-1252."),
        refused("no spin in it", "t.txt", "Spielbank Wiesbaden\nTisch 3\n",
                "In der Datei wurde keine Zahl von 0 bis 36 gefunden. " + kExpected),
        refused("more skipped than spins", "l.txt", "1\nx\n 99\n",
                "Die Datei enth\u00E4lt mehr Eintr\u00E4ge, die keine Zahl von 0 bis 36 sind (2), als Zahlen "
                "(1); "
                "\u00FCbernommen wurde nichts. Der erste steht in Zeile 2, Spalte 1: \u201Ex\u201C."),
    };
}

// Has no state of its own; it only gives the rows a suite to run in.
class ImportCase : public testing::TestWithParam<Case> {};

// Runs one row. The source file's name is checked before the two outcomes part, since a refused
// import must carry it as well.
TEST_P(ImportCase, SpinsMetadataOrOneRefusal) {
    const Case& c = GetParam();
    const files::ImportResult result = importPermanence(c.bytes, c.fileName, c.choices);
    EXPECT_EQ(result.permanence.info.sourceFile, c.fileName);
    // A refused row ends here: the text must match as a whole, and no spins may be left over from
    // the part read before the refusal.
    if (!c.refusal.empty()) {
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_TRUE(result.permanence.spins.empty());
        return;
    }
    // Stops at an unexpected refusal and prints its text, instead of adding a failure for each
    // field below.
    ASSERT_TRUE(result.accepted()) << result.refusal;
    const Expected& e = c.expected;
    // Copied into ints, as the two vectors must have the same element type to be compared.
    EXPECT_EQ(std::vector<int>(result.permanence.spins.begin(), result.permanence.spins.end()), e.spins);
    EXPECT_EQ(result.report.format, e.format);
    EXPECT_EQ(result.report.order, e.order);
    // Both conditions are needed: the choice alone must not set the flag when the file states its
    // order or its times reveal it.
    EXPECT_EQ(result.report.flipped, c.choices.flipUnstatedOrder && e.order == FileOrder::Unstated);
    EXPECT_EQ(result.report.spins, e.spins.size());
    // Counted from the expected spins, with both kinds of zero: "00 1 2 0" gives 2.
    std::size_t zeros = 0;
    for (int spin : e.spins)
        zeros += spin == 0 || spin == k00 ? 1 : 0;
    EXPECT_EQ(result.report.zeros, zeros);
    EXPECT_EQ(result.report.skipped, e.skipped);
    // The rows skip far fewer items than the importer keeps, so none may be merely counted; that
    // limit has its own test below.
    EXPECT_EQ(result.report.skippedMore, 0u);
    const files::PermanenceInfo& info = result.permanence.info;
    EXPECT_EQ(info.wheel, e.wheel);
    EXPECT_EQ(info.casino, e.casino);
    EXPECT_EQ(info.table, e.table);
    EXPECT_EQ(info.date, e.date);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportCase, testing::ValuesIn(importCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // gtest takes only letters, digits and underscores in these names,
                             // and no name twice. "day file, newest first, CR LF" becomes
                             // "day_file__newest_first__CR_LF".
                             std::string name;
                             // The cast to unsigned char matters for bytes above 127: std::isalnum
                             // is undefined for negative values.
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(Import, OwnFileKeepsEverySpinBeyondTheWindowsLimit) {
    // The numbers run from 1 to 36 and start again, so the list holds no zero.
    std::string bytes = kOwnHead;
    for (int i = 0; i < 1500; ++i)
        bytes += " " + std::to_string(i % 36 + 1) + " \r\n";
    const auto result = importPermanence(bytes, "p.txt");
    ASSERT_TRUE(result.accepted()) << result.refusal;
    // Must stop the test when it fails, since the next line reads index 1499.
    ASSERT_EQ(result.permanence.spins.size(), 1500u);
    // The last spin shows that the end was not cut or replaced: 1499 % 36 + 1 = 24.
    EXPECT_EQ(result.permanence.spins[1499], 1499 % 36 + 1);
}

// The main window's save writes the system's short date ("3 Jan 2027" under
// Qt's C locale, "1/3/2027" under an English Windows, "Jan 3, 2027" with a
// comma that cuts the line in two): the day is kept, and the label pushed
// down by the comma is no skipped item. Before, only dd.mm.yyyy and
// yyyy-mm-dd were read and the day was lost.
TEST(Import, OwnFileKeepsTheDayOfEveryShortDateTheSaveWrites) {
    // Hides the Case of the table above inside this test.
    struct Case {
        const char* date;
        // The order the system is said to use for slash dates. It decides between two possible
        // readings: 1/3/2027 as month first and 3/1/2027 as day first are both 3 January.
        files::SlashDateOrder system;
        const char* iso;
    };
    // 03/01/2027 needs no system order, as its leading zero marks it as day first. The year 27 in
    // 23.11.27 means 2027; two digits pass for a year only where a day is expected, as in the
    // save's creation line.
    const Case cases[] = {
        {"03.01.2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"3.1.2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"3 Jan 2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"Jan 3, 2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"1/3/2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"1/3/2027", files::SlashDateOrder::MonthFirst, "2027-01-03"},
        {"3/1/2027", files::SlashDateOrder::DayFirst, "2027-01-03"},
        {"03/01/2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"2027-01-03", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"2027/1/3", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"3. 1. 2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"3. J\u00E4nner 2027", files::SlashDateOrder::Unknown, "2027-01-03"},
        {"23.11.27", files::SlashDateOrder::Unknown, "2027-11-23"},
    };
    // Doubles, as the writer takes them; they come back as bytes.
    const std::vector<double> spins = {17, 5, 32};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ImportChoices choices;
        choices.slashDates = c.system;
        // A round trip: the writer's output goes straight into the importer, so a change to the
        // header on either side shows up here.
        const auto result = importPermanence(files::writePermanence(spins, c.date), "p.txt", choices);
        ASSERT_TRUE(result.accepted()) << result.refusal;
        EXPECT_EQ(result.permanence.info.date, c.iso);
        EXPECT_EQ(result.permanence.spins, (std::vector<std::uint8_t>{17, 5, 32}));
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(result.report.skipped.empty()) << result.report.skipped.front().text;
    }
}

// A date column read with the system's order, and a column of times and
// days in American form ordered by the day, not by its first number.
TEST(Import, CsvDatesAndTheirOrderFollowTheirForm) {
    ImportChoices choices;
    // Without this the day would be read as 1 March, since a slash date without a leading zero
    // counts as month first.
    choices.slashDates = files::SlashDateOrder::DayFirst;
    auto result = importPermanence("Datum;Zahl\n3/1/2027;17\n3/1/2027;5\n", "e.csv", choices);
    ASSERT_TRUE(result.accepted()) << result.refusal;
    EXPECT_EQ(result.permanence.info.date, "2027-01-03");

    // No system order is given here; the 31 in second place shows that the month comes first.
    // Compared by their first number, 12 and then 1, the rows would seem to fall, but the days
    // rise from 31 December to 1 January.
    result =
        importPermanence("Zeit;Zahl\n12/31/2026 23:59;17\n1/1/2027 00:01;5\n1/1/2027 00:02;8\n", "e.csv");
    ASSERT_TRUE(result.accepted()) << result.refusal;
    EXPECT_EQ(result.report.order, FileOrder::OldestFirst);
    // Oldest first already, so the spins must keep the order of the rows.
    EXPECT_EQ(result.permanence.spins, (std::vector<std::uint8_t>{17, 5, 8}));
}

TEST(Import, KeepsTheFirstThousandSkippedItemsAndCountsTheRest) {
    std::string bytes;
    // 5000 lines with a spin each, the first 3000 followed by a stray 99. The stray items stay
    // fewer than the spins, or the whole file would be refused.
    for (int i = 0; i < 5000; ++i)
        bytes += std::to_string(i % 37) + (i < 3000 ? " 99\n" : "\n");
    const auto result = importPermanence(bytes, "l.txt");
    ASSERT_TRUE(result.accepted()) << result.refusal;
    EXPECT_EQ(result.report.spins, 5000u);
    // back() below needs a list that is not empty.
    ASSERT_EQ(result.report.skipped.size(), 1000u);
    EXPECT_EQ(result.report.skipped.back(),
              (SkippedItem{1000, result.permanence.spins[999] < 10 ? 3u : 4u, "99"}));
    // 3000 stray items less the 1000 kept.
    EXPECT_EQ(result.report.skippedMore, 2000u);
    const std::string text = files::importReportText(result.report);
    // Zeros fall on i = 0, 37, ... 4995, which makes 136.
    EXPECT_TRUE(
        text.starts_with("Format: Liste\nReihenfolge: ohne Angabe (wie gelesen, \u00E4lteste zuerst)\n"
                         "W\u00FCrfe: 5000, davon Nullen: 136\n"
                         "\u00DCbersprungen: Zeile 1, Spalte 3: \u201E99\u201C\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\u00DCbersprungen: Zeile 20, Spalte 4: \u201E99\u201C\n"
                               "\u00DCbersprungen: 2980 weitere\n"))
        << text;
}

// The report is filled by hand, so that this checks the wording alone and no import takes part.
TEST(Import, ReportTextNamesFormatOrderAndSkippedItems) {
    files::ImportReport report;
    report.format = ImportFormat::DayFile;
    report.order = FileOrder::NewestFirst;
    report.spins = 300;
    report.zeros = 9;
    report.skipped = {{4, 7, "37"}};
    EXPECT_EQ(files::importReportText(report), "Format: Tagesdatei\n"
                                               "Reihenfolge: neueste zuerst (aus der Datei)\n"
                                               "W\u00FCrfe: 300, davon Nullen: 9\n"
                                               "\u00DCbersprungen: Zeile 4, Spalte 7: \u201E37\u201C\n");
    // The same report with the order turned by the user's choice: the text must say that it was
    // not stated in the file. With nothing skipped, the line for skipped items is left out
    // altogether.
    report.order = FileOrder::Unstated;
    report.flipped = true;
    report.skipped.clear();
    EXPECT_EQ(files::importReportText(report),
              "Format: Tagesdatei\n"
              "Reihenfolge: ohne Angabe, umgedreht (neueste zuerst gelesen)\n"
              "W\u00FCrfe: 300, davon Nullen: 9\n");
}

TEST(ImportFile, ReadsARegularFileAndRefusesOthers) {
    const testing_support::TempFolder folder;
    {
        // The inner block closes the stream, so the bytes are in the file before it is read.
        std::ofstream out(folder / "tag.txt", std::ios::binary);
        out << "Tisch 4\n1 2 3\n";
    }
    const auto read = files::importPermanenceFile(folder / "tag.txt");
    ASSERT_TRUE(read.accepted()) << read.refusal;
    EXPECT_EQ(read.permanence.spins, (std::vector<std::uint8_t>{1, 2, 3}));
    // The name alone, without the folder.
    EXPECT_EQ(read.permanence.info.sourceFile, "tag.txt");
    EXPECT_EQ(read.permanence.info.table, "4");

    const std::string unreadable = "Die Datei l\u00E4sst sich nicht \u00F6ffnen. Erwartet wird eine "
                                   "gew\u00F6hnliche Datei, die gelesen werden darf.";
    // A folder and a missing file get the same message.
    EXPECT_EQ(files::importPermanenceFile(folder.path()).refusal, unreadable);
    EXPECT_EQ(files::importPermanenceFile(folder / "fehlt.txt").refusal, unreadable);

    // Sparse: the size is refused before anything is read.
    std::filesystem::resize_file(folder / "tag.txt", 600ull * 1024 * 1024);
    // The message counts a MB as 1024 * 1024 bytes, so the size set above appears as exactly 600.
    EXPECT_EQ(files::importPermanenceFile(folder / "tag.txt").refusal,
              "Die Datei ist mit 600 MB zu gro\u00DF. Erwartet wird eine Permanenz bis 512 MB.");
}

// A plain list of 100 MB: about 27 million spins, in memory as one byte each.
TEST(ImportFile, ReadsAHundredMegabyteList) {
    // Its destructor removes the large file even when an ASSERT leaves the test early.
    const testing_support::TempFolder folder;
    std::string block;
    // An entry takes at most 4 bytes, so a block that stops growing at 8 bytes below 1 MB never
    // exceeds it. It ends with a whole entry, so no two numbers run together where blocks meet.
    for (int i = 0; block.size() < 1024 * 1024 - 8; ++i)
        block += std::to_string(i % 37) + "\r\n";
    // Each entry has exactly one line feed, so counting them gives the spins of a block.
    std::size_t blockSpins = 0;
    for (char c : block)
        blockSpins += c == '\n' ? 1 : 0;
    constexpr std::size_t kBlocks = 100;
    {
        std::ofstream out(folder / "gross.txt", std::ios::binary);
        for (std::size_t i = 0; i < kBlocks; ++i)
            out << block;
    }
    const auto result = files::importPermanenceFile(folder / "gross.txt");
    ASSERT_TRUE(result.accepted()) << result.refusal;
    const std::vector<std::uint8_t>& spins = result.permanence.spins;
    // Checked with ASSERT, as the lines below index into the list.
    ASSERT_EQ(spins.size(), blockSpins * kBlocks);
    EXPECT_EQ(spins[0], 0);
    EXPECT_EQ(spins[36], 36);
    // Each block starts again at 0, so the first spin of the second block is 0 whatever the first
    // one ended with.
    EXPECT_EQ(spins[blockSpins], 0);
    // The last entry of a block has the index blockSpins - 1, and its value is that index modulo
    // 37.
    EXPECT_EQ(spins.back(), (blockSpins - 1) % 37);
    EXPECT_TRUE(result.report.skipped.empty());
}

} // namespace
