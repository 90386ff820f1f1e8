// What the X11 capture tells of the windows on a real X server (an Xvfb of
// the test's own): which are shown, which lies under a point, where their
// inside lies, and that the box at the inside's place is captured. The
// windows are the number table fixture's, which draws its table with Qt.
#include "number_table.h"
#include "sources/capture_access.h"
#include "sources/window_capture_x11.h"
#include "x_session.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace sources;
using sources_testing::TableFixture;
using sources_testing::XvfbServer;

namespace {

using Listed = std::tuple<WindowHandle, std::string, std::string>;

std::vector<Listed> listed(const std::vector<WindowSummary>& windows) {
    std::vector<Listed> out;
    for (const auto& w : windows)
        out.emplace_back(w.handle, w.title, w.className);
    return out;
}

std::optional<Listed> described(const std::optional<WindowSummary>& w) {
    if (!w)
        return std::nullopt;
    return Listed{w->handle, w->title, w->className};
}

// The number after "ok " or "ready ", 0 when the answer is not one.
std::uint64_t numberIn(const std::string& answer) {
    const auto blank = answer.find(' ');
    if (blank == std::string::npos || answer.rfind("error", 0) == 0)
        return 0;
    return std::stoull(answer.substr(blank + 1));
}

class X11WindowList : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::available())
            GTEST_SKIP() << "Xvfb is not installed, so the X11 capture cannot be tested";
        server = std::make_unique<XvfbServer>();
        capture = makeX11WindowCapture(server->display());
        ASSERT_TRUE(capture) << "no connection to the Xvfb server";
    }

    // A number table fixture; its window's handle in `window`.
    std::unique_ptr<TableFixture> start(const std::vector<std::string>& arguments, WindowHandle& window) {
        auto fixture =
            std::make_unique<TableFixture>(NUMBER_TABLE_FIXTURE_PROGRAM, server->display(), arguments);
        window = numberIn(fixture->greeting());
        EXPECT_NE(window, 0u) << "fixture said: " << fixture->greeting();
        return fixture;
    }

    // The checksum of the box as `handle`'s capture shows it at the place
    // clientArea() gives.
    std::uint32_t capturedBox(WindowHandle handle) {
        const auto inside = capture->clientArea(handle);
        if (!inside)
            return 0;
        const auto box = capture->capture(handle, inside->x + sources_testing::kNumberBoxX,
                                          inside->y + sources_testing::kNumberBoxY,
                                          sources_testing::kNumberBoxSide, sources_testing::kNumberBoxSide);
        return box ? sources_testing::boxChecksum(*box) : 0;
    }

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<WindowCapture> capture;
};

constexpr int kBorder = sources_testing::kNumberTableBorderX11;
constexpr int kOuterWidth = sources_testing::kNumberTableWidth + 2 * kBorder;
constexpr int kOuterHeight = sources_testing::kNumberTableHeight + 2 * kBorder;

} // namespace

TEST_F(X11WindowList, ListsTheShownWindowsTopmostFirstWithTitleAndClass) {
    WindowHandle casino = 0, bank = 0;
    auto first = start({"Casino", "Roulette \u2013 Tisch M\u00FCller"}, casino);
    // Only WM_NAME, in Latin-1: read as UTF-8 all the same.
    auto second = start({"Spielbank", "Gr\u00F6\u00DFter Tisch", "wm-name"}, bank);
    const Listed casinoListed{casino, "Roulette \u2013 Tisch M\u00FCller", "Casino"};
    const Listed bankListed{bank, "Gr\u00F6\u00DFter Tisch", "Spielbank"};

    EXPECT_EQ(listed(capture->visibleWindows()), (std::vector{bankListed, casinoListed}));
    EXPECT_EQ(described(capture->describe(casino)), casinoListed);
    EXPECT_EQ(described(capture->describe(bank)), bankListed);
    EXPECT_EQ(described(capture->describe(0)), std::nullopt);

    // A window not shown is not listed, but still described.
    ASSERT_EQ(second->command("unmap"), "ok");
    EXPECT_EQ(listed(capture->visibleWindows()), (std::vector{casinoListed}));
    EXPECT_EQ(described(capture->describe(bank)), bankListed);
    ASSERT_NE(numberIn(second->command("map")), 0u);
    EXPECT_EQ(listed(capture->visibleWindows()).size(), 2u);

    // In a window manager's frame the frame is listed, with the title and
    // class of the window in it.
    const WindowHandle frame = numberIn(first->command("reparent"));
    ASSERT_NE(frame, 0u);
    const Listed frameListed{frame, "Roulette \u2013 Tisch M\u00FCller", "Casino"};
    EXPECT_EQ(listed(capture->visibleWindows()), (std::vector{frameListed, bankListed}));
    EXPECT_EQ(described(capture->describe(frame)), frameListed);

    // Windows that have gone are described no more.
    second->kill();
    for (int wait = 0; wait < 100 && capture->describe(bank); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(described(capture->describe(bank)), std::nullopt);
    EXPECT_EQ(listed(capture->visibleWindows()), (std::vector{frameListed}));
}

TEST_F(X11WindowList, FindsTheTopmostShownWindowUnderAPoint) {
    WindowHandle below = 0, above = 0;
    auto first = start({"Casino", "Unten"}, below);
    auto second = start({"Casino", "Oben"}, above);
    ASSERT_NE(numberIn(second->command("move 300 200")), 0u);

    struct Case {
        int x, y;
        WindowHandle expected;
    };
    const Case cases[] = {
        {0, 0, below},                              // the outer corner, border included
        {kOuterWidth - 1, 199, below},              // the last column of the window below
        {kOuterWidth, 10, 0},                       // right of it
        {310, 210, above},                          // where both lie: the one above
        {kOuterWidth - 1, kOuterHeight - 1, above}, //
        {300 + kOuterWidth - 1, 200 + kOuterHeight - 1, above},
        {300 + kOuterWidth, 250, 0},
        {1279, 1023, 0},
        {-1, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture->windowAt(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;

    ASSERT_EQ(second->command("unmap"), "ok");
    EXPECT_EQ(capture->windowAt(310, 210), below) << "a window not shown is not under the point";
}

TEST_F(X11WindowList, GivesTheInsideFromTheOuterCornerAndCapturesTheBoxThere) {
    WindowHandle window = 0;
    auto fixture = start({"Casino", "Tisch"}, window);
    using sources_testing::kNumberTableHeight;
    using sources_testing::kNumberTableWidth;

    // The inside lies within the border the server draws.
    EXPECT_EQ(capture->clientArea(window),
              (ClientArea{kBorder, kBorder, kNumberTableWidth, kNumberTableHeight}));
    std::uint32_t shown = numberIn(fixture->command("17"));
    ASSERT_NE(shown, 0u);
    EXPECT_EQ(capturedBox(window), shown);

    shown = numberIn(fixture->command("move 123 45"));
    EXPECT_EQ(capturedBox(window), shown) << "after a move";

    shown = numberIn(fixture->command("resize 400 300"));
    EXPECT_EQ(capture->clientArea(window), (ClientArea{kBorder, kBorder, 400, 300}));
    EXPECT_EQ(capturedBox(window), shown) << "after a resize";

    // In a frame: the frame's corner is the outer corner, and the inside lies
    // 10 and 30 pixels from it plus the window's border.
    const WindowHandle frame = numberIn(fixture->command("reparent"));
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(capture->clientArea(frame), (ClientArea{10 + kBorder, 30 + kBorder, 400, 300}));
    shown = numberIn(fixture->command("wait"));
    EXPECT_EQ(capturedBox(frame), shown) << "in a frame";
    shown = numberIn(fixture->command("move 200 100"));
    EXPECT_EQ(capturedBox(frame), shown) << "in a frame, after a move";

    ASSERT_EQ(fixture->command("unmap"), "ok");
    EXPECT_EQ(capture->clientArea(window), std::nullopt) << "not shown";
    fixture->kill();
    for (int wait = 0; wait < 100 && capture->describe(frame); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(capture->clientArea(frame), std::nullopt) << "gone";
    EXPECT_EQ(capture->clientArea(0), std::nullopt);
}

// The box is captured only where the screen shows it: not where another
// window lies over it (a capture there gives the other window's pixels), a
// part lies off the screen, or the window is not shown.
TEST_F(X11WindowList, CapturesTheBoxOnlyWhereNothingLiesOverIt) {
    WindowHandle table = 0, notes = 0;
    auto fixture = start({"Casino", "Tisch"}, table);
    const int boxX = kBorder + sources_testing::kNumberBoxX, boxY = kBorder + sources_testing::kNumberBoxY;
    const int side = sources_testing::kNumberBoxSide;
    const auto seen = [&] { return capture->captureSeen(table, boxX, boxY, side, side); };
    const auto checksum = [](const SeenCapture& s) {
        return s.image ? sources_testing::boxChecksum(*s.image) : 0u;
    };

    std::uint32_t shown = numberIn(fixture->command("17"));
    SeenCapture free = seen();
    EXPECT_EQ(free.sight, Sight::Seen);
    EXPECT_EQ(free.onScreen, (ScreenRect{boxX, boxY, side, side}));
    EXPECT_EQ(checksum(free), shown);

    // Another program's window, opened over it.
    auto other = start({"Editor", "Notizen"}, notes);
    ASSERT_EQ(capture->capture(table, boxX, boxY, side, side).has_value(), true)
        << "a plain capture takes the other window's pixels";
    struct Place {
        const char* name;
        std::string move;
        Sight sight;
    };
    // The box spans the screen's columns boxX to boxX + side - 1.
    const Place places[] = {
        {"over the whole box", "move 0 0", Sight::Covered},
        {"over its last column", "move " + std::to_string(boxX + side - 1) + " 0", Sight::Covered},
        {"over its last row", "move 0 " + std::to_string(boxY + side - 1), Sight::Covered},
        {"right beside it", "move " + std::to_string(boxX + side) + " 0", Sight::Seen},
        {"below it", "move 0 " + std::to_string(boxY + side), Sight::Seen},
        {"far away", "move 700 500", Sight::Seen},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NE(numberIn(other->command(place.move)), 0u);
        const SeenCapture now = seen();
        EXPECT_EQ(now.sight, place.sight);
        EXPECT_EQ(now.coveredBy, place.sight == Sight::Covered ? "Notizen" : "");
        EXPECT_EQ(now.image.has_value(), place.sight == Sight::Seen);
        if (place.sight == Sight::Seen) {
            EXPECT_EQ(checksum(now), shown);
        }
    }

    // Over it only with the shadow it draws around itself: not covered.
    ASSERT_EQ(other->command("extents 20 20 10 30"), "ok");
    ASSERT_NE(numberIn(other->command("move " + std::to_string(boxX + side - 20) + " 0")), 0u);
    EXPECT_EQ(seen().sight, Sight::Seen) << "only the shadow lies over it";
    ASSERT_NE(numberIn(other->command("move " + std::to_string(boxX + side - 21) + " 0")), 0u);
    EXPECT_EQ(seen().sight, Sight::Covered) << "the drawn part lies over its last column";
    // A window over it that is not shown covers nothing.
    ASSERT_EQ(other->command("unmap"), "ok");
    EXPECT_EQ(seen().sight, Sight::Seen);

    // Partly off the screen (1280 pixels wide), not shown, gone.
    shown = numberIn(fixture->command("move " + std::to_string(1280 - boxX - side + 1) + " 0"));
    EXPECT_EQ(seen().sight, Sight::OffScreen);
    shown = numberIn(fixture->command("move " + std::to_string(1280 - boxX - side) + " 0"));
    EXPECT_EQ(checksum(seen()), shown) << "its last column on the screen's last";
    shown = numberIn(fixture->command("move " + std::to_string(-boxX - 1) + " 0"));
    EXPECT_EQ(seen().sight, Sight::OffScreen) << "its first column left of the screen";
    ASSERT_EQ(fixture->command("unmap"), "ok");
    EXPECT_EQ(seen().sight, Sight::NotShown);
    EXPECT_FALSE(seen().image);

    // In a window manager's frame, the frame is what is stacked: the other
    // window, now below it, covers nothing.
    ASSERT_NE(numberIn(fixture->command("map")), 0u);
    ASSERT_NE(numberIn(fixture->command("move 0 0")), 0u);
    const WindowHandle frame = numberIn(fixture->command("reparent"));
    ASSERT_NE(frame, 0u);
    ASSERT_NE(numberIn(other->command("map")), 0u);
    ASSERT_NE(numberIn(other->command("move 0 0")), 0u);
    shown = numberIn(fixture->command("wait"));
    const SeenCapture inFrame = capture->captureSeen(frame, 10 + boxX, 30 + boxY, side, side);
    EXPECT_EQ(inFrame.sight, Sight::Seen);
    EXPECT_EQ(checksum(inFrame), shown);
    EXPECT_EQ(capture->captureSeen(table, boxX, boxY, side, side).sight, Sight::Seen)
        << "by the window in it";

    fixture->kill();
    for (int wait = 0; wait < 100 && capture->describe(frame); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(capture->captureSeen(frame, 10 + boxX, 30 + boxY, side, side).sight, Sight::Gone);
}

// What access() says comes from the server it reached and WAYLAND_DISPLAY;
// the texts themselves are the decision's (capture_access_test.cpp).
TEST_F(X11WindowList, TellsWhetherWindowsCanBeRead) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::optional<std::string> waylandBefore =
        wayland ? std::optional<std::string>(wayland) : std::nullopt;
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> displayBefore =
        display ? std::optional<std::string>(display) : std::nullopt;

    unsetenv("WAYLAND_DISPLAY");
    EXPECT_TRUE(capture->access().canRead);
    EXPECT_EQ(capture->access().explanation, "");
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_TRUE(capture->access().canRead);
    EXPECT_EQ(capture->access().explanation, kXWaylandOnlyText);
    // No server: the capture for $DISPLAY finds none.
    unsetenv("DISPLAY");
    const auto unreachable = makeWindowCapture();
    EXPECT_FALSE(unreachable->access().canRead);
    EXPECT_EQ(unreachable->access().explanation, kWaylandWithoutXText);
    EXPECT_TRUE(unreachable->visibleWindows().empty());
    EXPECT_EQ(unreachable->windowAt(0, 0), 0u);

    if (waylandBefore)
        setenv("WAYLAND_DISPLAY", waylandBefore->c_str(), 1);
    else
        unsetenv("WAYLAND_DISPLAY");
    if (displayBefore)
        setenv("DISPLAY", displayBefore->c_str(), 1);
}
