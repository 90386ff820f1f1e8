// The Win32 capture against the number table fixture, whose table Qt draws:
// the box is captured at the place clientArea() gives, wherever the window
// lies and whatever size its inside has, and its title comes in UTF-8; the
// reader a player teaches, taught by answering its questions, reads a long
// roll from it without a mistake. Built only where Qt for Windows is (the
// whole Windows build).
#include "form_fixture.h"
#include "number_table.h"
#include "profile_roll.h"
#include "sources/window_capture.h"
#include "win32_session.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace sources;
using sources_testing::Win32TableFixture;

namespace {

// The number after "ok " or "ready ", 0 when the answer is not one.
std::uint64_t numberIn(const std::string& answer) {
    const auto blank = answer.find(' ');
    if (blank == std::string::npos || answer.rfind("error", 0) == 0)
        return 0;
    return std::stoull(answer.substr(blank + 1));
}

class Win32NumberTable : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = std::make_unique<Win32TableFixture>(NUMBER_TABLE_FIXTURE_PROGRAM,
                                                      std::vector<std::string>{"Casino", kTitle});
        window = numberIn(fixture->greeting());
        ASSERT_NE(window, 0u) << "fixture said: " << fixture->greeting();
        capture = makeWindowCapture();
    }

    // The checksum of the box as the capture of `of` shows it at the place
    // clientArea() gives.
    std::uint32_t capturedBox(WindowHandle of) {
        const auto inside = capture->clientArea(of);
        if (!inside)
            return 0;
        const auto box = capture->capture(of, inside->x + sources_testing::kNumberBoxX,
                                          inside->y + sources_testing::kNumberBoxY,
                                          sources_testing::kNumberBoxSide, sources_testing::kNumberBoxSide);
        return box ? sources_testing::boxChecksum(*box) : 0;
    }

    // Waits until the captured box is the one the fixture painted: the
    // painting reaches the screen shortly after the fixture's answer.
    std::uint32_t awaitBox(std::uint32_t shown, WindowHandle of = 0) {
        of = of != 0 ? of : window;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::uint32_t captured = capturedBox(of);
        while (captured != shown && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            captured = capturedBox(of);
        }
        return captured;
    }

    // Has the fixture carry out `command` and expects the box it painted
    // to be captured.
    void expectBoxAfter(const std::string& command) {
        const std::uint32_t shown = static_cast<std::uint32_t>(numberIn(fixture->command(command)));
        ASSERT_NE(shown, 0u) << command;
        EXPECT_EQ(awaitBox(shown), shown) << "the box captured after " << command;
    }

    static constexpr const char* kTitle = "Roulette \u2013 Tisch M\u00FCller";
    std::unique_ptr<Win32TableFixture> fixture;
    std::unique_ptr<WindowCapture> capture;
    WindowHandle window = 0;
};

} // namespace

TEST_F(Win32NumberTable, CapturesTheBoxAtTheInsidesPlace) {
    const auto described = capture->describe(window);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->title, kTitle);
    EXPECT_EQ(described->className, "Casino");

    const auto inside = capture->clientArea(window);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->width, sources_testing::kNumberTableWidth);
    EXPECT_EQ(inside->height, sources_testing::kNumberTableHeight);

    expectBoxAfter("17");
    expectBoxAfter("move 123 45");
    expectBoxAfter("wait");
    expectBoxAfter("resize 400 300");
    const auto resized = capture->clientArea(window);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width, 400);
    EXPECT_EQ(resized->height, 300);
    EXPECT_EQ(resized->x, inside->x);
    EXPECT_EQ(resized->y, inside->y);
}

TEST_F(Win32NumberTable, TheTaughtReaderReadsALongRollWithoutAMistake) {
    testing_support::FormFixture f;
    f.applyRotation("5");
    ProfileReader reader(f.form, *capture);
    std::vector<int> committed;
    reader.onCommitted = [&](int number, float, const std::string&) { committed.push_back(number); };
    sources_testing::ProfileRoll<Win32TableFixture> roll(reader);
    roll.awaitShown = [this](std::uint32_t shown) { EXPECT_EQ(awaitBox(shown), shown) << "never shown"; };

    const TableProfile profile =
        roll.teach(*fixture, sources_testing::numberTableProfile("Casino", "*Tisch M\u00FCller"), window);
    EXPECT_TRUE(committed.empty()) << "teaching commits nothing";
    EXPECT_GE(profile.pictures.size(), 38u);

    const std::vector<int> results = sources_testing::randomRoll(300, 2026);
    ASSERT_TRUE(reader.startReading(profile));
    EXPECT_EQ(reader.window(), window);
    ASSERT_EQ(fixture->command("move 217 143").rfind("ok ", 0), 0u);
    reader.tick(); // the waiting picture on show as reading starts
    roll.showRoll(*fixture, results);
    // Each result once, in order: nothing misread, missed or taken twice.
    EXPECT_EQ(committed, results);
    // A glow step teaching did not happen to see is asked about, never
    // guessed; under Wine, whose painting lags behind a loaded machine, a
    // few more of them than on Xvfb (up to 8 seen).
    EXPECT_LE(roll.questions, 12) << "the reader asks about pictures it was taught";

    // Another program's window with a table like it: not read.
    Win32TableFixture other(NUMBER_TABLE_FIXTURE_PROGRAM, std::vector<std::string>{"Spielhalle", kTitle});
    ASSERT_NE(numberIn(other.greeting()), 0u) << "fixture said: " << other.greeting();
    const WindowHandle otherWindow = numberIn(other.greeting());
    ASSERT_NE(numberIn(other.command("move 700 0")), 0u);
    roll.awaitShown = [this, otherWindow](std::uint32_t shown) {
        EXPECT_EQ(awaitBox(shown, otherWindow), shown) << "never shown";
    };
    committed.clear();
    roll.questions = 0;
    for (const int number : {17, 4, 17, 33}) {
        roll.show(other, number, kNoNumber);
        roll.show(other, kNoNumber);
    }
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(roll.questions, 0);
}
