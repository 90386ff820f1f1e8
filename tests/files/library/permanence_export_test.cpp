// Permanences of the library written as the program's own permanence file
// and as CSV, byte for byte; the names of exported files.
#include "files/import/permanence_import.h"
#include "files/library/permanence_export.h"
#include "files/permanence_reader.h"

#include <gtest/gtest.h>

using files::Permanence;
using files::Wheel;

namespace {

// Checks how a permanence is turned into bytes for export: the program's own text file, a CSV
// table and a file name. The expected bytes are written out in full, so a changed blank, line end
// or code page shows up. The text file is also given to the importer, which must return casino,
// table, day, wheel and spins unchanged, and to the window's reader, which keeps just the numbers
// 1 to 36. All tests build their permanences in memory, with 37 standing for the double zero, and
// need no order among themselves.
Permanence permanenceOf(const std::string& casino, const std::string& table, const std::string& date,
                        Wheel wheel, std::vector<std::uint8_t> spins) {
    Permanence permanence;
    permanence.info.casino = casino;
    permanence.info.table = table;
    permanence.info.date = date;
    permanence.info.wheel = wheel;
    permanence.spins = std::move(spins);
    return permanence;
}

} // namespace

// The file is in Windows-1252 (\xFC is ü), while the permanence holds UTF-8. The spin 37 becomes "
// 00 " and the day 2024-01-05 becomes 05.01.2024. In the last expectation a literal is split after
// \xF3, since a hex escape takes in all hex digits that follow and would swallow the "d".
TEST(PermanenceExport, WritesTheProgramsOwnPermanenceFile) {
    // The day of the permanence is known, so the second argument, the day of the export, must not
    // appear anywhere.
    EXPECT_EQ(files::permanenceFileBytes(permanenceOf("Spielbank Hamburg", "T\u00FCr 3", "2024-01-05",
                                                      Wheel::DoubleZero, {0, 37, 5, 36}),
                                         "18.12.2026"),
              "Spielbank Betvoyager\r\n"
              "Tisch T\xFCr 3\r\n"
              "Erzeugt von Zintu am: 05.01.2024\r\n"
              "W\xFCrfe:\r\n"
              "- Casino: Spielbank Hamburg\r\n"
              "- Tisch: T\xFCr 3\r\n"
              "- Spieltag: 05.01.2024\r\n"
              "- Rad: amerikanisch\r\n"
              " 0 \r\n"
              " 00 \r\n"
              " 5 \r\n"
              " 36 \r\n");
    // With nothing known, the heading falls back to "unbekannt" and to the day of the export, but
    // the lines starting with "- " stay empty, without a blank at the end. An importer can thus
    // tell an unknown table from one really named "unbekannt".
    EXPECT_EQ(files::permanenceFileBytes(permanenceOf("", "", "", Wheel::WithoutZero, {}), "18.12.2026"),
              "Spielbank Betvoyager\r\n"
              "Tisch unbekannt\r\n"
              "Erzeugt von Zintu am: 18.12.2026\r\n"
              "W\xFCrfe:\r\n"
              "- Casino:\r\n"
              "- Tisch:\r\n"
              "- Spieltag:\r\n"
              "- Rad: ohne Null\r\n");
    // A comma keeps its line one item; what the code page lacks is escaped.
    EXPECT_EQ(files::permanenceFileBytes(permanenceOf("\u0141\u00F3d\u017A 50%", "3, \"links\"", "2024-01-05",
                                                      Wheel::SingleZero, {}),
                                         "18.12.2026"),
              "Spielbank Betvoyager\r\n"
              "\"Tisch 3, 'links'\"\r\n"
              "Erzeugt von Zintu am: 05.01.2024\r\n"
              "W\xFCrfe:\r\n"
              "- Casino: %C5%81\xF3"
              "d%C5%BA 50%25\r\n"
              "\"- Tisch: 3, %22links%22\"\r\n"
              "- Spieltag: 05.01.2024\r\n"
              "- Rad: europ\xE4isch\r\n");
}

// An exported file imports as the same permanence, casino, table, day and
// wheel included (before, every casino came back as "Betvoyager", a day not
// known as the day of the export, and a European wheel without a zero as
// "ohne Null"); and the main window's reader still takes it, its numbers 1
// to 36 in order.
TEST(PermanenceExport, APermanenceFileImportsAsTheSamePermanence) {
    struct Case {
        const char* name;
        Permanence permanence;
    };
    // Each case has something that a careless round trip loses. The wheel cannot be told from the
    // spins (a double-zero wheel with just 0, 1, 2), an empty day must not become the day of the
    // export, and blanks or line ends inside a name must survive a format made of lines.
    const Case cases[] = {
        {"a day, zeros", permanenceOf("Hamburg", "3", "2024-01-05", Wheel::SingleZero, {0, 5, 0, 36, 17})},
        {"no day", permanenceOf("Wiesbaden", "1", "", Wheel::SingleZero, {5, 0, 12})},
        {"European without a zero",
         permanenceOf("Baden-Baden", "2", "2024-02-29", Wheel::SingleZero, {1, 2, 3})},
        {"American without 00", permanenceOf("Las Vegas", "7", "2023-12-31", Wheel::DoubleZero, {0, 1, 2})},
        {"00 and 0", permanenceOf("Online", "", "2024-03-01", Wheel::DoubleZero, {37, 0, 37, 14})},
        {"no zero", permanenceOf("Betvoyager", "", "2026-12-18", Wheel::WithoutZero, {7, 8, 9})},
        {"nothing known", permanenceOf("", "", "", Wheel::WithoutZero, {1})},
        {"umlauts",
         permanenceOf("Spielbank Bad D\u00FCrkheim", "T\u00FCr 3", "2024-01-05", Wheel::SingleZero, {4})},
        {"a table named unbekannt",
         permanenceOf("Spielbank M\u00FCnchen", "unbekannt", "", Wheel::SingleZero, {4})},
        {"commas, quotes, percent", permanenceOf("Casino \"Royal\", Kurhaus 100%", "Tisch 3, links",
                                                 "2024-01-05", Wheel::SingleZero, {5, 6})},
        {"line ends, tabs, blanks at the ends",
         permanenceOf(" Kurhaus\t", "Roulette\r\n2 ", "2024-01-05", Wheel::SingleZero, {5})},
        {"characters Windows-1252 lacks",
         permanenceOf("\u0141\u00F3d\u017A \u20AC \u5B9D", "\u039A", "2024-01-05", Wheel::SingleZero, {5})},
        {"a separator and an end marker", permanenceOf("-=", "=-", "2024-01-05", Wheel::SingleZero, {5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = files::permanenceFileBytes(c.permanence, "18.12.2026");
        const files::ImportResult imported = files::importPermanence(bytes, "export.txt");
        // Ends the whole test on a refusal, as the fields compared below would mean nothing then;
        // the later cases do not run.
        ASSERT_TRUE(imported.accepted()) << imported.refusal;
        EXPECT_EQ(imported.report.format, files::ImportFormat::ProgramFile);
        // The information lines must be understood as such and not reported as lines passed over.
        EXPECT_TRUE(imported.report.skipped.empty());
        const files::PermanenceInfo& info = imported.permanence.info;
        EXPECT_EQ(info.casino, c.permanence.info.casino);
        EXPECT_EQ(info.table, c.permanence.info.table);
        EXPECT_EQ(info.date, c.permanence.info.date);
        EXPECT_EQ(info.wheel, c.permanence.info.wheel);
        EXPECT_EQ(imported.permanence.spins, c.permanence.spins);

        // The same bytes go through the second reader, which must not stumble over the added "- "
        // lines.
        const files::ReadResult read = files::readPermanence(std::string_view(bytes));
        EXPECT_EQ(read.status, files::ReadStatus::Read);
        std::vector<double> numbers;
        for (const std::uint8_t spin : c.permanence.spins) {
            // Drops 0 and 37 from what is expected: {0, 5, 0, 36, 17} leaves 5, 36, 17, and {37,
            // 0, 37, 14} leaves 14.
            if (spin >= 1 && spin <= 36)
                numbers.push_back(spin);
        }
        EXPECT_EQ(read.spins, numbers);
    }
}

// The window's reader takes the file back: the numbers 1 to 36 in order, the
// zeros skipped as the window has none.
TEST(PermanenceExport, ThePermanenceFileIsReadByTheWindowsReader) {
    // The heading holds digits too, table 1 and the day 05.01.2024; none of them may turn up among
    // the spins.
    const std::string bytes = files::permanenceFileBytes(
        permanenceOf("A", "1", "2024-01-05", Wheel::DoubleZero, {7, 0, 37, 36, 1}), "18.12.2026");
    const files::ReadResult read = files::readPermanence(std::string_view(bytes));
    EXPECT_EQ(read.status, files::ReadStatus::Read);
    EXPECT_EQ(read.spins, (std::vector<double>{7, 36, 1}));
}

TEST(PermanenceExport, WritesOneCsvRowPerSpin) {
    // The first column repeats the given number, and the count of spins starts at 1 again for each
    // permanence. Number 18 has no spins and so leaves no row at all.
    const std::vector<files::NumberedPermanence> permanences = {
        {3, permanenceOf("Spielbank M\u00FCnchen", "Tisch; \"2\"", "2024-02-29", Wheel::SingleZero, {0, 12})},
        {17, permanenceOf("", "", "", Wheel::DoubleZero, {37})},
        {18, permanenceOf("Leer", "1", "2024-03-01", Wheel::WithoutZero, {})},
        {20, permanenceOf("Online", "", "2024-03-02", Wheel::WithoutZero, {36})},
    };
    // Unlike the permanence file, the CSV is UTF-8 behind a byte order mark. A field with a
    // semicolon or quotes is put in quotes and its own quotes are doubled; 37 is written as 00.
    EXPECT_EQ(files::permanenceCsvBytes(permanences),
              "\xEF\xBB\xBFNr;Casino;Tisch;Datum;Rad;Wurf;Zahl\r\n"
              "3;Spielbank M\u00FCnchen;\"Tisch; \"\"2\"\"\";29.02.2024;"
              "europ\u00E4isch;1;0\r\n"
              "3;Spielbank M\u00FCnchen;\"Tisch; \"\"2\"\"\";29.02.2024;"
              "europ\u00E4isch;2;12\r\n"
              "17;;;;amerikanisch;1;00\r\n"
              "20;Online;;02.03.2024;ohne Null;1;36\r\n");
    // Without permanences the heading row still stands.
    EXPECT_EQ(files::permanenceCsvBytes({}), "\xEF\xBB\xBFNr;Casino;Tisch;Datum;Rad;Wurf;Zahl\r\n");
}

TEST(PermanenceExport, NamesFilesSoThatEverySystemTakesThem) {
    struct Case {
        files::LibraryEntry entry;
        std::string name;
    };
    // Sets just the id and the three texts the expected names are made of.
    const auto entryOf = [](std::uint64_t id, const std::string& casino, const std::string& table,
                            const std::string& date) {
        files::LibraryEntry entry;
        entry.id = id;
        entry.info.casino = casino;
        entry.info.table = table;
        entry.info.date = date;
        return entry;
    };
    // Parts not known are left out with their blank, so an entry without any is "Nr 1.txt". Ten
    // forbidden characters become ten underscores; blanks and dots around "Tisch" go. "CON" alone
    // is a device name on Windows, but "CON Nr 3" is not. The last casino has 61 bytes in UTF-8,
    // and its ü is dropped whole, not cut between its two bytes.
    for (const Case& c : {
             Case{entryOf(17, "Hamburg", "Tisch 3", "2024-01-05"), "2024-01-05 Hamburg Tisch 3 Nr 17.txt"},
             Case{entryOf(1, "", "", ""), "Nr 1.txt"},
             Case{entryOf(2, "a/b\\c:d*e?f\"g<h>i|j\tk", " ..Tisch.. ", ""),
                  "a_b_c_d_e_f_g_h_i_j_k Tisch Nr 2.txt"},
             Case{entryOf(3, "CON", "", ""), "CON Nr 3.txt"},
             Case{entryOf(4, std::string(59, 'x') + "\u00FC", "", ""), std::string(59, 'x') + " Nr 4.txt"},
         }) {
        EXPECT_EQ(files::exportFileName(c.entry), c.name);
    }
}
