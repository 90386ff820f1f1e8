#pragma once

// "Exportieren …" of the library window: the permanences chosen written out
// through the library's export (files/library/permanence_export.h), as the
// program's own permanence files or as one CSV file.

#include "files/library/permanence_library.h"
#include "window/services/file_saving.h"

#include <string>
#include <vector>

namespace window {

enum class ExportFormat { PermanenceFile, Csv };

inline constexpr const char* kLibraryExportTitle = " Permanenzen exportieren ";
inline constexpr const char* kCsvExportDialogTitle = "Permanenzen als CSV speichern";
inline constexpr const char* kFileExportDialogTitle = "Permanenz als Datei speichern";
inline constexpr const char* kFolderExportDialogTitle = "Ordner für die Permanenzdateien wählen";

struct ChosenPermanence {
    files::LibraryEntry entry;
    files::Permanence permanence;
};

// CSV: one file for all, named in the save dialog. Permanence files: one
// permanence is named in the save dialog; several go into a folder chosen,
// each under files::exportFileName, a name already taken there left as it
// is (and named in a message). `today` is "dd.mm.yyyy", the day written
// into a permanence whose day played is not known. A failed save shows the
// message of a failed "Speichern".
void exportPermanences(const std::vector<ChosenPermanence>& chosen, ExportFormat format,
                       const std::string& today, const FileSaving& services);

} // namespace window
