/*
 * Saves bytes in layers, each adding one step: the file dialog supplies a path, the writer stores
 * the bytes, a failure goes to the diagnostics, and then a message box tells the player. An empty
 * optional means success throughout.
 */
#include "file_saving.h"

#include "analysis/messages.h"
#include "files/path_text.h"

#include <optional>
#include <string>

namespace window {

std::optional<files::SaveError> writeNoting(const files::SafeFileWriter& writer,
                                            analysis::Diagnostics& diagnostics,
                                            const std::filesystem::path& path, std::string_view bytes) {
    // The system's own words go to the diagnostics only; callers get just the error code, so the
    // player's message is built without them.
    std::string systemText;
    const std::optional<files::SaveError> error = writer.write(path, bytes, &systemText);
    if (error)
        diagnostics.failure(analysis::DiagnosticTopic::Save,
                            files::saveFailureText(path, *error, systemText));
    return error;
}

std::string saveFailedMessage(const std::filesystem::path& path, files::SaveError error) {
    return "Die Datei \u201E" + files::utf8TextOf(path) + "\u201C konnte nicht gespeichert werden.\n" +
           files::saveErrorSentence(error);
}

bool writeOrTell(const FileSaving& saving, const std::filesystem::path& path, std::string_view bytes) {
    const std::optional<files::SaveError> error = writeNoting(saving.writer, saving.diagnostics, path, bytes);
    if (!error)
        return true;
    // writeNoting has already noted this failure, so here it is only shown.
    analysis::showError(saving.messages, saveFailedMessage(path, *error));
    return false;
}

bool saveUnderChosenName(const FileSaving& saving, const char* title, const char* filter,
                         std::string_view bytes) {
    // With kDialogFlags the dialog itself asks before replacing a file, so nothing here checks
    // whether the path exists.
    const files::DialogChoice choice = saving.dialogs.show(files::DialogMode::Save, title, filter,
                                                           files::kDialogFlags | files::kDialogAddsExtension);
    // Cancelling shows no message, and the caller cannot tell this false from a failed save, which
    // has already been reported.
    if (choice.cancelled())
        return false;
    return writeOrTell(saving, choice.path, bytes);
}

} // namespace window
