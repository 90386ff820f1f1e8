#include "system_file_reading.h"

#include "files/regular_file.h"

#include <string>

namespace systems {

SystemReading readSystemFile(const std::filesystem::path& path) {
    const auto refused = [](std::string problem) { return SystemReading{std::nullopt, std::move(problem)}; };
    const files::WholeFile file = files::readWholeRegularFile(path, kLargestSystemFile);
    switch (file.outcome) {
    case files::WholeFile::Outcome::Read:
        break;
    case files::WholeFile::Outcome::CannotOpen:
        return refused("Die Datei lässt sich nicht öffnen. Erwartet wird eine gewöhnliche Datei, die gelesen "
                       "werden darf.");
    case files::WholeFile::Outcome::TooLarge:
        return refused(tooLargeForASystem());
    case files::WholeFile::Outcome::CannotRead:
        return refused("Die Datei lässt sich nicht lesen. Erwartet wird eine gewöhnliche Datei, die gelesen "
                       "werden darf.");
    case files::WholeFile::Outcome::Changing:
        return refused(files::kFileChangingText);
    }
    return readSystemText(file.bytes);
}

} // namespace systems
