#pragma once

// The player's betting systems, kept as one file each in the folder
// "systeme" of the program's data folder (docs/system-file.md), and passed
// on to other players as files of their choice.

#include "analysis/diagnostics.h"
#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"
#include "systems/system_definition.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window {

inline constexpr const char* kSystemFilter = "Systeme (*.zintu-system)|*.zintu-system";
inline constexpr const char* kSystemImportTitle = "System importieren";
inline constexpr const char* kSystemExportTitle = "System exportieren";
inline constexpr const char* kReplaceSystemTitle = " System ersetzen ";
inline constexpr const char* kDeleteSystemTitle = " System löschen ";

// The name of the file that keeps the system `name`: files::fileStemOf the
// name (at most 100 bytes, "System" for a name that leaves nothing) with the
// system files' extension.
std::string systemFileName(std::string_view name);

// A system file of the store with the system it holds.
struct StoredSystem {
    std::filesystem::path path;
    systems::SystemDefinition system;
    bool operator==(const StoredSystem&) const = default;
};

// What the store holds: its systems sorted by name, and for each file that
// is no system its name and why ("„alt.zintu-system“: …").
struct StoredSystems {
    std::vector<StoredSystem> systems;
    std::vector<std::string> unreadable;
};

// The systems folder of one data folder. Every question and failure is
// shown to the player through `messages`; why a file could not be written
// is noted through `diagnostics`.
class SystemStore {
public:
    // `dataFolder`: the program's data folder; nothing when the system names
    // none, and then nothing is stored.
    SystemStore(std::optional<std::filesystem::path> dataFolder, analysis::MessageBoxService& messages,
                files::FileDialogService& dialogs, files::SafeFileWriter writer = {},
                analysis::Diagnostics& diagnostics = analysis::noDiagnostics());

    // <data folder>/systeme; nothing without a data folder.
    const std::optional<std::filesystem::path>& folder() const { return m_folder; }

    StoredSystems list() const;

    // Saves `system` under its name. `replacing` is the file the system was
    // read from when it was edited: it is replaced without a question, and
    // removed once the system is saved under another name. Any other file
    // of that name is replaced only when the player says so. False when they
    // say no or the file could not be written (which is said).
    bool save(const systems::SystemDefinition& system,
              const std::optional<std::filesystem::path>& replacing = std::nullopt) const;

    // Deletes the stored system once the player has said yes.
    bool remove(const StoredSystem& stored) const;

    // Writes the stored system to a file the player chooses.
    bool exportSystem(const StoredSystem& stored) const;

    // Takes the systems of the files the player chooses into the store,
    // each file in turn: a name stored already is replaced only when the
    // player says so; the files that hold no system are named in one
    // message, each with the sentence saying why, after the names taken.
    // The names of the systems taken, in the order of the files.
    std::vector<std::string> importSystems() const;

private:
    std::optional<files::SaveError> write(const std::filesystem::path& path, const std::string& bytes) const;

    std::optional<std::filesystem::path> m_folder;
    analysis::MessageBoxService& m_messages;
    files::FileDialogService& m_dialogs;
    files::SafeFileWriter m_writer;
    analysis::Diagnostics& m_diagnostics;
};

} // namespace window
