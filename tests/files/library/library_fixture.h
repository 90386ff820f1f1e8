#pragma once

// Permanences for the library's tests and what a library folder holds.

#include "file_test_doubles.h"
#include "files/library/permanence_library.h"
#include "files/path_text.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A permanence of `count` spins, zeros and double zeros among them where the
// wheel has them.
inline files::Permanence somePermanence(const std::string& casino, const std::string& table,
                                        const std::string& date, std::size_t count,
                                        files::Wheel wheel = files::Wheel::DoubleZero) {
    files::Permanence permanence;
    permanence.info.casino = casino;
    permanence.info.table = table;
    permanence.info.date = date;
    permanence.info.wheel = wheel;
    permanence.info.sourceFile = casino + ".txt";
    permanence.info.importDate = "2026-12-18";
    const int values = wheel == files::Wheel::DoubleZero ? 38 : wheel == files::Wheel::SingleZero ? 37 : 36;
    const int first = wheel == files::Wheel::WithoutZero ? 1 : 0;
    for (std::size_t i = 0; i < count; ++i)
        permanence.spins.push_back(static_cast<std::uint8_t>(first + (i * 11 + casino.size()) % values));
    return permanence;
}

// Every file under `folder` with its bytes, by its path from there.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            contents[files::utf8TextOf(entry.path().lexically_relative(folder).generic_u8string())] =
                readBytes(entry.path());
    }
    return contents;
}

// The folder's contents without the lock file, which stays once made.
inline std::map<std::string, std::string> libraryContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents = folderContents(folder);
    contents.erase("permanenzen.lock");
    return contents;
}

} // namespace testing_support
