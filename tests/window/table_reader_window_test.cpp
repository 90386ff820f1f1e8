// The table reader started from the real window, reading a real X server:
// an Xvfb of the test's own with the table fixture program, which shows
// chosen frames in a window of class "IEFrame". The window itself runs on the
// offscreen platform; only the capture talks to Xvfb.
#include "sources/window_capture_x11.h"
#include "window/layout/layout_table.h"
#include "window_doubles.h"
#include "x_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace control = window::control;

using sources_testing::TableFixture;
using sources_testing::XvfbServer;

using testing_support::runUntil;

namespace {

// Lets a few timer ticks pass.
void runTicks(int ticks) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ticks * 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(TableReaderWindow, CommitsEachRollOnceAndOutlivesTheTableWindow) {
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb is not installed, so the reader cannot be tested against a real X server";
    XvfbServer server;
    TableFixture table(TABLE_FIXTURE_PROGRAM, server.display());
    ASSERT_EQ(table.greeting().rfind("ready ", 0), 0u) << "fixture said: " << table.greeting();
    const std::unique_ptr<sources::WindowCapture> capture = sources::makeX11WindowCapture(server.display());
    ASSERT_TRUE(capture) << "no connection to the Xvfb server";

    testing_support::RecordingMessageBoxes messages;
    testing_support::SequenceRandom random;
    testing_support::FakeExit exit;
    testing_support::FakeInfoViewer info;
    testing_support::ScriptedFileDialog dialogs;
    testing_support::FixedDate date;
    testing_support::DirectReading reading;
    window::MainWindow window({messages, random, exit, info, *capture, dialogs, date, reading});
    window.show();
    analysis::FormModel& form = window.form();
    form.rotationLengthBox.setText("5");
    analysis::applyRotationLength(form);

    ASSERT_EQ(table.command("none"), "ok");
    window.control<QPushButton>(control::startTableReaderButton)->click();
    ASSERT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window.control<QWidget>(control::startFrame)->isVisible());
    EXPECT_TRUE(window.control<QWidget>(control::recognisedNumberLabel)->isVisible());
    EXPECT_FALSE(window.control<QWidget>(control::evaluateButton)->isEnabled());

    struct Roll {
        const char* shown;
        const char* caption;
        int runNumber;
    };
    const Roll rolls[] = {
        {"17", "17", 1},   {"17", "17", 1}, {"3217", "99", 1}, {"17", "17", 2},
        {"3217", "99", 2}, {"0", "0", 2},   {"3217", "99", 2}, {"5", "5", 3},
    };
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(std::string("table shows ") + roll.shown);
        ASSERT_EQ(table.command(roll.shown), "ok");
        EXPECT_TRUE(runUntil([&] { return form.recognisedNumberLabel.text() == roll.caption; }))
            << "the recognised number shows '" << form.recognisedNumberLabel.text() << "'";
        runTicks(3); // a number still shown is not taken again
        EXPECT_EQ(form.state.runNumber, roll.runNumber);
    }
    EXPECT_EQ(testing_support::committedSpins(form), (std::vector{17, 17, 5}));
    EXPECT_EQ(window.control<QLineEdit>(control::runNumberBox)->text(), "3");

    table.kill();
    runTicks(5);
    EXPECT_EQ(form.state.runNumber, 3);
    EXPECT_TRUE(window.isVisible());
}
