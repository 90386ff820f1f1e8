#include "system_test_command.h"

#include "analysis/text_value.h"
#include "files/library/library_index.h"
#include "files/library/pack_file.h"
#include "files/path_text.h"
#include "files/safe_file_writer.h"
#include "system_file_reading.h"
#include "system_test_csv.h"
#include "systems/chance_verdict.h"
#include "systems/same_names.h"
#include "systems/system_tables.h"
#include "tested_permanences.h"
#include "text_table.h"

#include <array>
#include <map>
#include <system_error>
#include <utility>

namespace systems {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

std::string quoted(const fs::path& path) {
    return quoted(files::utf8TextOf(path));
}

std::string count(std::size_t number, const char* one, const char* many) {
    return analysis::numberText(static_cast<long long>(number)) + " " + (number == 1 ? one : many);
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// "YYYY-MM-DD" of a day of the calendar.
bool isCalendarDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    return year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool sameFile(const fs::path& a, const fs::path& b) {
    if (a.lexically_normal() == b.lexically_normal())
        return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Why the call cannot be run as it stands, as a German sentence; empty when
// it can.
std::string callProblem(const SystemTestCommand& command) {
    if (command.systems.empty())
        return "Es fehlt das System, das getestet werden soll („--system SYSTEM“).";
    const files::LibraryFilter& filter = command.filter;
    const std::array<std::pair<const char*, bool>, 5> libraryOptions = {{
        {"--library", !command.library.empty()},
        {"--casino", !filter.casino.empty()},
        {"--table", !filter.table.empty()},
        {"--from", !filter.fromDate.empty()},
        {"--to", !filter.toDate.empty()},
    }};
    if (!command.files.empty()) {
        for (const auto& [option, given] : libraryOptions) {
            if (given)
                return "Permanenz-Dateien und " + quoted(std::string(option)) +
                       " schließen sich aus: Getestet werden entweder die Dateien oder die Bibliothek.";
        }
    } else if (command.reverse) {
        return "Die Option „--reverse“ gilt nur für Permanenz-Dateien, nicht für die Bibliothek.";
    }
    for (const auto& [option, day] :
         {std::pair{"--from", filter.fromDate}, std::pair{"--to", filter.toDate}}) {
        if (!day.empty() && !isCalendarDay(day))
            return "Die Option " + quoted(std::string(option)) +
                   " erwartet einen Tag der Form JJJJ-MM-TT, nicht " + quoted(day) + ".";
    }
    if (!filter.fromDate.empty() && !filter.toDate.empty() && filter.fromDate > filter.toDate)
        return "Der Tag von „--from“ liegt nach dem von „--to“.";
    for (const std::vector<fs::path>* named : {&command.systems, &command.files}) {
        for (std::size_t i = 0; i < named->size(); ++i) {
            for (std::size_t k = 0; k < i; ++k) {
                if (sameFile((*named)[k], (*named)[i]))
                    return "Die Datei " + quoted((*named)[i]) + " ist zweimal genannt.";
            }
        }
    }
    if (command.csv) {
        for (const std::vector<fs::path>* named : {&command.systems, &command.files}) {
            for (const fs::path& input : *named) {
                if (sameFile(input, *command.csv))
                    return "Die CSV-Datei " + quoted(*command.csv) +
                           " ist eine der Eingaben; sie wird nicht überschrieben.";
            }
        }
    }
    return {};
}

bool filtered(const files::LibraryFilter& filter) {
    return !filter.casino.empty() || !filter.table.empty() || !filter.fromDate.empty() ||
           !filter.toDate.empty();
}

// The library's permanences the filter lets through, or why there are none.
ReadPermanences libraryPermanences(const SystemTestCommand& command) {
    ReadPermanences read;
    // Opening a library makes one where there is none; a folder named by
    // mistake stays as it is.
    std::error_code ec;
    if (!fs::exists(command.library / fs::path(files::kIndexFileName), ec) &&
        !fs::exists(command.library / fs::path(files::kPackFolderName), ec)) {
        read.refusals.push_back("Im Ordner " + quoted(command.library) + " ist keine Bibliothek.");
        return read;
    }
    const files::PermanenceLibrary library(command.library);
    if (!library.error().empty()) {
        read.refusals.push_back(library.error());
        return read;
    }
    read = permanencesFromLibrary(library, command.filter);
    if (read.set.empty() && read.refusals.empty())
        read.refusals.push_back(filtered(command.filter)
                                    ? "Keine Permanenz der Bibliothek im Ordner " + quoted(command.library) +
                                          " passt zur Auswahl."
                                    : "Die Bibliothek im Ordner " + quoted(command.library) + " ist leer.");
    return read;
}

// Where each system comes from, to tell apart systems of one name: its
// file's name, or the path as given where two files share that name.
std::vector<std::string> sourcesOf(const std::vector<fs::path>& paths) {
    std::map<fs::path, int> named;
    for (const fs::path& path : paths)
        ++named[path.filename()];
    std::vector<std::string> sources;
    for (const fs::path& path : paths)
        sources.push_back(files::utf8TextOf(named[path.filename()] > 1 ? path : path.filename()));
    return sources;
}

std::string testedLine(const SystemTestCommand& command, const PermanenceSet& set) {
    std::string line = "Getestet über " + count(set.permanences().size(), "Permanenz", "Permanenzen") +
                       " mit " + count(set.spinCount(), "Wurf", "Würfen");
    if (command.files.empty())
        line += " aus der Bibliothek im Ordner " + quoted(command.library);
    return line + ".\n";
}

} // namespace

files::CommandResult runSystemTest(const SystemTestCommand& command) {
    files::CommandResult result;
    if (std::string problem = callProblem(command); !problem.empty()) {
        result.exitCode = 2;
        result.errors = problem + "\n";
        return result;
    }

    std::vector<std::string> refusals;
    std::vector<TestedSystem> systems;
    for (const fs::path& path : command.systems) {
        SystemReading reading = readSystemFile(path);
        if (reading.system)
            systems.push_back({std::move(*reading.system), {}});
        else
            refusals.push_back(files::utf8TextOf(path.filename()) + ": " + reading.problem);
    }
    ReadPermanences read = command.files.empty() ? libraryPermanences(command)
                                                 : permanencesFromFiles(command.files, command.reverse);
    refusals.insert(refusals.end(), read.refusals.begin(), read.refusals.end());
    if (read.refusals.empty() && read.set.spinCount() == 0)
        refusals.push_back("Es gibt keinen Wurf zu testen.");
    if (!refusals.empty()) {
        for (const std::string& refusal : refusals)
            result.errors += refusal + "\n";
        result.errors += "Es wurde nichts getestet.\n";
        result.exitCode = 1;
        return result;
    }

    const std::vector<TestedPermanence> permanences = read.set.tested();
    for (TestedSystem& tested : systems)
        tested.result = runSystem(tested.system, permanences);
    const std::string sameNames = tellApartSameNames(systems, sourcesOf(command.systems));

    result.output = alignedText(columnsOfRows(resultTable(systems)));
    for (const std::string& note : {sameNames, selectionNote(verdictScaleOf(systems))}) {
        if (!note.empty())
            result.output += "\n" + wrappedText(note, kNoteWidth);
    }
    result.output += "\n" + testedLine(command, read.set);

    if (command.csv) {
        const std::string csv =
            systemTestCsv(systems, read.set.permanences().size(), read.set.spinCount(), sameNames);
        if (files::SafeFileWriter().write(*command.csv, csv)) {
            result.exitCode = 1;
            result.errors = "Die Datei " + quoted(*command.csv) +
                            " konnte nicht geschrieben werden. Bitte den Namen und den Ordner prüfen.\n";
        } else {
            result.output += "Geschrieben: " + files::utf8TextOf(*command.csv) + "\n";
        }
    }
    return result;
}

} // namespace systems
