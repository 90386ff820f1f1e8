#pragma once

// The tables a player has taught, kept as one file each in the folder
// "tische" of the program's data folder, and passed on to other players as
// files of their choice.

#include "analysis/diagnostics.h"
#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"
#include "sources/table_profile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

inline constexpr const char* kProfileExtension = ".zintu-tisch";
inline constexpr const char* kProfileFilter = "Tischprofile (*.zintu-tisch)|*.zintu-tisch";
inline constexpr const char* kImportTitle = "Tischprofil importieren";
inline constexpr const char* kExportTitle = "Tischprofil exportieren";
// A profile file larger than this is no profile (a thousand pictures take
// a few megabytes).
inline constexpr std::uintmax_t kLargestProfileFile = 32 * 1024 * 1024;

// The name of the file that keeps the profile `name`: the name with every
// character that Windows or Linux do not take in a file name replaced by
// "_", without blanks and dots at its ends, shortened to at most 100 bytes
// (never inside a UTF-8 character), never one of Windows' device names, and
// "Tisch" for a name that leaves nothing; with the profiles' extension.
std::string profileFileName(std::string_view name);

// A profile file of the store: the name inside it (the file's name without
// the extension when the file cannot be read) and where it is.
struct StoredProfile {
    std::string name;
    std::filesystem::path path;
    bool operator==(const StoredProfile&) const = default;
};

// The profiles folder of one data folder. Every question and failure is shown
// to the player through `messages`; why a file could not be written or read
// is noted through `diagnostics`.
class ProfileStore {
public:
    // `dataFolder`: the program's data folder; nothing when the system names
    // none, and then nothing is stored.
    ProfileStore(std::optional<std::filesystem::path> dataFolder, analysis::MessageBoxService& messages,
                 files::FileDialogService& dialogs, files::SafeFileWriter writer = {},
                 analysis::Diagnostics& diagnostics = analysis::noDiagnostics());

    // <data folder>/tische; nothing without a data folder.
    std::optional<std::filesystem::path> folder() const;

    // The profile files there, sorted by name.
    std::vector<StoredProfile> list() const;
    // The stored profile of that name, if there is one.
    std::optional<StoredProfile> find(const std::string& name) const;

    // The profile of that file; nothing, having said why, when the file
    // cannot be read or is damaged.
    std::optional<sources::TableProfile> load(const StoredProfile& stored) const;

    // Saves `profile` under its name. When a file of that name is there
    // already and `askBeforeReplacing`, the player is asked first; false
    // when they say no or the file could not be written (which is said).
    bool save(const sources::TableProfile& profile, bool askBeforeReplacing = true) const;

    // Deletes the stored profile once the player has said yes.
    bool remove(const StoredProfile& stored) const;

    // Writes the stored profile to a file the player chooses.
    bool exportProfile(const StoredProfile& stored) const;

    // Takes a profile from a file the player chooses into the store: a
    // damaged file is refused, a name stored already is replaced only when
    // the player says so. The name of the profile taken, if one was.
    std::optional<std::string> importProfile() const;

private:
    // The profile in the file at `path`, or a message naming the file and
    // what is wrong with it.
    struct FileReading {
        std::optional<sources::TableProfile> profile;
        std::string message;
    };
    FileReading readFile(const std::filesystem::path& path) const;
    std::optional<files::SaveError> write(const std::filesystem::path& path, const std::string& bytes) const;

    std::optional<std::filesystem::path> m_folder;
    analysis::MessageBoxService& m_messages;
    files::FileDialogService& m_dialogs;
    files::SafeFileWriter m_writer;
    analysis::Diagnostics& m_diagnostics;
};

} // namespace window
