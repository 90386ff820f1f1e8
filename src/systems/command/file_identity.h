#pragma once

// What tells one file from another whatever name reaches it (a link, "./",
// another spelling of its folder): its device and its number there. One
// call to the system for each file, where comparing two paths by
// std::filesystem::equivalent looks at both each time.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace systems {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return static_cast<std::size_t>(identity.device * 0x9E3779B97F4A7C15ull ^ identity.file);
    }
};

// The file that `path` names, links followed; nothing when there is none
// (or it cannot be looked at).
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

} // namespace systems
