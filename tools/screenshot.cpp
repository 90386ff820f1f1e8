// Makes the README's pictures: starts the window offscreen, plays a short
// manual session through its controls and saves the window as a PNG file;
// with a second file name, also the statistics window (F2) after that
// session.
#include "screenshot_services.h"
#include "window/application_setup.h"
#include "window/layout/layout_table.h"
#include "window/main_window.h"
#include "window/statistics/statistics_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace control = window::control;

namespace {

class FixedRandom : public analysis::RandomSource {
public:
    double next() override {
        m_value = m_value * 0.37 + 0.29;
        m_value -= static_cast<int>(m_value);
        return m_value;
    }

private:
    double m_value = 0.5;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <picture.png> [<statistics.png>]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    window::setUpApplication(app);

    // The real window with fixed random numbers and no message boxes.
    window::SystemServices system;
    screenshot::NoMessages messages;
    FixedRandom random;
    window::MainWindow mainWindow({messages, random, system.exit, system.info, *system.capture,
                                   system.dialogs, system.date, system.reading});
    mainWindow.show();
    // The picture shows the whole layout, however small the offscreen screen.
    mainWindow.resize(window::MainWindow::layoutSize());

    mainWindow.control<QPushButton>(control::startManualEntryButton)->click();
    auto* rotation = mainWindow.control<QLineEdit>(control::rotationLengthBox);
    rotation->setText(QStringLiteral("6"));
    emit rotation->textEdited(rotation->text());
    mainWindow.control<QPushButton>(control::applyRotationLengthButton)->click();

    auto* entry = mainWindow.control<QLineEdit>(control::entryBox);
    const int spins[] = {7, 20, 3, 15, 22, 31, 18, 5, 26, 12, 36, 9, 14, 29, 1, 33, 21, 8, 17, 4, 32, 11};
    for (int spin : spins) {
        entry->setText(QString::number(spin));
        emit entry->textEdited(entry->text());
        mainWindow.control<QPushButton>(control::evaluateButton)->click();
    }
    QApplication::processEvents();

    if (!mainWindow.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    if (argc == 3) {
        mainWindow.showStatistics();
        window::StatisticsWindow* statistics = mainWindow.statisticsWindow();
        // The size its tables and chart ask for, whatever the offscreen screen.
        statistics->resize(statistics->sizeHint());
        QApplication::processEvents();
        if (!statistics->grab().save(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "could not save %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
