#include "window/application_setup.h"
#include "window/command_line.h"
#include "window/main_window.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    // The command line is read before the application opens the display, so
    // that "--help" and "--version" work without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const window::CommandLineAnswer answer = window::readCommandLine(arguments);
    if (!answer.startWindow) {
        std::fputs(answer.output.toLocal8Bit().constData(), stdout);
        std::fputs(answer.errors.toLocal8Bit().constData(), stderr);
        return answer.exitCode;
    }

    QApplication app(argc, argv);
    window::setUpApplication(app);

    window::SystemServices system;
    window::MainWindow mainWindow(system.services());
    system.attachTo(mainWindow);
    mainWindow.restorePlacement(system.places.windowPlacement());
    mainWindow.restoreStatisticsPlacement(system.places.statisticsPlacement());
    mainWindow.show();
    // The question whether to restore the last session opens over the window.
    files::SessionKeeping session(window::dataFolder(), system.messages, {}, system.diagnostics);
    mainWindow.keepSessionIn(session, window::fileNameStamp());
    const int exitCode = QApplication::exec();
    system.places.rememberWindowPlacement(mainWindow.placement());
    system.places.rememberStatisticsPlacement(mainWindow.statisticsPlacement());
    return exitCode;
}
