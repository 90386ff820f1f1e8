// Permanences of the library written as the program's own permanence file
// and as CSV, byte for byte; the names of exported files.
#include "files/library/permanence_export.h"
#include "files/permanence_reader.h"

#include <gtest/gtest.h>

using files::Permanence;
using files::Wheel;

namespace {

// The source file and import day stay at their defaults, since the exports tested here show
// neither. In `spins` the value 0 is the zero and 37 the double zero.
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

TEST(PermanenceExport, WritesTheProgramsOwnPermanenceFile) {
    // The table comes in as UTF-8 and goes out with one byte per umlaut, so ü is \xFC. The casino
    // given is not written: the first line is fixed. The permanence has its own day, 2024-01-05,
    // which becomes 05.01.2024, and the day passed as second argument goes unused.
    EXPECT_EQ(files::permanenceFileBytes(permanenceOf("Spielbank Hamburg", "T\u00FCr 3", "2024-01-05",
                                                      Wheel::DoubleZero, {0, 37, 5, 36}),
                                         "18.12.2026"),
              "Spielbank Betvoyager\r\n"
              "Tisch T\xFCr 3\r\n"
              "Erzeugt von Zintu am: 05.01.2024\r\n"
              "W\xFCrfe:\r\n"
              " 0 \r\n"
              " 00 \r\n"
              " 5 \r\n"
              " 36 \r\n");
    // Without a day of its own the permanence takes the day passed in, and an empty table becomes
    // "unbekannt". The four head lines are written even when no spin follows.
    EXPECT_EQ(files::permanenceFileBytes(permanenceOf("", "", "", Wheel::WithoutZero, {}), "18.12.2026"),
              "Spielbank Betvoyager\r\n"
              "Tisch unbekannt\r\n"
              "Erzeugt von Zintu am: 18.12.2026\r\n"
              "W\xFCrfe:\r\n");
}

// The window's reader takes the file back: the numbers 1 to 36 in order, the
// zeros skipped as the window has none.
TEST(PermanenceExport, ThePermanenceFileIsReadByTheWindowsReader) {
    const std::string bytes = files::permanenceFileBytes(
        permanenceOf("A", "1", "2024-01-05", Wheel::DoubleZero, {7, 0, 37, 36, 1}), "18.12.2026");
    const files::ReadResult read = files::readPermanence(std::string_view(bytes));
    EXPECT_EQ(read.status, files::ReadStatus::Read);
    // 36 stands before 1, so a reader that sorted its numbers would fail here.
    EXPECT_EQ(read.spins, (std::vector<double>{7, 36, 1}));
}

TEST(PermanenceExport, WritesOneCsvRowPerSpin) {
    const std::vector<files::NumberedPermanence> permanences = {
        {3, permanenceOf("Spielbank M\u00FCnchen", "Tisch; \"2\"", "2024-02-29", Wheel::SingleZero, {0, 12})},
        {17, permanenceOf("", "", "", Wheel::DoubleZero, {37})},
        {18, permanenceOf("Leer", "1", "2024-03-01", Wheel::WithoutZero, {})},
        {20, permanenceOf("Online", "", "2024-03-02", Wheel::WithoutZero, {36})},
    };
    // "Nr" is the library's number, not a position in the list, and "Wurf" starts at 1 for each
    // permanence. Number 18 has no spins and so no row. A field with a semicolon or quotes is put
    // in quotes and its own quotes are doubled: Tisch; "2" becomes "Tisch; ""2""".
    EXPECT_EQ(files::permanenceCsvBytes(permanences),
              "\xEF\xBB\xBFNr;Casino;Tisch;Datum;Rad;Wurf;Zahl\r\n"
              "3;Spielbank M\u00FCnchen;\"Tisch; \"\"2\"\"\";29.02.2024;"
              "europ\u00E4isch;1;0\r\n"
              "3;Spielbank M\u00FCnchen;\"Tisch; \"\"2\"\"\";29.02.2024;"
              "europ\u00E4isch;2;12\r\n"
              "17;;;;amerikanisch;1;00\r\n"
              "20;Online;;02.03.2024;ohne Null;1;36\r\n");
    EXPECT_EQ(files::permanenceCsvBytes({}), "\xEF\xBB\xBFNr;Casino;Tisch;Datum;Rad;Wurf;Zahl\r\n");
}

TEST(PermanenceExport, NamesFilesSoThatEverySystemTakesThem) {
    struct Case {
        files::LibraryEntry entry;
        std::string name;
    };
    const auto entryOf = [](std::uint64_t id, const std::string& casino, const std::string& table,
                            const std::string& date) {
        files::LibraryEntry entry;
        entry.id = id;
        entry.info.casino = casino;
        entry.info.table = table;
        entry.info.date = date;
        return entry;
    };
    // Empty fields vanish together with their blank, and the number at the end keeps files of
    // equal casino, table and day apart. The 59 letters and the two-byte ü make 61 bytes; the name
    // drops the ü whole, as half of it would be no valid UTF-8. "CON" alone is a device name on
    // Windows, which the added number avoids.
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
