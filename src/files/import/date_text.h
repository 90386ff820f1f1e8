#pragma once

// Dates in the texts of imported files, above all the creation line the
// program's own save writes ("Erzeugt von Zintu am: " and the day in the
// short form of the regional settings, its year widened to four digits).
// Read as UTF-8; every form found on Linux (Qt's locale data) and on
// Windows (the system's short date) whose digits are Latin:
//
//   day first    03.01.2027, 3.1.2027, 3. 1. 2027, 3.1.2027., 03/01/2027,
//                3/01/2027, 03-01-2027, 3-1-2027, 03/01 2027
//   month first  1/3/2027, 01/03/2027 (American)
//   year first   2027-01-03, 2027/1/3, 2027.01.03, 2027. 1. 3.
//   month names  3 Jan 2027 (Qt's C locale), 3. Januar 2027, 03-Jan-2027,
//                Jan 3, 2027, January 3 2027; English and German names,
//                full or short, with or without a full stop (Mär, Mrz,
//                März, Maerz, Jän, Sept, ...)
//   lost marks   3?/1?/2027, 2027?1?3? (what Windows-1252 makes of an Arabic
//                date's right-to-left marks and of 2027年1月3日)
//
// Not read: dates in other digits (Arabic-Indic, Bengali, ...), which the
// save's Windows-1252 turns into "?"; the year-day-month forms and the
// month-first form with dots that only a few locales of Wine's data have
// (Kyrgyz, Uyghur, N'Ko, Ngomba): they are taken as year-month-day and as
// day first.
//
// Dots and dashes put the day first wherever the year is last; only the
// slash is used both ways. A slash date whose first number is above 12 is
// day first, whose second is above 12 month first. When both could be the
// month (1/3/2027), the order of the importing system's own short date
// decides where it writes slashes (the file was most likely saved on the
// machine that imports it); otherwise a date written with a leading zero
// is day first (03/01/2027: British, French, Spanish and Italian systems)
// and one without is month first (1/3/2027: the American form, which an
// English Windows writes).
//
// A year of two digits (03.01.27), which the program's save never writes but
// other programs and older files may, is read only where a day is expected,
// and as 2000 to 2068 or 1969 to 1999 (the rule of POSIX strptime): a time
// such as 14.03.10 would otherwise be taken for a day.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// How the importing system orders day and month in its own short date.
enum class SlashDateOrder { Unknown, DayFirst, MonthFirst };

struct DateReading {
    SlashDateOrder slashes = SlashDateOrder::Unknown;
    bool twoDigitYears = false;
};

struct FoundDate {
    int year = 0;
    int month = 0;
    int day = 0;
    std::size_t begin = 0;
    std::size_t end = 0;     // just after the date
    std::string iso() const; // "YYYY-MM-DD"
};

// The date that begins at `pos`; nothing when none does (or `pos` is inside
// a number or a word).
std::optional<FoundDate> dateAt(std::string_view text, std::size_t pos, DateReading reading = {});

// The first date in a text as "YYYY-MM-DD"; empty when there is none.
std::string isoDateIn(std::string_view text, DateReading reading = {});

} // namespace files
