#pragma once

// The permanence library as the main window offers it: the context menu's
// entry "Permanenzen …" (F4) opens the library window beside the main
// window, and a permanence chosen there is loaded into the main window
// through the core's path of "Datei öffnen" (analysis::takeOpenedPermanence),
// as one command of the journal.

#include "analysis/diagnostics.h"
#include "analysis/form_model.h"
#include "analysis/platform.h"
#include "files/library/permanence_record.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"

#include <QByteArray>
#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

namespace window {

class LibraryWindow;

inline constexpr const char* kLoadTitle = " Permanenz laden ";
inline constexpr const char* kNotAtStartText =
    "Eine Permanenz aus der Bibliothek kann nur geladen werden, bevor die Auswertung beginnt: solange das "
    "Hauptfenster die Auswahl „Start“ zeigt.\nDie Auswertung hat schon begonnen. Beenden Sie das Programm "
    "und starten Sie es neu, dann können Sie die Permanenz laden.";
inline constexpr const char* kFileWaitingText =
    "Im Hauptfenster wartet schon eine geöffnete Datei. Brechen Sie sie dort mit „Abbrechen“ ab, dann "
    "können Sie die Permanenz laden.";
inline constexpr const char* kNoNumbersText =
    "Diese Permanenz hat keine Zahlen von 1 bis 36; das Hauptfenster kann sie nicht auswerten.";

struct LibraryAccessServices {
    analysis::MessageBoxService& messages;
    files::FileDialogService& dialogs;
    files::SafeFileWriter writer;
    analysis::Diagnostics& diagnostics;
    // The program's data folder; the library is kept in its folder
    // "permanenzen" unless the user chose another.
    std::optional<std::filesystem::path> dataFolder;
};

class LibraryAccess {
public:
    // Runs a command of the main window as MainWindow::run does.
    using BatchRunner = std::function<void(const std::function<void()>&)>;

    // `window` is the main window, beside which the library window opens.
    LibraryAccess(analysis::FormModel& form, LibraryAccessServices services, BatchRunner runBatch,
                  QWidget* window);
    ~LibraryAccess();

    // "Permanenzen …" with its key F4.
    void addMenuEntries(QMenu& menu);
    // Opens the library window, or brings it to the front. It opens where
    // placement() put it in an earlier run, else beside the main window at
    // the size it asks for.
    void showLibrary();
    // Where the library window was placed and how large it was: as it is
    // now once it was opened, else as restorePlacement gave it.
    QByteArray placement() const;
    void restorePlacement(const QByteArray& placement) { m_placement = placement; }
    // The library window once opened (and not closed), else null.
    LibraryWindow* libraryWindow() const;

    // The folder the library is kept in: the one the user chose (in this run
    // or, through restoreFolder, an earlier one), else the data folder's.
    std::optional<std::filesystem::path> folder() const;
    // The folder the user chose; nothing while none was.
    const std::optional<std::filesystem::path>& chosenFolder() const { return m_chosenFolder; }
    void restoreFolder(const std::filesystem::path& folder);

    // What the library window's "Systemtest …" does with the folder of the
    // library and the ids of the entries selected there.
    using SystemTest = std::function<void(const std::filesystem::path&, const std::vector<std::uint64_t>&)>;
    void testSystemsWith(SystemTest systemTest) { m_systemTest = std::move(systemTest); }

    // Loads `permanence` into the main window: only while it shows the start
    // choices; zeros left out, at most 999 spins; the file frame then shows
    // as after "Datei öffnen". The player is told what was left out.
    void loadIntoMainWindow(const files::Permanence& permanence);

private:
    analysis::FormModel& m_form;
    LibraryAccessServices m_services;
    BatchRunner m_runBatch;
    QWidget* m_window;
    std::optional<std::filesystem::path> m_chosenFolder;
    SystemTest m_systemTest;
    QPointer<LibraryWindow> m_libraryWindow;
    QByteArray m_placement;
};

} // namespace window
