#include "library_commands.h"

#include "files/path_text.h"
#include "files/safe_file_writer.h"
#include "library_repair.h"
#include "permanence_export.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

namespace files {

namespace {

namespace fs = std::filesystem;

// A range wider than this is taken for a mistake rather than written out.
constexpr std::uint64_t kLongestRange = 1'000'000;

std::string quoted(const std::string& text) {
    return "\u201E" + text + "\u201C";
}

std::string quoted(const fs::path& path) {
    return quoted(utf8TextOf(path));
}

std::string permanences(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " Permanenz" : " Permanenzen");
}

std::optional<std::uint64_t> idOf(std::string_view text) {
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0)
        return std::nullopt;
    return id;
}

// The refusal of a library, with the way out where the index can be made
// again.
std::string libraryRefusal(const PermanenceLibrary& library) {
    std::string text = library.error() + "\n";
    if (library.indexNeedsRepair())
        text += "\u201Ezintu repair\u201C baut das Verzeichnis aus den Dateien der W\u00FCrfe neu auf; das "
                "besch\u00E4digte bleibt daneben erhalten.\n";
    return text;
}

} // namespace

std::optional<Selection> readSelection(std::string_view text) {
    if (text == "alle")
        return Selection{true, {}};
    std::set<std::uint64_t> ids;
    while (true) {
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string_view part = text.substr(0, comma);
        const std::size_t dash = part.find('-');
        const std::optional<std::uint64_t> first = idOf(part.substr(0, dash));
        const std::optional<std::uint64_t> last =
            dash == std::string_view::npos ? first : idOf(part.substr(dash + 1));
        if (!first || !last || *last < *first || *last - *first > kLongestRange)
            return std::nullopt;
        for (std::uint64_t id = *first; id <= *last; ++id)
            ids.insert(id);
        if (comma == text.size())
            break;
        text.remove_prefix(comma + 1);
    }
    return Selection{false, std::vector<std::uint64_t>(ids.begin(), ids.end())};
}

CommandResult runImport(const ImportCommand& command) {
    CommandResult result;
    std::vector<Permanence> accepted;
    std::vector<std::string> reports;
    for (const fs::path& file : command.files) {
        ImportChoices choices;
        choices.flipUnstatedOrder = command.reverse;
        choices.slashDates = command.slashDates;
        ImportResult imported = importPermanenceFile(file, choices);
        if (!imported.accepted()) {
            result.errors +=
                "Die Datei " + quoted(file) + " wurde nicht aufgenommen: " + imported.refusal + "\n";
            continue;
        }
        if (imported.permanence.info.importDate.empty())
            imported.permanence.info.importDate = command.today;
        accepted.push_back(std::move(imported.permanence));
        reports.push_back("Datei " + quoted(file) + ":\n" + importReportText(imported.report));
    }
    result.exitCode = accepted.size() == command.files.size() ? 0 : 1;
    if (accepted.empty()) {
        result.errors += "Es wurde keine Datei aufgenommen.\n";
        result.exitCode = 1;
        return result;
    }
    PermanenceLibrary library(command.library);
    const std::optional<std::vector<std::uint64_t>> ids =
        library.error().empty() ? library.add(accepted) : std::nullopt;
    if (!ids) {
        result.errors += libraryRefusal(library) + "Es wurde keine Datei aufgenommen.\n";
        result.exitCode = 1;
        return result;
    }
    for (std::size_t i = 0; i < reports.size(); ++i)
        result.output += reports[i] + "Aufgenommen als Permanenz Nr. " + std::to_string((*ids)[i]) + ".\n\n";
    result.output +=
        permanences(ids->size()) + " in die Bibliothek " + quoted(command.library) + " aufgenommen.\n";
    return result;
}

CommandResult runExport(const ExportCommand& command) {
    CommandResult result;
    const std::optional<Selection> selection = readSelection(command.selection);
    if (!selection) {
        result.exitCode = 2;
        result.errors = "Die Auswahl " + quoted(command.selection) +
                        " ist weder \u201Ealle\u201C noch eine Liste von Nummern wie \u201E3,5-7\u201C.\n";
        return result;
    }
    const PermanenceLibrary library(command.library);
    if (!library.error().empty()) {
        result.exitCode = 1;
        result.errors = libraryRefusal(library);
        return result;
    }
    std::vector<LibraryEntry> chosen;
    if (selection->all) {
        chosen = library.entries();
    } else {
        for (const std::uint64_t id : selection->ids) {
            const auto found = std::find_if(library.entries().begin(), library.entries().end(),
                                            [id](const LibraryEntry& entry) { return entry.id == id; });
            if (found == library.entries().end()) {
                result.exitCode = 1;
                result.errors = "Die Permanenz Nr. " + std::to_string(id) +
                                " gibt es in der Bibliothek nicht. Es wurde nichts geschrieben.\n";
                return result;
            }
            chosen.push_back(*found);
        }
    }
    if (chosen.empty()) {
        result.exitCode = 1;
        result.errors = "Die Bibliothek ist leer. Es wurde nichts geschrieben.\n";
        return result;
    }
    std::vector<NumberedPermanence> loaded;
    for (const LibraryEntry& entry : chosen) {
        std::optional<Permanence> permanence = library.load(entry.id);
        if (!permanence) {
            result.exitCode = 1;
            result.errors = library.error() + " Es wurde nichts geschrieben.\n";
            return result;
        }
        loaded.push_back({entry.id, std::move(*permanence)});
    }

    const SafeFileWriter writer;
    std::vector<std::pair<fs::path, std::string>> files;
    if (command.kind == ExportKind::Csv) {
        files.emplace_back(command.target, permanenceCsvBytes(loaded));
    } else if (loaded.size() == 1) {
        files.emplace_back(command.target, permanenceFileBytes(loaded.front().permanence, command.today));
    } else {
        std::error_code ec;
        fs::create_directories(command.target, ec);
        if (!fs::is_directory(command.target, ec)) {
            result.exitCode = 1;
            result.errors = "Der Ordner " + quoted(command.target) +
                            " kann nicht angelegt werden. Bitte den Namen pr\u00FCfen.\n";
            return result;
        }
        for (std::size_t i = 0; i < loaded.size(); ++i)
            files.emplace_back(command.target / pathOfUtf8(exportFileName(chosen[i])),
                               permanenceFileBytes(loaded[i].permanence, command.today));
    }
    for (const auto& [path, bytes] : files) {
        if (const std::optional<SaveError> error = writer.write(path, bytes)) {
            result.exitCode = 1;
            result.errors += notWrittenLine(path, *error);
            return result;
        }
        result.output += "Geschrieben: " + utf8TextOf(path) + "\n";
    }
    result.output += permanences(loaded.size()) + " ausgegeben.\n";
    return result;
}

CommandResult runRepair(const RepairCommand& command) {
    const RepairOutcome outcome = repairLibrary(command.library, command.today, command.stamp);
    CommandResult result;
    result.exitCode = outcome.exitCode;
    (outcome.exitCode == 0 ? result.output : result.errors) = outcome.report;
    return result;
}

} // namespace files
