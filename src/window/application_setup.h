#pragma once

#include "sources/window_capture.h"
#include "window/services/clock_random.h"
#include "window/services/qt_diagnostics.h"
#include "window/services/qt_file_services.h"
#include "window/services/qt_permanence_reading.h"
#include "window/services/qt_services.h"
#include "window/services/remembered_places.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace window {

struct WindowServices;

// The application-wide settings of the program: its name (no display name,
// which Qt would append to every window title), its version, the desktop
// entry the desktop finds its icon and name in, the Fusion style (buttons
// show their background colour) with each standard icon made once, the
// metric-compatible faces for the layout's Windows fonts, and German texts
// in Qt's own dialogs whatever the system language.
void setUpApplication(QApplication& app);

// The user's data folder of the program, where the session journal lives:
// ~/.local/share/zintu on Linux, %APPDATA%\zintu on Windows. Nothing when the
// system names none.
std::optional<std::filesystem::path> dataFolder();

// The date and time now, as a part of a file name: "2026-12-17-014503".
std::string fileNameStamp();

// The real platform services of the window, and what the program keeps
// between runs.
struct SystemServices {
    RememberedPlaces places;
    QtMessageBoxes messages;
    ClockRandom random;
    QtApplicationExit exit;
    SystemInfoViewer info;
    std::unique_ptr<sources::WindowCapture> capture = sources::makeWindowCapture();
    QtFileDialogs dialogs{places};
    LocaleDate date;
    QtDiagnostics diagnostics;
    QtPermanenceReading reading{diagnostics};

    WindowServices services();
    // Dialogs (and the reading's progress) open over the window; spins with
    // a fraction use the regional decimal separator.
    void attachTo(class MainWindow& window);
};

} // namespace window
