#include "library_export.h"

#include "analysis/messages.h"
#include "files/library/permanence_export.h"
#include "files/path_text.h"
#include "window/statistics/statistics_export.h"

#include <system_error>

namespace window {

namespace {

// Writes `bytes` to `path`; false, with the message shown and the reason
// noted, when it fails.
bool write(const std::filesystem::path& path, const std::string& bytes,
           const LibraryExportServices& services) {
    std::string systemText;
    if (const std::optional<files::SaveError> error = services.writer.write(path, bytes, &systemText)) {
        services.diagnostics.failure(analysis::DiagnosticTopic::Save,
                                     files::saveFailureText(path, *error, systemText));
        analysis::showError(services.messages, files::kSaveFailedText);
        return false;
    }
    return true;
}

void saveAs(const char* title, const char* filter, const std::string& bytes,
            const LibraryExportServices& services) {
    const files::DialogChoice choice = services.dialogs.show(
        files::DialogMode::Save, title, filter, files::kDialogFlags | files::kDialogAddsExtension);
    if (!choice.cancelled())
        write(choice.path, bytes, services);
}

} // namespace

void exportPermanences(const std::vector<ChosenPermanence>& chosen, ExportFormat format,
                       const std::string& today, const LibraryExportServices& services) {
    if (chosen.empty())
        return;
    if (format == ExportFormat::Csv) {
        std::vector<files::NumberedPermanence> numbered;
        for (const ChosenPermanence& one : chosen)
            numbered.push_back({one.entry.id, one.permanence});
        saveAs(kCsvExportDialogTitle, kCsvFilter, files::permanenceCsvBytes(numbered), services);
        return;
    }
    if (chosen.size() == 1) {
        saveAs(kFileExportDialogTitle, files::kFileFilter,
               files::permanenceFileBytes(chosen[0].permanence, today), services);
        return;
    }
    const std::filesystem::path folder = services.dialogs.chooseFolder(kFolderExportDialogTitle);
    if (folder.empty())
        return;
    std::string taken;
    std::size_t written = 0;
    for (const ChosenPermanence& one : chosen) {
        const std::string name = files::exportFileName(one.entry);
        const std::filesystem::path path = folder / files::pathOfUtf8(name);
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            taken += "\n" + name;
            continue;
        }
        if (!write(path, files::permanenceFileBytes(one.permanence, today), services))
            return;
        ++written;
    }
    std::string message = std::to_string(written) +
                          (written == 1 ? " Permanenz wurde" : " Permanenzen wurden") +
                          " als Datei gespeichert.";
    if (!taken.empty())
        message += "\nDiese Dateien gab es in dem Ordner schon; sie wurden nicht ersetzt:" + taken;
    services.messages.show(message, kLibraryExportTitle, analysis::MessageButtons::Ok,
                           taken.empty() ? analysis::MessageIcon::None : analysis::MessageIcon::Exclamation);
}

} // namespace window
