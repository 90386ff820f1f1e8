#pragma once

// Permanences of the library written out for other programs: as the
// program's own permanence file, or as a CSV file for a spreadsheet.

#include "files/library/permanence_library.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct NumberedPermanence {
    std::uint64_t id = 0; // its number in the library
    Permanence permanence;
};

// The lines that carry a permanence's details in its file, each followed by
// a blank and the detail: the window's reader skips them as separators, the
// importer reads them back.
inline constexpr std::string_view kDetailCasino = "- Casino:";
inline constexpr std::string_view kDetailTable = "- Tisch:";
inline constexpr std::string_view kDetailDay = "- Spieltag:";
inline constexpr std::string_view kDetailWheel = "- Rad:";

// The bytes of a permanence file as the program writes it (Windows-1252, CR
// LF): "Spielbank Betvoyager", "Tisch " and the table (or "Tisch unbekannt"),
// "Erzeugt von Zintu am: " and the day played as dd.mm.yyyy (`today`, also
// dd.mm.yyyy, when the day is not known), "Würfe:"; then the details, which
// the window's reader skips and the importer takes, so that the file
// imports as the same permanence:
//   - Casino: <casino>
//   - Tisch: <table>
//   - Spieltag: <dd.mm.yyyy, nothing when not known>
//   - Rad: <ohne Null, europäisch or amerikanisch>
// (the texts with "%", double quotes, control characters, blanks at their
// ends and characters Windows-1252 lacks as "%XX" of their UTF-8 bytes; a
// line with a comma in double quotes, as one item); then one " n " line per
// spin; zero is " 0 " and the double zero " 00 ".
std::string permanenceFileBytes(const Permanence& permanence, std::string_view today);

// The permanences as one CSV file for a German spreadsheet (UTF-8 with a
// byte order mark, semicolons, CR LF), one row per spin under the headings
// Nr;Casino;Tisch;Datum;Rad;Wurf;Zahl: the library's number, the texts, the
// day played as dd.mm.yyyy, the wheel, the spin's place from 1, the number
// (0, 00 or 1 to 36).
std::string permanenceCsvBytes(const std::vector<NumberedPermanence>& permanences);

// A file name for an exported permanence that both Windows and Linux take:
// the day played, casino, table and number, e.g.
// "2024-01-05 Hamburg Tisch 3 Nr 17.txt".
std::string exportFileName(const LibraryEntry& entry);

// "ohne Null", "europäisch", "amerikanisch".
std::string wheelText(Wheel wheel);

} // namespace files
