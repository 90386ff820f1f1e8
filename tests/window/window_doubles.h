#pragma once

#include "analysis/exit_and_info.h"
#include "fake_window_capture.h"
#include "file_test_doubles.h"
#include "form_fixture.h"
#include "window/layout/layout_table.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace control = window::control;

// GoogleTest shows a QString that differs as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace testing_support {

// Lets the event loop run until `done` holds, for at most five seconds.
inline bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The entry of a menu with that text; a failure when there is none.
inline QAction* menuEntry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    return nullptr;
}

class FakeExit : public analysis::ApplicationExit {
public:
    void quit() override { ++quits; }
    int quits = 0;
};

class FakeInfoViewer : public analysis::InfoViewer {
public:
    bool open(const std::string& path) override {
        opened.push_back(path);
        return editorAvailable;
    }
    std::string informationFolder() const override { return "/opt/zintu"; }

    bool editorAvailable = true;
    std::vector<std::string> opened;
};

// The real window over test doubles; nothing in it ever blocks.
struct WindowFixture {
    RecordingMessageBoxes messages;
    SequenceRandom random;
    FakeExit exit;
    FakeInfoViewer info;
    sources_testing::FakeWindowCapture capture;
    ScriptedFileDialog dialogs;
    FixedDate date;
    DirectReading reading;
    std::unique_ptr<window::MainWindow> window;
    bool placementRestored = false;

    // The window opens on the primary screen, or at the top-left corner of
    // the screen given.
    explicit WindowFixture(files::SafeFileWriter writer = {}, QScreen* screen = nullptr)
        : window(makeWindow(std::move(writer))) {
        if (screen) {
            window->setScreen(screen);
            window->move(screen->availableGeometry().topLeft());
        }
        window->show();
    }

    // The window notes what fails in `diagnostics`.
    explicit WindowFixture(analysis::Diagnostics& diagnostics) : window(makeWindow({}, diagnostics)) {
        window->show();
    }

    // The window keeps the tables a player teaches, and the pictures their
    // reader reads, in `dataFolder`.
    explicit WindowFixture(const std::filesystem::path& dataFolder)
        : window(makeWindow({}, analysis::noDiagnostics(), dataFolder)) {
        window->show();
    }

    // The window opens where an earlier run's window was placed
    // (MainWindow::placement()); placementRestored tells whether it could.
    explicit WindowFixture(const QByteArray& placement) : window(makeWindow({})) {
        placementRestored = window->restorePlacement(placement);
        window->show();
    }

    template <typename T = QWidget> T* get(const char* name) const {
        T* control = window->control<T>(name);
        if (!control)
            ADD_FAILURE() << "no control named " << name;
        return control;
    }

    // Makes the window the active one, so that a key sent to no control in
    // particular goes to the focused control, as a key from the keyboard does.
    bool activate() {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    void click(const char* name) { QTest::mouseClick(get<QWidget>(name), Qt::LeftButton); }

    void type(const char* name, const QString& keys) {
        QLineEdit* edit = get<QLineEdit>(name);
        edit->setFocus();
        QTest::keyClicks(edit, keys);
    }

    // "Neuanfang", then a rotation length applied with its OK button.
    void startManual(const QString& rotation) {
        click(control::startManualEntryButton);
        type(control::rotationLengthBox, rotation);
        click(control::applyRotationLengthButton);
    }

    void enterSpins(std::initializer_list<int> spins) {
        for (int spin : spins) {
            click(control::entryBox); // empties the box
            type(control::entryBox, QString::number(spin));
            click(control::evaluateButton);
        }
    }

private:
    std::unique_ptr<window::MainWindow>
    makeWindow(files::SafeFileWriter writer, analysis::Diagnostics& diagnostics = analysis::noDiagnostics(),
               std::optional<std::filesystem::path> dataFolder = std::nullopt) {
        return std::make_unique<window::MainWindow>(
            window::WindowServices{messages, random, exit, info, capture, dialogs, date, reading,
                                   std::move(writer), diagnostics, std::move(dataFolder)});
    }
};

} // namespace testing_support
