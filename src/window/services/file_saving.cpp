#include "file_saving.h"

#include "analysis/messages.h"

#include <string>

namespace window {

bool writeNotingFailure(const files::SafeFileWriter& writer, analysis::Diagnostics& diagnostics,
                        const std::filesystem::path& path, std::string_view bytes) {
    std::string systemText;
    if (const std::optional<files::SaveError> error = writer.write(path, bytes, &systemText)) {
        diagnostics.failure(analysis::DiagnosticTopic::Save,
                            files::saveFailureText(path, *error, systemText));
        return false;
    }
    return true;
}

bool writeOrTell(const FileSaving& saving, const std::filesystem::path& path, std::string_view bytes) {
    if (writeNotingFailure(saving.writer, saving.diagnostics, path, bytes))
        return true;
    analysis::showError(saving.messages, files::kSaveFailedText);
    return false;
}

bool saveUnderChosenName(const FileSaving& saving, const char* title, const char* filter,
                         std::string_view bytes) {
    const files::DialogChoice choice = saving.dialogs.show(files::DialogMode::Save, title, filter,
                                                           files::kDialogFlags | files::kDialogAddsExtension);
    if (choice.cancelled())
        return false;
    return writeOrTell(saving, choice.path, bytes);
}

} // namespace window
