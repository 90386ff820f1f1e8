#pragma once

// Saving a file the player asked for: the name from the file dialog, the
// bytes through the safe save, and, when that fails, a message that names
// the file and why (a full disk as a full disk), with the system's own words
// noted for whoever looks after the program.

#include "analysis/diagnostics.h"
#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace window {

struct FileSaving {
    files::FileDialogService& dialogs;
    files::SafeFileWriter writer;
    analysis::MessageBoxService& messages;
    analysis::Diagnostics& diagnostics;
};

// Writes `bytes` to `path` through `writer`; why it failed, noted
// (zintu.save), or nothing when it did not.
std::optional<files::SaveError> writeNoting(const files::SafeFileWriter& writer,
                                            analysis::Diagnostics& diagnostics,
                                            const std::filesystem::path& path, std::string_view bytes);

// The message of a save of `path` that failed for `error`: the file, and
// the reason in the player's words (files::saveErrorSentence).
std::string saveFailedMessage(const std::filesystem::path& path, files::SaveError error);

// As writeNoting, and a failure is shown to the player with
// saveFailedMessage.
bool writeOrTell(const FileSaving& saving, const std::filesystem::path& path, std::string_view bytes);

// Asks the file dialog for a name to save under (the filter's extension
// added to a name without one, before the dialog asks about replacing a
// file), then writes as writeOrTell. False when the dialog was cancelled or
// the save failed.
bool saveUnderChosenName(const FileSaving& saving, const char* title, const char* filter,
                         std::string_view bytes);

} // namespace window
