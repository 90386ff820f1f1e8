#include "system_file_reading.h"

#include "files/regular_file.h"

#include <memory>
#include <string>

namespace systems {

SystemReading readSystemFile(const std::filesystem::path& path) {
    const auto refused = [](std::string problem) { return SystemReading{std::nullopt, std::move(problem)}; };
    const std::unique_ptr<files::FileByteSource> file = files::openRegularFile(path);
    if (!file)
        return refused("Die Datei lässt sich nicht öffnen. Erwartet wird eine gewöhnliche Datei, die gelesen "
                       "werden darf.");
    if (file->size() > kLargestSystemFile)
        return refused(tooLargeForASystem());
    // One byte more than a system may have, so that a file that grew since
    // its size was taken is refused as too large, not cut.
    std::string bytes(kLargestSystemFile + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t read = file->read(bytes.data() + filled, bytes.size() - filled);
        if (read == 0)
            break;
        filled += read;
    }
    if (file->failed())
        return refused("Die Datei lässt sich nicht lesen. Erwartet wird eine gewöhnliche Datei, die gelesen "
                       "werden darf.");
    bytes.resize(filled);
    return readSystemText(bytes);
}

} // namespace systems
