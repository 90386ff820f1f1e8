// Dates in imported texts: every short date form the program's save writes
// on Linux and Windows (with Latin digits), month names in English and
// German, the slash date that could be read both ways, and texts that hold
// no date. The forms are those of Qt 6.4's locale data (the short date on
// Linux; tests/window/library/import_dates_test goes through all of them)
// and of the Windows locales as Wine 8 gives them (GetLocaleInfoEx,
// LOCALE_SSHORTDATE), which hold the defaults of Windows itself
// (dd.MM.yyyy, M/d/yyyy, dd/MM/yyyy, d-M-yyyy, yyyy-MM-dd, yyyy/M/d, ...).
#include "files/import/date_text.h"

#include <gtest/gtest.h>
#include <string>

using files::DateReading;
using files::isoDateIn;
using files::SlashDateOrder;

namespace {

constexpr DateReading kPlain{};
constexpr DateReading kDay{SlashDateOrder::Unknown, true};
constexpr DateReading kDayFirstSystem{SlashDateOrder::DayFirst, true};
constexpr DateReading kMonthFirstSystem{SlashDateOrder::MonthFirst, true};

struct Case {
    const char* name;
    std::string text;
    DateReading reading;
    std::string iso; // empty: no date
};

const Case kCases[] = {
    // German and the other forms with dots (de, cs, da, fi, hr, pl, ru, sk, sl, tr, bg, lv).
    {"dd.MM.yyyy", "03.01.2027", kPlain, "2027-01-03"},
    {"d.M.yyyy", "3.1.2027", kPlain, "2027-01-03"},
    {"d.MM.yyyy", "3.01.2027", kPlain, "2027-01-03"},
    {"d. M. yyyy", "3. 1. 2027", kPlain, "2027-01-03"},
    {"d. MM. yyyy", "3. 01. 2027", kPlain, "2027-01-03"},
    {"d.M.yyyy.", "3.1.2027.", kPlain, "2027-01-03"},
    {"dd.MM.yyyy.", "03.01.2027.", kPlain, "2027-01-03"},
    {"d.MM.yyyy.", "3.01.2027.", kPlain, "2027-01-03"},
    {"dd. MM. yyyy.", "03. 01. 2027.", kPlain, "2027-01-03"},
    {"d.MM.yyyy 'г.' in Windows-1252", "3.01.2027 ?.", kPlain, "2027-01-03"},
    {"dd.MM.yy where a day is expected", "03.01.27", kDay, "2027-01-03"},
    {"d.M.yy of the last century", "3.1.98", kDay, "1998-01-03"},
    {"dd.MM.yy only where a day is expected", "03.01.27", kPlain, ""},
    // Dashes: day first (nl, da, as, ...).
    {"dd-MM-yyyy", "03-01-2027", kPlain, "2027-01-03"},
    {"d-M-yyyy", "3-1-2027", kPlain, "2027-01-03"},
    // Slashes.
    {"M/d/yyyy of an English Windows", "1/3/2027", kPlain, "2027-01-03"},
    {"MM/dd/yyyy where the system writes month first", "01/03/2027", kMonthFirstSystem, "2027-01-03"},
    {"d/M/yyyy where the system writes day first", "1/3/2027", kDayFirstSystem, "2027-03-01"},
    {"dd/MM/yyyy: a leading zero is British", "01/03/2027", kPlain, "2027-03-01"},
    {"d/MM/yyyy: a leading zero is day first", "3/01/2027", kPlain, "2027-01-03"},
    {"a day above 12 decides", "13/1/2027", kMonthFirstSystem, "2027-01-13"},
    {"a day above 12 in second place decides", "1/13/2027", kDayFirstSystem, "2027-01-13"},
    {"dd/MM yyyy", "03/01 2027", kPlain, "2027-01-03"},
    {"an Arabic short date's marks lost", "3?/1?/2027", kDayFirstSystem, "2027-01-03"},
    {"M/d/yy where a day is expected", "1/3/27", kDay, "2027-01-03"},
    // Year first (ISO, sv, lt, ja, zh, hu, ko, mn, ...).
    {"yyyy-MM-dd", "2027-01-03", kPlain, "2027-01-03"},
    {"yyyy-M-d", "2027-1-3", kPlain, "2027-01-03"},
    {"yyyy/M/d", "2027/1/3", kPlain, "2027-01-03"},
    {"yyyy/MM/dd", "2027/01/03", kPlain, "2027-01-03"},
    {"yyyy.MM.dd", "2027.01.03", kPlain, "2027-01-03"},
    {"yyyy. M. d.", "2027. 1. 3.", kPlain, "2027-01-03"},
    {"yyyy. MM. dd.", "2027. 01. 03.", kPlain, "2027-01-03"},
    {"yyyy年M月d日 in Windows-1252", "2027?1?3?", kPlain, "2027-01-03"},
    {"ISO with a time", "2027-01-03T14:05:00", kPlain, "2027-01-03"},
    // Month names.
    {"d MMM yyyy of Qt's C locale", "3 Jan 2027", kPlain, "2027-01-03"},
    {"MMM d, yyyy", "Jan 3, 2027", kPlain, "2027-01-03"},
    {"MMMM d, yyyy", "January 3, 2027", kPlain, "2027-01-03"},
    {"MMMM d yyyy", "November 23 2027", kPlain, "2027-11-23"},
    {"dd-MMM-yyyy", "03-Jan-2027", kPlain, "2027-01-03"},
    {"dd-MMM-yy where a day is expected", "03-Jan-27", kDay, "2027-01-03"},
    {"d. MMMM yyyy", "3. Januar 2027", kPlain, "2027-01-03"},
    {"d. MMM. yyyy", "3. Jan. 2027", kPlain, "2027-01-03"},
    {"Austrian January", "3. J\u00E4nner 2027", kPlain, "2027-01-03"},
    {"März", "3. M\u00E4rz 2027", kPlain, "2027-03-03"},
    {"M\u00E4r.", "3. M\u00E4r. 2027", kPlain, "2027-03-03"},
    {"Mrz", "3 Mrz 2027", kPlain, "2027-03-03"},
    {"Maerz", "3. Maerz 2027", kPlain, "2027-03-03"},
    {"capital umlaut", "3. M\u00C4RZ 2027", kPlain, "2027-03-03"},
    {"Mai, lower case", "3 mai 2027", kPlain, "2027-05-03"},
    {"Sept.", "1. Sept. 2027", kPlain, "2027-09-01"},
    {"Okt", "1 Okt 2027", kPlain, "2027-10-01"},
    {"Dez", "31. Dez. 2027", kPlain, "2027-12-31"},
    {"Oct, month first", "Oct 31, 2027", kPlain, "2027-10-31"},
    // In a line.
    {"the save's creation line", "Erzeugt von Zintu am: Jan 3, 2027", kDay, "2027-01-03"},
    {"a date with a time", "Datum: 17.12.2026 14:05", kPlain, "2026-12-17"},
    {"the first of two", "vom 1.2.2025 bis 3.2.2025", kPlain, "2025-02-01"},
    // No date.
    {"a day that is none", "29.02.2027", kPlain, ""},
    {"a leap day", "29.02.2028", kPlain, "2028-02-29"},
    {"a month that is none", "2027-13-01", kPlain, ""},
    {"day 32", "32.01.2027", kPlain, ""},
    {"a time", "14:03:10", kDay, ""},
    {"a row of numbers", "1.2.10.5", kDay, ""},
    {"numbers with blanks", "17 5 2027", kPlain, ""},
    {"a word that begins like a month", "Mainz 3 2027", kPlain, ""},
    {"a month inside a word", "Tisch Jannik 3, 2027", kPlain, ""},
    {"a year of three digits", "3.1.202", kPlain, ""},
    {"too many digits before", "123.1.2027", kPlain, ""},
    {"nothing", "", kPlain, ""},
};

} // namespace

TEST(DateText, ReadsEveryShortDateTheSaveWritesAndNothingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isoDateIn(c.text, c.reading), c.iso) << c.text;
    }
}

// Where the date lies, for the order of a column of times and dates.
TEST(DateText, SaysWhereTheDateLies) {
    const std::string text = "am 3. Jan. 2027 um 14:05";
    const auto date = files::dateAt(text, 3);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->iso(), "2027-01-03");
    EXPECT_EQ(date->begin, 3u);
    EXPECT_EQ(text.substr(date->end), " um 14:05");
    EXPECT_FALSE(files::dateAt(text, 4)) << "inside a number";
    EXPECT_FALSE(files::dateAt("Januar", 1)) << "inside a word";
}
