#include "window/application_setup.h"
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication(app);

    window::SystemServices system;
    window::MainWindow mainWindow(system.services());
    system.attachTo(mainWindow);
    mainWindow.restorePlacement(system.places.windowPlacement());
    mainWindow.show();
    const int exitCode = QApplication::exec();
    system.places.rememberWindowPlacement(mainWindow.placement());
    return exitCode;
}
