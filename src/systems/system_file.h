#pragma once

// A system as a small text file, which players keep, edit by hand and pass
// on to each other (docs/system-file.md).

#include "system_definition.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace systems {

// The file of a system: UTF-8 text, one entry a line.
std::string systemFileText(const SystemDefinition& system);

// A system read from a file's bytes, or why the bytes are not one: a German
// sentence naming the line where that helps.
struct SystemReading {
    std::optional<SystemDefinition> system;
    std::string problem;
};
SystemReading readSystemText(std::string_view bytes);

// A larger file is no system file.
inline constexpr std::size_t kLargestSystemFile = 64 * 1024;

// The file name extension of system files, with its dot.
inline constexpr const char* kSystemFileExtension = ".zintu-system";

} // namespace systems
