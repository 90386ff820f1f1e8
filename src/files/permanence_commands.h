#pragma once

// The loading and saving commands of the permanence files, over the form
// model: "Datei öffnen" in the start frame, "O K" and "Abbrechen" in the file
// frame, "Step" with its step length, and "Speichern".

#include "analysis/file_replay.h"
#include "permanence_reader.h"
#include "safe_file_writer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace files {

inline constexpr const char* kOpenTitle = "Datei Öffnen";
inline constexpr const char* kSaveTitle = "Datei Speichern";
inline constexpr const char* kFileFilter = "Dateien (*.txt)|*.txt";
// Dialog flag: ask before an existing file is replaced.
inline constexpr int kDialogFlags = 2;
// Dialog flag: a name given without an extension gets the filter's (the
// question before replacing a file is then about the name with it).
inline constexpr int kDialogAddsExtension = 4;

inline constexpr const char* kInvalidFormatText = "Diese Datei hat ein ungültiges Datenformat! ";
inline constexpr const char* kUnusableFileText = "Diese Datei kann nicht verwendet werden!  ";
inline constexpr const char* kSaveFailedText =
    "Ein Fehler ist aufgetreten, bitte überprüfen Sie Ihre Eingaben..  ";

enum class DialogMode { Open, Save };

// What the file dialog reports: the chosen path and the chosen file's name
// without its folder (UTF-8, for the label). An empty path means the dialog
// was cancelled; the title is then whatever the dialog keeps (possibly
// empty). The path stays a path: on Windows it is wide, and no single-byte
// text holds every name a user may give.
struct DialogChoice {
    std::filesystem::path path;
    std::string fileTitle;

    bool cancelled() const { return path.empty(); }
};

// The common file dialog.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // `filter` is in the form "description|pattern"; `flags` are the dialog
    // flags (kDialogFlags).
    virtual DialogChoice show(DialogMode mode, const std::string& title, const std::string& filter,
                              int flags) = 0;
    // Several files to open at once (the permanences to import); none when
    // the dialog was cancelled. Without a dialog of its own: the one file
    // show() gives.
    virtual std::vector<DialogChoice> showSeveral(const std::string& title, const std::string& filter) {
        DialogChoice one = show(DialogMode::Open, title, filter, 0);
        if (one.cancelled())
            return {};
        return {std::move(one)};
    }
    // A folder (where the permanences are kept); an empty path when the
    // dialog was cancelled. Without a dialog of its own: always cancelled.
    virtual std::filesystem::path chooseFolder(const std::string& /*title*/) { return {}; }
};

// The current date in the short date form of the regional settings, as UTF-8.
class DateSource {
public:
    virtual ~DateSource() = default;
    virtual std::string shortDate() = 0;
};

// Reads the permanence file the user chose to open.
class PermanenceFileReading {
public:
    virtual ~PermanenceFileReading() = default;
    // The file's permanence by the rules of the file format, or nothing when
    // the user cancelled the reading.
    virtual std::optional<ReadResult> read(const std::filesystem::path& path) = 0;
};

// The commands that ask the platform for a file and the date, and the
// commands of the file frame, which need nothing but the form and are the
// core's (analysis/file_replay.h). Construction installs the step length
// guard.
class PermanenceCommands {
public:
    PermanenceCommands(analysis::FormModel& form, FileDialogService& dialog, DateSource& date,
                       PermanenceFileReading& reading, SafeFileWriter writer = SafeFileWriter());

    // "Datei öffnen": choose a file, read it and show the file frame. A
    // reading that the user cancels changes nothing, as a cancelled dialog.
    void openPermanence();
    // "Speichern": write the permanence evaluated so far.
    void savePermanence();

    void startReplay() { analysis::startReplay(m_form); }
    void cancelLoading() { analysis::cancelLoading(m_form); }
    void replayNextStep() { analysis::replayNextStep(m_form); }
    void guardStepLength() { analysis::guardStepLength(m_form); }

private:
    // Shows the file dialog; its path becomes the file in use (empty when
    // the dialog was cancelled).
    DialogChoice chooseFile(DialogMode mode, const char* title);

    analysis::FormModel& m_form;
    FileDialogService& m_dialog;
    DateSource& m_date;
    PermanenceFileReading& m_reading;
    SafeFileWriter m_writer;
};

} // namespace files
