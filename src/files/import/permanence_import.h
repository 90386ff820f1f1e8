#pragma once

// Reading the permanences players already have: the program's own files,
// plain lists, CSV exports, casino day files and JSON records. Plain C++; the
// texts for the user are German.

#include "files/import/date_text.h"
#include "files/library/permanence_record.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

enum class ImportFormat {
    ProgramFile, // starts with one of the program's header texts
    PlainList,   // numbers separated by line ends, blanks, commas, semicolons or tabs
    Csv,         // a header line, then rows; the numbers in one column
    DayFile,     // header lines (casino, table, date, ...), then the numbers
    Json,        // an array of records, each with a number field
};

// The order of the spins in the file.
enum class FileOrder {
    OldestFirst, // the file says so, or its format has no other order
    NewestFirst, // the file says so (a header, descending times or numbering)
    Unstated,    // nothing in the file says: taken as oldest first unless flipped
};

// An item that is not a spin: its place (1-based line and column, in
// characters) and its text as found (shortened when long).
struct SkippedItem {
    std::size_t line = 0;
    std::size_t column = 0;
    std::string text;
    bool operator==(const SkippedItem&) const = default;
};

struct ImportReport {
    ImportFormat format = ImportFormat::PlainList;
    FileOrder order = FileOrder::Unstated;
    bool flipped = false;  // the user turned an unstated order round
    std::size_t spins = 0; // zeros included
    std::size_t zeros = 0; // 0 and 00
    // The first kKeptSkippedItems (1000) items that are no spin, with their
    // places; `skippedMore` counts the rest.
    std::vector<SkippedItem> skipped;
    std::size_t skippedMore = 0;
};

struct ImportChoices {
    // The CSV column that holds the numbers, by its heading; empty: detected.
    std::string csvColumn;
    // Turns round a file whose order is Unstated (the user read it newest
    // first). Ignored where the file states its order.
    bool flipUnstatedOrder = false;
    // The order of day and month in the importing system's short date, for
    // a slash date that could be read either way (date_text.h).
    SlashDateOrder slashDates = SlashDateOrder::Unknown;
};

struct ImportResult {
    // Empty when the file was imported; otherwise the German sentence that
    // says why it was refused and what was expected.
    std::string refusal;
    Permanence permanence; // spins oldest first
    ImportReport report;
    bool accepted() const { return refusal.empty(); }
};

// Imports the bytes of one file. `fileName` (without its folder) becomes the
// permanence's source file.
ImportResult importPermanence(std::string_view bytes, const std::string& fileName,
                              const ImportChoices& choices = {});
// Files larger than this are refused before they are read.
inline constexpr std::uint64_t kMaxImportFileBytes = 512ull * 1024 * 1024;

// Reads a regular file first; one that cannot be read, or one larger than
// kMaxImportFileBytes, is refused.
ImportResult importPermanenceFile(const std::filesystem::path& path, const ImportChoices& choices = {});

// The report in German, several lines, each ending in "\n": spins, zeros,
// the detected format and order, and each skipped item with its line and
// column (the first 20, then how many more).
std::string importReportText(const ImportReport& report);

// German names: "eigene Permanenzdatei", "Liste", "CSV", "Tagesdatei", "JSON";
// "älteste zuerst", "neueste zuerst", "ohne Angabe".
std::string formatName(ImportFormat format);
std::string orderName(FileOrder order);

} // namespace files
