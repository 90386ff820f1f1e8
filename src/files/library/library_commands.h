#pragma once

// The library's commands of the command line ("zintu import", "zintu
// export") without the command line itself: what they do and what they say,
// in German. Plain C++; the window's command line reads the arguments and
// hands them in.

#include "files/import/permanence_import.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// What a command answers: its exit code (0 done, 1 an input refused, 2 a
// wrong call) and its texts for standard output and standard error, each
// line ending in "\n".
struct CommandResult {
    int exitCode = 0;
    std::string output;
    std::string errors;
};

struct ImportCommand {
    std::filesystem::path library;
    std::vector<std::filesystem::path> files;
    bool reverse = false;                                // turns round the files whose order is unstated
    SlashDateOrder slashDates = SlashDateOrder::Unknown; // the importing system's short date
    std::string today;                                   // "YYYY-MM-DD": the import date of the permanences
};

// Imports each file and adds every accepted one to the library in one
// change; prints each file's report, and each refusal on standard error.
// Exit code 0 when every file was added, else 1.
CommandResult runImport(const ImportCommand& command);

enum class ExportKind {
    Csv,             // one CSV file
    PermanenceFiles, // the program's permanence files: one file, or one each in a folder
};

struct ExportCommand {
    std::filesystem::path library;
    ExportKind kind = ExportKind::Csv;
    std::string selection; // "alle", or ids and ranges: "3,5-7"
    std::filesystem::path target;
    std::string today; // "dd.mm.yyyy": for a permanence file whose day is not known
};

// Writes the selected permanences. A selection that cannot be read is a
// wrong call (2); an unknown id or a permanence that cannot be read refuses
// (1) before anything is written; a file that cannot be written ends the
// export there (1), each file before it written whole.
CommandResult runExport(const ExportCommand& command);

struct RepairCommand {
    std::filesystem::path library;
    std::string today; // "YYYY-MM-DD": the import day of permanences without details
    std::string stamp; // "YYYY-MM-DD-HHMMSS": in the damaged index's new name
};

// Makes the library's index again from its packs (library_repair.h) and
// says what it took from where. Exit code 0 when it was made again or was
// whole already, 1 when it could not be.
CommandResult runRepair(const RepairCommand& command);

// The ids of a selection, ascending and each once; an empty list for
// "alle"; nothing when the text is no selection.
struct Selection {
    bool all = false;
    std::vector<std::uint64_t> ids;
    bool operator==(const Selection&) const = default;
};
std::optional<Selection> readSelection(std::string_view text);

} // namespace files
