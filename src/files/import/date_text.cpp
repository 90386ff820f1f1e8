/*
 * Finds calendar dates in free text by trying a few fixed shapes at one byte position after
 * another. The character at the position decides which shapes are tried: a digit leads to the
 * all-number form and then to day, month name and year, a letter to month name, day and year. Each
 * shape moves an offset through the text, gives up at the first part that does not fit, and hands
 * its three numbers to one common calendar check. Nothing is kept between calls, so a failed
 * attempt costs only its time.
 */
#include "date_text.h"

#include "import_text.h"

#include <array>

namespace files {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII letters and the bytes of UTF-8 characters beyond ASCII (umlauts).
bool isLetter(char c) {
    // Where char is signed, a byte such as 0xC3 is negative, so without the cast it would never
    // reach 0x80 and "März" would break off after its M.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// Counts from pos as long as `kind` holds and gives 0 at the end of the text, so callers may ask
// about a position just behind their last part.
std::size_t runOf(std::string_view text, std::size_t pos, bool (*kind)(char)) {
    std::size_t end = pos;
    while (end < text.size() && kind(text[end]))
        ++end;
    return end - pos;
}

std::size_t digitRun(std::string_view text, std::size_t pos) {
    return runOf(text, pos, isDigit);
}

// Checks nothing itself: the caller must have measured the digits with digitRun. The callers here
// pass at most four, so the int cannot overflow.
int valueOf(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 10 + (text[pos + i] - '0');
    return value;
}

// The month is tested before it serves as an index into the table. The year limits also reject
// numbers that merely look like a date, such as 1.1.1000.
bool validDay(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1)
        return false;
    // 29 February is settled here by the leap year rule: 2024 and 2000 pass, 2023 and 1900 fail.
    // The 29 in the table therefore only has to turn away the 30th and later.
    if (month == 2 && day == 29)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[static_cast<std::size_t>(month - 1)];
}

// The one way to a result for the three date shapes, so a FoundDate they return is a real day. An
// impossible one such as 31.02.2027 counts as no date, and the search goes on.
std::optional<FoundDate> found(int year, int month, int day, std::size_t begin, std::size_t end) {
    if (!validDay(year, month, day))
        return std::nullopt;
    return FoundDate{year, month, day, begin, end};
}

// A year of two digits as POSIX strptime reads it.
int widenedYear(int year) {
    // 27 becomes 2027 and 68 becomes 2068, while 69 becomes 1969.
    return year <= 68 ? 2000 + year : 1900 + year;
}

// Takes two blanks at most. A third stays in the text, the digit run expected next is then empty,
// and the caller drops the date.
std::size_t blanksAt(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && end - pos < 2 && text[end] == ' ')
        ++end;
    return end - pos;
}

// The month a word names, English or German, full or short; 0 for none.
int monthOf(std::string_view word) {
    struct Name {
        std::string_view name;
        int month;
    };
    static constexpr std::array kNames{
        Name{"januar", 1},    Name{"january", 1},   Name{"j\u00E4nner", 1}, Name{"jaenner", 1},
        Name{"jan", 1},       Name{"j\u00E4n", 1},  Name{"februar", 2},     Name{"february", 2},
        Name{"feber", 2},     Name{"feb", 2},       Name{"m\u00E4rz", 3},   Name{"maerz", 3},
        Name{"march", 3},     Name{"m\u00E4r", 3},  Name{"mrz", 3},         Name{"mar", 3},
        Name{"april", 4},     Name{"apr", 4},       Name{"mai", 5},         Name{"may", 5},
        Name{"juni", 6},      Name{"june", 6},      Name{"jun", 6},         Name{"juli", 7},
        Name{"july", 7},      Name{"jul", 7},       Name{"august", 8},      Name{"aug", 8},
        Name{"september", 9}, Name{"sept", 9},      Name{"sep", 9},         Name{"oktober", 10},
        Name{"october", 10},  Name{"okt", 10},      Name{"oct", 10},        Name{"november", 11},
        Name{"nov", 11},      Name{"dezember", 12}, Name{"december", 12},   Name{"dez", 12},
        Name{"dec", 12},
    };
    // The whole word has to match, so the order of the names does not matter and "mar" cannot hide
    // "march". An empty word matches none, which is how callers learn that no letters stood there.
    const std::string lower = lowerAscii(word);
    for (const Name& name : kNames) {
        if (lower == name.name)
            return name.month;
    }
    return 0;
}

// Blanks, full stops, commas, dashes and slashes between the parts of a
// date with a month's name: up to three of them; at least one where
// `needed`.
std::size_t nameSeparatorsAt(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && end - pos < 3 &&
           (text[end] == ' ' || text[end] == '.' || text[end] == ',' || text[end] == '-' || text[end] == '/'))
        ++end;
    return end - pos;
}

// A year of four digits at `pos`, or of two where they are read; its value
// and its end.
std::optional<std::pair<int, std::size_t>> yearAt(std::string_view text, std::size_t pos,
                                                  DateReading reading) {
    // The whole run is measured first, so neither "202" nor the beginning of "20271" passes for a
    // year.
    const std::size_t run = digitRun(text, pos);
    if (run == 4)
        return std::pair{valueOf(text, pos, 4), pos + 4};
    if (run == 2 && reading.twoDigitYears)
        return std::pair{widenedYear(valueOf(text, pos, 2)), pos + 2};
    return std::nullopt;
}

// "3 Jan 2027", "3. Januar 2027", "03-Jan-2027": the day at `pos`.
std::optional<FoundDate> dayNameYearAt(std::string_view text, std::size_t pos, DateReading reading) {
    // In "3. Januar 2027" the day takes offset 0, the separators 1 and 2, the name 3 to 8, one
    // blank 9 and the year 10 to 13, so begin is 0 and end is 14.
    const std::size_t dayDigits = digitRun(text, pos);
    if (dayDigits == 0 || dayDigits > 2)
        return std::nullopt;
    std::size_t at = pos + dayDigits;
    const std::size_t before = nameSeparatorsAt(text, at);
    if (before == 0)
        return std::nullopt;
    at += before;
    const std::size_t letters = runOf(text, at, isLetter);
    // `at` grows only by lengths measured in the text and so never passes its size; substr would
    // throw beyond it.
    const int month = monthOf(text.substr(at, letters));
    if (month == 0)
        return std::nullopt;
    at += letters;
    const std::size_t after = nameSeparatorsAt(text, at);
    if (after == 0)
        return std::nullopt;
    const auto year = yearAt(text, at + after, reading);
    if (!year)
        return std::nullopt;
    return found(year->first, month, valueOf(text, pos, dayDigits), pos, year->second);
}

// "Jan 3, 2027", "January 3 2027": the month's name at `pos`.
std::optional<FoundDate> nameDayYearAt(std::string_view text, std::size_t pos, DateReading reading) {
    // "Jan 3, 2027" gives three letters, one blank, the day at offset 4, two separators and the
    // year at 7, with end at 11.
    const std::size_t letters = runOf(text, pos, isLetter);
    const int month = monthOf(text.substr(pos, letters));
    if (month == 0)
        return std::nullopt;
    std::size_t at = pos + letters;
    const std::size_t before = nameSeparatorsAt(text, at);
    if (before == 0)
        return std::nullopt;
    at += before;
    const std::size_t dayDigits = digitRun(text, at);
    // A month followed directly by its year ("January 2027") stops here, as four digits cannot be
    // a day.
    if (dayDigits == 0 || dayDigits > 2)
        return std::nullopt;
    const int day = valueOf(text, at, dayDigits);
    at += dayDigits;
    const std::size_t after = nameSeparatorsAt(text, at);
    if (after == 0)
        return std::nullopt;
    const auto year = yearAt(text, at + after, reading);
    if (!year)
        return std::nullopt;
    return found(year->first, month, day, pos, year->second);
}

// A mark the code page lacks, written as "?": the right-to-left marks of an
// Arabic short date, or the signs of a Chinese one (2027年1月3日).
constexpr char kLostMark = '?';

// Three numbers with "." "/" or "-" between them (a blank may follow each,
// and "03/01 2027" has a blank for its second); a lost mark may stand before
// a separator, and after a year of four digits a lost mark may be one.
std::optional<FoundDate> numericAt(std::string_view text, std::size_t pos, DateReading reading) {
    // One or two digits begin with the day or month, four with the year; other lengths fit no
    // form.
    const std::size_t first = digitRun(text, pos);
    if (first == 0 || first == 3 || first > 4)
        return std::nullopt;
    std::size_t at = pos + first;
    // The mark is dropped only when something other than a digit or a second mark follows. In
    // "3?/1?/2027" the slash becomes the separator, while in "2027?1?3" the mark stays and is the
    // separator itself.
    if (at < text.size() && text[at] == kLostMark && at + 1 < text.size() && text[at + 1] != kLostMark &&
        !isDigit(text[at + 1]))
        ++at;
    if (at >= text.size())
        return std::nullopt;
    const char separator = text[at];
    if (separator != '.' && separator != '/' && separator != '-' && !(separator == kLostMark && first == 4))
        return std::nullopt;
    ++at;
    at += blanksAt(text, at);
    const std::size_t secondAt = at;
    const std::size_t second = digitRun(text, at);
    if (second == 0 || second > 2)
        return std::nullopt;
    at += second;
    // When the mark is the separator it must not be dropped here, or the comparison below would
    // miss it.
    if (separator != kLostMark && at < text.size() && text[at] == kLostMark)
        ++at;
    if (at >= text.size())
        return std::nullopt;
    bool sameSeparator = true;
    // Both separators have to be the same, so "3.1/2027" is no date; the blank of "03/01 2027" is
    // the one exception.
    if (text[at] == separator) {
        ++at;
        at += blanksAt(text, at);
    } else if (separator == '/' && text[at] == ' ' && first <= 2) {
        sameSeparator = false;
        ++at;
    } else {
        return std::nullopt;
    }
    const std::size_t thirdAt = at;
    const std::size_t third = digitRun(text, at);
    const int one = valueOf(text, pos, first);
    const int two = valueOf(text, secondAt, second);
    // With the year in front the order is fixed as year, month, day, and the setting for slashes
    // plays no part.
    if (first == 4) {
        if (third == 0 || third > 2)
            return std::nullopt;
        return found(one, two, valueOf(text, thirdAt, third), pos, thirdAt + third);
    }
    int year = 0;
    if (third == 4) {
        year = valueOf(text, thirdAt, 4);
    } else if (third == 2 && reading.twoDigitYears && sameSeparator) {
        // Not a part of a longer row of numbers, such as "1.2.10.5".
        const std::size_t end = thirdAt + 2;
        // A digit has to follow the full stop or colon, so "03.01.27." at the end of a sentence is
        // still a date.
        if (end + 1 < text.size() && (text[end] == '.' || text[end] == ':') && isDigit(text[end + 1]))
            return std::nullopt;
        year = widenedYear(valueOf(text, thirdAt, 2));
    } else {
        return std::nullopt;
    }
    const std::size_t end = thirdAt + third;
    bool dayFirst = separator != '/';
    if (separator == '/') {
        // A number above 12 outweighs the setting: 13/1/2027 is day first and 1/13/2027 month
        // first. If both are above 12, the calendar check rejects the date.
        if (one > 12 || two > 12)
            dayFirst = one > 12;
        else if (reading.slashes != SlashDateOrder::Unknown)
            dayFirst = reading.slashes == SlashDateOrder::DayFirst;
        else
            dayFirst = (first == 2 && text[pos] == '0') || (second == 2 && text[secondAt] == '0');
    }
    return dayFirst ? found(year, two, one, pos, end) : found(year, one, two, pos, end);
}

} // namespace

std::string FoundDate::iso() const {
    // The year is not padded; the calendar check has already limited found dates to four digits.
    // Month and day are written digit by digit to keep their leading zero.
    std::string iso = std::to_string(year) + "-";
    iso += static_cast<char>('0' + month / 10);
    iso += static_cast<char>('0' + month % 10);
    iso += '-';
    iso += static_cast<char>('0' + day / 10);
    iso += static_cast<char>('0' + day % 10);
    return iso;
}

std::optional<FoundDate> dateAt(std::string_view text, std::size_t pos, DateReading reading) {
    if (pos >= text.size())
        return std::nullopt;
    if (isDigit(text[pos])) {
        // Without this, "103.01.2027" would give 3 January from its second digit on.
        if (pos > 0 && isDigit(text[pos - 1]))
            return std::nullopt;
        // "03-Jan-2027" fails as numbers, because no digits follow the first dash, and is then
        // tried with a month's name.
        if (auto date = numericAt(text, pos, reading))
            return date;
        return dayNameYearAt(text, pos, reading);
    }
    if (isLetter(text[pos]) && (pos == 0 || !isLetter(text[pos - 1])))
        return nameDayYearAt(text, pos, reading);
    return std::nullopt;
}

std::string isoDateIn(std::string_view text, DateReading reading) {
    // Each byte is tried as a beginning, so the false start at the 1 of "1.2.03.01.2027" does not
    // hide the date behind it.
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (const std::optional<FoundDate> date = dateAt(text, pos, reading))
            return date->iso();
    }
    return {};
}

} // namespace files
