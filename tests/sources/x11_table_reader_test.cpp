// The table reader against a real X server: an Xvfb of the test's own and
// the table fixture program, which shows chosen frames in a window of class
// "IEFrame".
#include "form_fixture.h"
#include "frame_maker.h"
#include "reader_rolls.h"
#include "sources/capture_format.h"
#include "sources/signatures.h"
#include "sources/table_reader.h"
#include "sources/window_capture_x11.h"
#include "x_session.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace sources;
using sources_testing::TableFixture;
using sources_testing::XvfbServer;

namespace {

class X11TableReader : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::available())
            GTEST_SKIP() << "Xvfb is not installed, so the X11 capture cannot be tested";
        server = std::make_unique<XvfbServer>();
        fixture = std::make_unique<TableFixture>(TABLE_FIXTURE_PROGRAM, server->display());
        ASSERT_EQ(fixture->greeting().rfind("ready ", 0), 0u) << "fixture said: " << fixture->greeting();
        window = std::stoull(fixture->greeting().substr(6));
        capture = makeX11WindowCapture(server->display());
        ASSERT_TRUE(capture) << "no connection to the Xvfb server";
    }

    void show(const std::string& command) { ASSERT_EQ(fixture->command(command), "ok") << command; }

    // The 64 x 64 part of a capture at the reader's place, offset by (dx, dy).
    std::optional<analysis::Image> captureBox(WindowHandle handle, int dx = 0, int dy = 0) {
        auto image = capture->capture(handle, capture::kOriginX + dx, capture::kOriginY + dy,
                                      capture::kCopySize, capture::kCopySize);
        if (!image)
            return image;
        return cropImage(*image, capture::kImageWidth, capture::kImageHeight);
    }

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<TableFixture> fixture;
    std::unique_ptr<WindowCapture> capture;
    WindowHandle window = 0;
};

// The X11 capture, but the window it finds for the browser's class is one
// the test chooses.
class HandleSwap : public WindowCapture {
public:
    HandleSwap(WindowCapture& real, WindowHandle found) : m_real(real), m_found(found) {}
    WindowHandle findWindow(const std::string&) override { return m_found; }
    bool isWindowOfClass(WindowHandle window, const std::string& className) override {
        return m_real.isWindowOfClass(window, className);
    }
    std::optional<analysis::Image> capture(WindowHandle window, int x, int y, int width,
                                           int height) override {
        return m_real.capture(window, x, y, width, height);
    }
    CaptureAccess access() override { return m_real.access(); }
    std::vector<WindowSummary> visibleWindows() override { return m_real.visibleWindows(); }
    std::optional<WindowSummary> describe(WindowHandle window) override { return m_real.describe(window); }
    WindowHandle windowAt(int screenX, int screenY) override { return m_real.windowAt(screenX, screenY); }
    std::optional<ClientArea> clientArea(WindowHandle window) override { return m_real.clientArea(window); }
    SeenCapture captureSeen(WindowHandle window, int x, int y, int width, int height) override {
        return m_real.captureSeen(window, x, y, width, height);
    }

private:
    WindowCapture& m_real;
    WindowHandle m_found;
};

} // namespace

TEST_F(X11TableReader, ReadsTheRollsShownAndSurvivesTheWindowClosing) {
    testing_support::FormFixture f;
    f.applyRotation("5");
    TableReader reader(f.form, *capture);

    reader.start();
    ASSERT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(reader.window(), window);

    for (const auto& [shown, caption] : sources_testing::kRollsWithRearm) {
        SCOPED_TRACE("table shows " + shown);
        show(shown);
        reader.tick();
        EXPECT_EQ(f.form.recognisedNumberLabel.text(), caption);
    }
    EXPECT_EQ(testing_support::committedSpins(f.form), sources_testing::kSpinsOfTheRolls);
    const std::vector<std::uint8_t> lastBox = f.form.captureBox.image().bgrx;
    EXPECT_EQ(lastBox, sources_testing::frameForNumber(5).bgrx);

    fixture->kill(); // the browser goes away with its window
    reader.tick();
    // The server removes the window once it has seen the connection close.
    for (int wait = 0; wait < 100 && captureBox(window); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(captureBox(window)) << "the window is still there";
    EXPECT_EQ(capture->findWindow("IEFrame"), 0u);
    sources_testing::expectTicksChangeNothing(f, reader, lastBox);
}

TEST_F(X11TableReader, FindsTheWindowByItsClass) {
    EXPECT_EQ(capture->findWindow("IEFrame"), window);
    EXPECT_EQ(capture->findWindow("Chrome_WidgetWin_1"), 0u);
    EXPECT_EQ(capture->findWindow("ieframe"), 0u) << "the class is compared exactly";
}

TEST_F(X11TableReader, CapturesWhatTheWindowShowsFromItsOuterCorner) {
    show("22");
    const auto whole = capture->capture(window, capture::kOriginX, capture::kOriginY, 65, 65);
    ASSERT_TRUE(whole);
    EXPECT_EQ(cropImage(*whole, 64, 64).bgrx, sources_testing::frameForNumber(22).bgrx);
    // Column 64 is the window's white background; every unused byte is 0.
    const std::size_t rightEdge = 64 * 4;
    EXPECT_EQ((std::vector<int>{whole->bgrx[rightEdge], whole->bgrx[rightEdge + 1],
                                whole->bgrx[rightEdge + 2], whole->bgrx[rightEdge + 3]}),
              (std::vector{255, 255, 255, 0}));
    for (std::size_t i = capture::kUnused; i < whole->bgrx.size(); i += 4)
        ASSERT_EQ(whole->bgrx[i], 0) << "byte " << i;

    // A window manager's frame: the frame is the top-level window and its
    // corner the outer corner, 10 pixels left of and 30 above the window.
    const std::string answer = fixture->command("reparent");
    ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    const WindowHandle frame = std::stoull(answer.substr(3));
    EXPECT_EQ(capture->findWindow("IEFrame"), frame);
    const auto framed = captureBox(frame, 10, 30);
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->bgrx, sources_testing::frameForNumber(22).bgrx);
}

TEST_F(X11TableReader, HiddenOrOffScreenWindowsYieldNothingOrOnlyWhatIsOnTheScreen) {
    show("9");
    show("unmap");
    EXPECT_FALSE(captureBox(window)) << "unmapped";
    show("map");
    EXPECT_TRUE(captureBox(window)) << "mapped again";

    show("move -3000 0");
    EXPECT_FALSE(captureBox(window)) << "wholly off the screen";

    // Partly off the screen: the window's x = -1000 puts frame columns 0 to
    // 58 left of the screen; they come back as 0, the rest as shown.
    show("move -1000 0");
    const auto part = captureBox(window);
    ASSERT_TRUE(part);
    const auto expected = sources_testing::frameForNumber(9);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * 64 + x) * 4;
            const std::vector<int> got{part->bgrx[at], part->bgrx[at + 1], part->bgrx[at + 2]};
            const std::vector<int> want =
                x < 59 ? std::vector{0, 0, 0}
                       : std::vector<int>{expected.bgrx[at], expected.bgrx[at + 1], expected.bgrx[at + 2]};
            ASSERT_EQ(got, want) << "pixel " << x << "," << y;
        }
    }

    // Outside the window itself (but on the screen) is cut off as well.
    show("move 0 0");
    const auto beyond = capture->capture(window, 1090, 0, 20, 1);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->bgrx[9 * 4], 255) << "last column of the window";
    EXPECT_EQ(beyond->bgrx[10 * 4], 0) << "first column beyond it";
}

TEST_F(X11TableReader, TellsWhetherAHandleStillNamesAWindowOfTheClass) {
    TableFixture other(TABLE_FIXTURE_PROGRAM, server->display(), "Notepad");
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    const WindowHandle otherWindow = std::stoull(other.greeting().substr(6));

    EXPECT_TRUE(capture->isWindowOfClass(window, "IEFrame"));
    EXPECT_FALSE(capture->isWindowOfClass(window, "ieframe")) << "the class is compared exactly";
    EXPECT_FALSE(capture->isWindowOfClass(otherWindow, "IEFrame"));
    EXPECT_TRUE(capture->isWindowOfClass(otherWindow, "Notepad"));
    EXPECT_FALSE(capture->isWindowOfClass(0, "IEFrame"));

    // In a window manager's frame the class is found one level down, on the
    // frame's handle as findWindow() gives it and on the window's own.
    const std::string answer = fixture->command("reparent");
    ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    const WindowHandle frame = std::stoull(answer.substr(3));
    EXPECT_TRUE(capture->isWindowOfClass(frame, "IEFrame"));
    EXPECT_TRUE(capture->isWindowOfClass(window, "IEFrame"));

    // Windows that have gone: the window and its frame go with the fixture.
    fixture->kill();
    for (int wait = 0; wait < 100 && capture->capture(frame, 0, 0, 1, 1); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(capture->capture(frame, 0, 0, 1, 1)) << "the frame is still there";
    EXPECT_FALSE(capture->isWindowOfClass(frame, "IEFrame"));
    EXPECT_FALSE(capture->isWindowOfClass(window, "IEFrame"));
    EXPECT_TRUE(capture->isWindowOfClass(otherWindow, "Notepad")) << "errors are caught, not kept";
}

TEST_F(X11TableReader, ReadsNothingFromAWindowOfAnotherClassUnderTheBrowsersHandle) {
    TableFixture other(TABLE_FIXTURE_PROGRAM, server->display(), "Notepad");
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    const WindowHandle otherWindow = std::stoull(other.greeting().substr(6));
    ASSERT_EQ(other.command("17"), "ok");
    const auto shown = captureBox(otherWindow);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->bgrx, sources_testing::frameForNumber(17).bgrx) << "the other window shows a roll";

    testing_support::FormFixture f;
    f.applyRotation("5");
    // The browser's window has gone and the server gave its handle to the
    // other program's window. A test cannot make the server do that, so the
    // reader is handed the other window's handle as the browser's.
    HandleSwap swapped(*capture, otherWindow);
    TableReader reader(f.form, swapped);
    reader.start();
    ASSERT_EQ(reader.window(), otherWindow);
    reader.tick();
    ASSERT_EQ(other.command("3217"), "ok");
    reader.tick();

    EXPECT_TRUE(testing_support::committedSpins(f.form).empty());
    EXPECT_EQ(f.form.recognisedNumberLabel.text(), "");
    EXPECT_FALSE(reader.latched());
    EXPECT_TRUE(f.form.captureBox.image().empty());
    EXPECT_TRUE(f.form.scanTimer.running());
}
