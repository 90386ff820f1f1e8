#include "library_export.h"

#include "analysis/messages.h"
#include "files/library/permanence_export.h"
#include "files/path_text.h"
#include "window/statistics/statistics_export.h"

#include <system_error>

namespace window {

void exportPermanences(const std::vector<ChosenPermanence>& chosen, ExportFormat format,
                       const std::string& today, const FileSaving& services) {
    if (chosen.empty())
        return;
    if (format == ExportFormat::Csv) {
        std::vector<files::NumberedPermanence> numbered;
        for (const ChosenPermanence& one : chosen)
            numbered.push_back({one.entry.id, one.permanence});
        saveUnderChosenName(services, kCsvExportDialogTitle, kCsvFilter, files::permanenceCsvBytes(numbered));
        return;
    }
    if (chosen.size() == 1) {
        saveUnderChosenName(services, kFileExportDialogTitle, files::kFileFilter,
                            files::permanenceFileBytes(chosen[0].permanence, today));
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
        if (!writeOrTell(services, path, files::permanenceFileBytes(one.permanence, today)))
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
