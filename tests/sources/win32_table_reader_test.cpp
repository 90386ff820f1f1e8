// The table reader through the Win32 capture: the table fixture program, a
// plain Win32 program, shows chosen frames in a window of class "IEFrame"
// (under Wine: on the X server of the test run).
#include "form_fixture.h"
#include "frame_maker.h"
#include "reader_rolls.h"
#include "sources/capture_format.h"
#include "sources/table_reader.h"
#include "sources/window_capture.h"
#include "win32_session.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

using namespace sources;
using sources_testing::Win32TableFixture;

namespace {

// Checks the Win32 window capture, and the table reader working on it, against a fixture program
// running beside the test. SetUp() starts the fixture and takes the window's handle from its
// greeting; the tests then steer that window by text commands and compare what the capture reports
// with frames made in the test or with what Windows itself says. show() keeps the two programs in
// step, so it has to come before a picture is read or the reader ticks. Tests that need a second
// window start another fixture of their own.
class Win32TableReader : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = std::make_unique<Win32TableFixture>(TABLE_FIXTURE_PROGRAM);
        // rfind() with position 0 looks only at the start, so this is a prefix test. It has to
        // come before the parsing: std::stoull throws on text that is no number, while a failed
        // ASSERT ends SetUp() and keeps the test body from running.
        ASSERT_EQ(fixture->greeting().rfind("ready ", 0), 0u) << "fixture said: " << fixture->greeting();
        window = std::stoull(fixture->greeting().substr(6));
        capture = makeWindowCapture();
    }

    // The 64 x 64 part of a capture at the reader's place.
    std::optional<analysis::Image> captureBox() {
        // More is captured than is returned: the copy is kCopySize square and is then cropped to
        // the picture's own size, so its bytes can be compared directly with a made frame.
        auto image = capture->capture(window, capture::kOriginX, capture::kOriginY, capture::kCopySize,
                                      capture::kCopySize);
        // An empty result is passed on, not reported, so that show() can go on polling.
        if (!image)
            return image;
        return cropImage(*image, capture::kImageWidth, capture::kImageHeight);
    }

    // Has the fixture paint `command` and waits until the capture shows it:
    // the painting reaches the screen shortly after the fixture's answer.
    void show(const std::string& command, const analysis::Image& expected) {
        ASSERT_EQ(fixture->command(command), "ok") << command;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::optional<analysis::Image> box = captureBox();
        // No picture counts as not shown yet, just like a wrong one. The first capture is taken
        // before the loop, so a frame already on the screen costs no sleep.
        while ((!box || box->bgrx != expected.bgrx) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            box = captureBox();
        }
        // Must precede the comparison, which dereferences the box; after a timeout it may still be
        // empty.
        ASSERT_TRUE(box) << "nothing captured";
        ASSERT_EQ(box->bgrx, expected.bgrx) << "the capture does not show " << command;
    }

    // Members are destroyed in reverse order, so the capture goes before the fixture whose window
    // it reads.
    std::unique_ptr<Win32TableFixture> fixture;
    std::unique_ptr<WindowCapture> capture;
    WindowHandle window = 0;
};

} // namespace

TEST_F(Win32TableReader, FindsTheWindowByItsClass) {
    EXPECT_EQ(capture->findWindow("IEFrame"), window);
    EXPECT_EQ(capture->findWindow("Chrome_WidgetWin_1"), 0u);
    EXPECT_TRUE(capture->isWindowOfClass(window, "IEFrame"));
    EXPECT_FALSE(capture->isWindowOfClass(window, "Notepad"));
    EXPECT_FALSE(capture->isWindowOfClass(0, "IEFrame"));

    // A second window of another class must not change which window is found for "IEFrame".
    Win32TableFixture other(TABLE_FIXTURE_PROGRAM, "Notepad");
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    const WindowHandle otherWindow = std::stoull(other.greeting().substr(6));
    EXPECT_EQ(capture->findWindow("IEFrame"), window);
    EXPECT_TRUE(capture->isWindowOfClass(otherWindow, "Notepad"));
    EXPECT_FALSE(capture->isWindowOfClass(otherWindow, "IEFrame"));
}

TEST_F(Win32TableReader, CapturesWhatTheWindowShowsFromItsOuterCorner) {
    show("22", sources_testing::frameForNumber(22));
    // One column and one row more than the 64 x 64 picture, so that the window's background beside
    // it is captured too.
    const auto whole = capture->capture(window, capture::kOriginX, capture::kOriginY, 65, 65);
    ASSERT_TRUE(whole);
    EXPECT_EQ(cropImage(*whole, 64, 64).bgrx, sources_testing::frameForNumber(22).bgrx);
    // Column 64 is the window's white background; every unused byte is 0.
    const std::size_t rightEdge = 64 * 4;
    EXPECT_EQ((std::vector<int>{whole->bgrx[rightEdge], whole->bgrx[rightEdge + 1],
                                whole->bgrx[rightEdge + 2], whole->bgrx[rightEdge + 3]}),
              (std::vector{255, 255, 255, 0}));
    // Steps through the fourth byte of each pixel. ASSERT stops at the first wrong one; 65 x 65
    // pixels could otherwise give 4225 failures.
    for (std::size_t i = capture::kUnused; i < whole->bgrx.size(); i += 4)
        ASSERT_EQ(whole->bgrx[i], 0) << "byte " << i;
}

TEST_F(Win32TableReader, ReadsTheRollsShownAndKeepsRunningWhenTheWindowIsDestroyed) {
    testing_support::FormFixture f;
    f.applyRotation("5");
    TableReader reader(f.form, *capture);

    reader.start();
    ASSERT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(reader.window(), window);

    for (const auto& [shown, caption] : sources_testing::kRollsWithRearm) {
        SCOPED_TRACE("table shows " + shown);
        // "3217" is no single number to make a frame for, so it takes the frame with a tail; "22",
        // for example, becomes frameForNumber(22).
        show(shown, shown == "3217" ? sources_testing::frameWithTail(shown)
                                    : sources_testing::frameForNumber(std::stoi(shown)));
        // Ticked by hand once show() has seen the frame in the capture, so the reader cannot meet
        // a half-painted or older picture.
        reader.tick();
        EXPECT_EQ(f.form.recognisedNumberLabel.text(), caption);
    }
    EXPECT_EQ(testing_support::committedSpins(f.form), sources_testing::kSpinsOfTheRolls);
    // A copy, taken while the window still exists, to compare with after the ticks that follow its
    // destruction.
    const std::vector<std::uint8_t> lastBox = f.form.captureBox.image().bgrx;
    EXPECT_EQ(lastBox, sources_testing::frameForNumber(5).bgrx);

    // The handle is stale from here on: the class check, the capture and the search must each
    // report that without failing.
    ASSERT_EQ(fixture->command("destroy"), "ok");
    EXPECT_FALSE(capture->isWindowOfClass(window, "IEFrame"));
    EXPECT_FALSE(capture->capture(window, capture::kOriginX, capture::kOriginY, 65, 65));
    EXPECT_EQ(capture->findWindow("IEFrame"), 0u);
    sources_testing::expectTicksChangeNothing(f, reader, lastBox);
}

namespace {

// The pixel at (x, y) of a capture, blue, green, red.
std::vector<int> pixelAt(const analysis::Image& image, int x, int y) {
    // Rows follow each other without padding, four bytes to a pixel: in an image 200 wide, (3, 2)
    // starts at (2 * 200 + 3) * 4 = 1612. The point must lie inside the image.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.bgrx[at], image.bgrx[at + 1], image.bgrx[at + 2]};
}

const std::vector<int> kWhite{255, 255, 255};

} // namespace

TEST_F(Win32TableReader, ListsTheShownWindowsWithTitleAndClass) {
    Win32TableFixture other(TABLE_FIXTURE_PROGRAM,
                            std::vector<std::string>{"Spielbank", "Gr\u00F6\u00DFter Tisch \u2013 Roulette"});
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    const WindowHandle otherWindow = std::stoull(other.greeting().substr(6));

    // Where each window is listed, -1 when it is not.
    const auto place = [&](WindowHandle handle, const std::string& title, const std::string& className) {
        // Fetched anew on each call, so the answer follows the map, unmap and destroy commands
        // given in between.
        const auto windows = capture->visibleWindows();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].handle == handle) {
                EXPECT_EQ(windows[i].title, title);
                EXPECT_EQ(windows[i].className, className);
                // The cast gives both returns the type int, which the lambda's deduced return type
                // requires.
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const std::string otherTitle = "Gr\u00F6\u00DFter Tisch \u2013 Roulette";
    // Any place in the list will do, since other windows may be listed before this one.
    EXPECT_GE(place(window, "Roulette table", "IEFrame"), 0);
    EXPECT_GE(place(otherWindow, otherTitle, "Spielbank"), 0);
    ASSERT_TRUE(capture->describe(otherWindow));
    EXPECT_EQ(capture->describe(otherWindow)->title, otherTitle);
    EXPECT_EQ(capture->describe(otherWindow)->className, "Spielbank");
    EXPECT_FALSE(capture->describe(0));

    // Hidden, a window is not listed but still described.
    ASSERT_EQ(other.command("unmap"), "ok");
    EXPECT_EQ(place(otherWindow, otherTitle, "Spielbank"), -1);
    EXPECT_TRUE(capture->describe(otherWindow));
    EXPECT_FALSE(capture->clientArea(otherWindow)) << "not shown";
    ASSERT_EQ(other.command("map"), "ok");
    EXPECT_GE(place(otherWindow, otherTitle, "Spielbank"), 0);

    // Unlike a hidden window, a destroyed one is no longer described either.
    ASSERT_EQ(other.command("destroy"), "ok");
    EXPECT_FALSE(capture->describe(otherWindow));
    EXPECT_FALSE(capture->clientArea(otherWindow));
    EXPECT_EQ(place(otherWindow, otherTitle, "Spielbank"), -1);
    EXPECT_TRUE(capture->access().canRead);
    EXPECT_EQ(capture->access().explanation, "");
}

TEST_F(Win32TableReader, FindsTheWindowUnderAPointAndItsInside) {
    // Leaves screen free to the left of the window, so that the point 5 pixels left of it, at x =
    // 35, can be asked for below.
    ASSERT_EQ(fixture->command("move 40 60"), "ok");
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(reinterpret_cast<HWND>(window), &outer));
    ASSERT_EQ(outer.left, 40);
    const auto inside = capture->clientArea(window);
    ASSERT_TRUE(inside);
    // Under the inside's corners lies the window; the frame around it is the
    // window's too, but under Wine without a window manager it is not
    // shown, so only points of the inside are asked for.
    const int left = outer.left + inside->x;
    const int top = outer.top + inside->y;
    EXPECT_EQ(capture->windowAt(left, top), window);
    EXPECT_EQ(capture->windowAt(left + inside->width - 1, top + inside->height - 1), window);
    EXPECT_NE(capture->windowAt(outer.right + 5, top + 5), window);
    EXPECT_NE(capture->windowAt(outer.left - 5, top + 5), window);
    EXPECT_EQ(capture->windowAt(1270, 1010), 0u) << "no window lies there, only the desktop";

    RECT client{};
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    GetClientRect(reinterpret_cast<HWND>(window), &client);
    EXPECT_EQ(inside->width, client.right);
    EXPECT_EQ(inside->height, client.bottom);
    EXPECT_GT(inside->y, inside->x) << "the title bar lies above the inside";
    // The inside is the window's white background: its first and last
    // pixels are white, the frame's just outside them are not.
    const auto whole = capture->capture(window, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
    ASSERT_TRUE(whole);
    EXPECT_EQ(pixelAt(*whole, inside->x, inside->y), kWhite);
    EXPECT_EQ(pixelAt(*whole, inside->x + inside->width - 1, inside->y + inside->height - 1), kWhite);
    EXPECT_NE(pixelAt(*whole, inside->x, inside->y - 1), kWhite);
    // The first row below the inside: with y = 30 and a height of 400, the last inside row is 429
    // and this one is 430.
    EXPECT_NE(pixelAt(*whole, inside->x + inside->width - 1, inside->y + inside->height), kWhite);
}

// The box is captured only where the screen shows it: not where another
// window lies over it (a capture there gives that window's pixels, or
// black), a part lies off the screen, or the window is hidden or minimised.
TEST_F(Win32TableReader, CapturesTheBoxOnlyWhereNothingLiesOverIt) {
    using namespace capture;
    show("22", sources_testing::frameForNumber(22));
    const auto seen = [&] { return capture->captureSeen(window, kOriginX, kOriginY, kCopySize, kCopySize); };
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(reinterpret_cast<HWND>(window), &outer));
    SeenCapture free = seen();
    EXPECT_EQ(free.sight, Sight::Seen);
    EXPECT_EQ(free.onScreen, (ScreenRect{outer.left + kOriginX, outer.top + kOriginY, kCopySize, kCopySize}));
    ASSERT_TRUE(free.image);
    EXPECT_EQ(cropImage(*free.image, kImageWidth, kImageHeight).bgrx,
              sources_testing::frameForNumber(22).bgrx);

    // Another program's window, opened over it (1100 x 300 at the screen's
    // corner, as the table's).
    Win32TableFixture other(TABLE_FIXTURE_PROGRAM, std::vector<std::string>{"Notepad", "Notizen"});
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    const int boxLeft = outer.left + kOriginX, boxRight = boxLeft + kCopySize;
    struct Place {
        const char* name;
        int x, y;
        Sight sight;
    };
    // Overlaps of 20 pixels, more than the invisible borders of Windows 10.
    const Place places[] = {
        {"over the whole box", 0, 0, Sight::Covered},
        {"over its right part", boxRight - 20, 0, Sight::Covered},
        {"right of it", boxRight + 20, 0, Sight::Seen},
        {"below it", 0, outer.top + kOriginY + kCopySize + 20, Sight::Seen},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_EQ(other.command("move " + std::to_string(place.x) + " " + std::to_string(place.y)), "ok");
        const SeenCapture now = seen();
        EXPECT_EQ(now.sight, place.sight);
        EXPECT_EQ(now.coveredBy, place.sight == Sight::Covered ? "Notizen" : "");
        EXPECT_EQ(now.image.has_value(), place.sight == Sight::Seen);
    }
    ASSERT_EQ(other.command("move 0 0"), "ok");
    ASSERT_EQ(other.command("unmap"), "ok");
    EXPECT_EQ(seen().sight, Sight::Seen) << "a hidden window covers nothing";
    ASSERT_EQ(other.command("map"), "ok");
    ASSERT_EQ(other.command("minimise"), "ok");
    EXPECT_EQ(seen().sight, Sight::Seen) << "nor does a minimised one";

    // Partly off the screen, hidden, minimised, gone.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    ASSERT_EQ(fixture->command("move " + std::to_string(screenWidth - boxRight + 1) + " 0"), "ok");
    EXPECT_EQ(seen().sight, Sight::OffScreen);
    ASSERT_EQ(fixture->command("move 0 0"), "ok");
    EXPECT_EQ(seen().sight, Sight::Seen);
    ASSERT_EQ(fixture->command("unmap"), "ok");
    EXPECT_EQ(seen().sight, Sight::NotShown);
    ASSERT_EQ(fixture->command("map"), "ok");
    ASSERT_EQ(fixture->command("minimise"), "ok");
    EXPECT_EQ(seen().sight, Sight::NotShown);
    EXPECT_FALSE(seen().image);
    ASSERT_EQ(fixture->command("destroy"), "ok");
    EXPECT_EQ(seen().sight, Sight::Gone);
}
