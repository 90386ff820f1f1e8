#include "window/application_setup.h"
#include "window/command_line.h"
#include "window/console.h"
#include "window/library/library_access.h"
#include "window/main_window.h"

#include <QApplication>
#include <QStringList>

#include <filesystem>

int main(int argc, char* argv[]) {
    // The command line is read before the application opens the display, so
    // that "--help" and "--version" work without one.
    const window::CommandLineAnswer answer = window::readCommandLine(window::programArguments(argc, argv));
    if (!answer.startWindow) {
        window::writeToStandardOutput(answer.output);
        window::writeToStandardError(answer.errors);
        return answer.exitCode;
    }

    QApplication app(argc, argv);
    window::setUpApplication(app);

    window::SystemServices system;
    window::MainWindow mainWindow(system.services());
    system.attachTo(mainWindow);
    mainWindow.restorePlacement(system.places.windowPlacement());
    mainWindow.restoreStatisticsPlacement(system.places.statisticsPlacement());
    mainWindow.library().restoreFolder(std::filesystem::path(system.places.libraryFolder().toStdU16String()));
    mainWindow.library().restorePlacement(system.places.libraryPlacement());
    mainWindow.show();
    // The question whether to restore the last session opens over the window.
    files::SessionKeeping session(window::dataFolder(), system.messages, {}, system.diagnostics);
    mainWindow.keepSessionIn(session, window::fileNameStamp());
    const int exitCode = QApplication::exec();
    system.places.rememberWindowPlacement(mainWindow.placement());
    system.places.rememberStatisticsPlacement(mainWindow.statisticsPlacement());
    system.places.rememberLibraryPlacement(mainWindow.library().placement());
    if (const auto& chosen = mainWindow.library().chosenFolder())
        system.places.rememberLibraryFolder(QString::fromStdU16String(chosen->u16string()));
    return exitCode;
}
