#pragma once

// The system tester as the main window offers it: the context menu's entry
// "Systemtest …" (F3) opens the window "Systemtest" beside the main window;
// the library window's "Systemtest …" opens it with the entries selected
// there. It reads the main window's spins and changes nothing there.

#include "analysis/diagnostics.h"
#include "analysis/form_model.h"
#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"

#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

namespace window {

class SystemTestWindow;

struct SystemTestAccessServices {
    analysis::MessageBoxService& messages;
    files::FileDialogService& dialogs;
    files::SafeFileWriter writer;
    analysis::Diagnostics& diagnostics;
    // The program's data folder, whose folder "systeme" keeps the systems.
    std::optional<std::filesystem::path> dataFolder;
    // The folder of the main window's library (LibraryAccess::folder).
    std::function<std::optional<std::filesystem::path>()> libraryFolder;
};

// The main window's spins so far, oldest first: spinList[1] to
// spinList[runNumber], each 1 to 36.
std::vector<std::uint8_t> spinsOfMainWindow(const analysis::AnalysisState& state);

class SystemTestAccess {
public:
    // `window` is the main window, beside which the window opens.
    SystemTestAccess(const analysis::FormModel& form, SystemTestAccessServices services, QWidget* window);
    ~SystemTestAccess();

    // "Systemtest …" with its key F3.
    void addMenuEntries(QMenu& menu);
    // Opens the window, or brings it to the front.
    void showSystemTest();
    // Opens it with these entries of the library in `folder` as the
    // permanences to test.
    void testLibrarySelection(const std::filesystem::path& folder, std::vector<std::uint64_t> ids);
    // The window once opened, else null.
    SystemTestWindow* systemTestWindow() const;

private:
    const analysis::FormModel& m_form;
    SystemTestAccessServices m_services;
    QWidget* m_window;
    QPointer<SystemTestWindow> m_testWindow;
};

} // namespace window
