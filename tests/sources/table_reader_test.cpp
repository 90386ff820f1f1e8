/*
 * Drives a TableReader over a form, with a made-up desktop in place of real windows, and checks
 * how captured squares become spins. A tick makes sure that the handle still names a browser
 * window, captures the square, forms its checksum and looks up the last four characters of the
 * checksum's signed text. A number found this way sets the latch, and further numbers are passed
 * over until the picture with the tail 3217 releases it. start() begins unlatched, resume()
 * latched. The tests call tick() themselves, so they also reach ticks that a stopped timer would
 * not send.
 */
#include "fake_window_capture.h"
#include "form_fixture.h"
#include "frame_maker.h"
#include "sources/capture_format.h"
#include "sources/signatures.h"
#include "sources/table_reader.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace sources;
using sources_testing::FakeWindowCapture;
using testing_support::FormFixture;

namespace {

// Any handle but 0 would do, as window() gives 0 while no window has been found.
constexpr WindowHandle kBrowser = 0x2a00007;

// Each picture is made once and kept for all tests. A std::map leaves its entries in place when it
// grows, so the returned references stay valid. "3217" has to be picked out before std::stoi,
// which would take it for a number of the table.
const analysis::Image& frame(const std::string& what) {
    static std::map<std::string, analysis::Image> made;
    auto it = made.find(what);
    if (it == made.end()) {
        const analysis::Image image = what == "other"  ? sources_testing::frameMatchingNothing()
                                      : what == "3217" ? sources_testing::frameWithTail(what)
                                                       : sources_testing::frameForNumber(std::stoi(what));
        it = made.emplace(what, image).first;
    }
    return it->second;
}

// A reader over a form with the rotation length 5 and a browser window whose captured square the test
// chooses; started unless asked otherwise.
struct Session {
    // The order counts: start() searches for the window and draws a random number, so both must be
    // set up before it runs. With `started` false a test can first change the form or close the
    // window.
    explicit Session(bool started = true) {
        f.applyRotation("5");
        desktop.windows[capture::kBrowserClass] = kBrowser;
        f.random.values = {0.5};
        if (started)
            reader.start();
    }

    // One tick while the table shows `what`: a number, "3217" or "other".
    void tick(const std::string& what) {
        desktop.shown = frame(what);
        reader.tick();
    }
    void tickWithChecksum(std::int32_t checksum) {
        desktop.shown = sources_testing::frameWithChecksum(static_cast<std::uint32_t>(checksum));
        reader.tick();
    }

    std::vector<int> committed() const { return testing_support::committedSpins(f.form); }

    // The form and the desktop stand before the reader that is built from them: members are
    // constructed in this order and destroyed in reverse, so both outlive it.
    FormFixture f;
    FakeWindowCapture desktop;
    TableReader reader{f.form, desktop};
};

} // namespace

TEST(Signatures, ThirtySevenDistinctFourDigitTexts) {
    // The index is the roulette number: a checksum ending in 9649 is read as 17. "0060" shows why
    // texts are compared and not values, which would lose the leading zeros.
    EXPECT_EQ(kSignatures[0], "8864");
    EXPECT_EQ(kSignatures[17], "9649");
    EXPECT_EQ(kSignatures[27], "0060");
    EXPECT_EQ(kSignatures[36], "8690");
    const std::set<std::string_view> distinct(kSignatures.begin(), kSignatures.end());
    EXPECT_EQ(distinct.size(), 37u);
    // Were the re-arm signature among them, the picture that releases the latch would also stand
    // for a number.
    EXPECT_FALSE(distinct.contains(kRearmSignature));
    for (std::size_t i = 0; i < kSignatures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kSignatures[i].find_first_not_of("0123456789"), std::string::npos);
        EXPECT_EQ(kSignatures[i].size(), 4u);
    }
}

TEST(ChecksumTail, LastFourCharactersOfTheSignedText) {
    // The minus sign counts as a character: -9649 has five and gives "9649", -649 has four and
    // stays whole. Shorter texts come back without padding. INT_MIN is -2147483648, whose positive
    // value does not fit a signed 32-bit integer; its tail must still be "3648".
    const std::pair<std::int32_t, const char*> cases[] = {
        {-873187034, "7034"}, {12345, "2345"}, {9649, "9649"}, {-9649, "9649"},   {-649, "-649"},
        {649, "649"},         {7, "7"},        {0, "0"},       {INT_MIN, "3648"},
    };
    for (const auto& [checksum, tail] : cases) {
        SCOPED_TRACE(checksum);
        EXPECT_EQ(checksumTail(checksum), tail);
    }
}

TEST(TableReader, StartFindsTheBrowserWindowAndStartsTheTimer) {
    Session s(false);
    // An old value in the label, so that the "18" expected below shows that the new draw replaced
    // it.
    s.f.form.randomNumberLabel.setText("7");
    s.reader.start();
    const auto& form = s.f.form;

    EXPECT_TRUE(s.f.messages.shown.empty());
    EXPECT_EQ(s.desktop.searchedClasses, std::vector<std::string>{"IEFrame"});
    EXPECT_EQ(s.reader.window(), kBrowser);
    EXPECT_TRUE(form.state.spinsFromOutside);
    EXPECT_FALSE(form.fileNameHeading.visible());
    EXPECT_EQ(form.numberHeading.text(), "BetVo");
    EXPECT_FALSE(form.captureBox.visible());
    EXPECT_TRUE(form.captureView.visible());
    EXPECT_FALSE(form.randomNumberLabel.visible());
    EXPECT_TRUE(form.recognisedNumberLabel.visible());
    EXPECT_EQ(form.recognisedNumberLabel.text(), "");
    EXPECT_FALSE(form.evaluateButton.enabled());
    EXPECT_EQ(form.scanTimer.interval(), 100);
    EXPECT_TRUE(form.scanTimer.running());
    // The manual start's actions: the start frame goes, a number is drawn
    // into the emptied, hidden label.
    EXPECT_FALSE(form.startFrame.visible());
    EXPECT_EQ(s.f.random.draws, 1);
    EXPECT_EQ(form.randomNumberLabel.text(), "18");
    EXPECT_TRUE(s.desktop.requests.empty()) << "the start captures nothing";
}

TEST(TableReader, WithoutBrowserWindowOnlyTheMessageIsShown) {
    Session s(false);
    s.desktop.windows.clear();
    const auto& form = s.f.form;

    // The search has to come before any change to the form: when it fails, what is checked below
    // still stands as it did before the call, and no random number has been drawn.
    s.reader.start();

    ASSERT_EQ(s.f.messages.shown.size(), 1u);
    EXPECT_EQ(s.f.messages.shown[0], (testing_support::ShownMessage{
                                         "Betvoayger ist nicht richtig gestartet (linker Monitor, Vollbild)",
                                         "", analysis::MessageButtons::Ok, analysis::MessageIcon::Stop}));
    EXPECT_FALSE(form.state.spinsFromOutside);
    EXPECT_EQ(s.reader.window(), 0u);
    EXPECT_TRUE(form.startFrame.visible());
    EXPECT_TRUE(form.fileNameHeading.visible());
    EXPECT_EQ(form.numberHeading.text(), "Zufall");
    EXPECT_TRUE(form.randomNumberLabel.visible());
    EXPECT_FALSE(form.recognisedNumberLabel.visible());
    EXPECT_FALSE(form.captureView.visible());
    EXPECT_TRUE(form.evaluateButton.enabled());
    EXPECT_FALSE(form.scanTimer.running());
    EXPECT_EQ(s.f.random.draws, 0);
    EXPECT_TRUE(s.desktop.requests.empty());
}

// Why the reader did not start is noted for the maintainer: the window class
// it looked for; a start that finds the table notes nothing as a failure.
TEST(TableReader, AStartOrResumeWithoutTheTableNotesTheClassLookedFor) {
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "started");
        Session s(false);
        s.desktop.windows.clear();
        if (resumed)
            s.reader.resume();
        else
            s.reader.start();
        ASSERT_EQ(s.f.diagnostics.failures.size(), 1u);
        EXPECT_EQ(s.f.diagnostics.failures[0].topic, analysis::DiagnosticTopic::Reader);
        EXPECT_NE(s.f.diagnostics.failures[0].message.find("no window of the class \"IEFrame\""),
                  std::string::npos)
            << s.f.diagnostics.failures[0].message;
        EXPECT_EQ(s.f.messages.shown.size(), 1u) << "the user's message as before";
    }
    Session found(false);
    found.reader.start();
    EXPECT_TRUE(found.f.diagnostics.failures.empty());
}

TEST(TableReader, EachTickFollowsTheLatch) {
    struct Case {
        bool latchedBefore; // by a 0 shown before, which commits nothing
        const char* shown;
        const char* caption; // of the recognised number after the tick
        bool latchedAfter;
        std::vector<int> committed;
    };
    // Unlatched, 17 is shown, committed and latches, while an unknown picture leaves the caption
    // empty. Latched by 0, only 3217 has an effect: it shows "99" and releases the latch; 17 and
    // the unknown picture leave the "0" standing.
    const Case cases[] = {
        {false, "17", "17", true, {17}}, {false, "3217", "99", false, {}}, {false, "other", "", false, {}},
        {true, "3217", "99", false, {}}, {true, "17", "0", true, {}},      {true, "other", "0", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("latched ") + (c.latchedBefore ? "yes" : "no") + ", shown " + c.shown);
        Session s;
        if (c.latchedBefore) {
            s.tick("0");
            ASSERT_TRUE(s.reader.latched());
        }
        s.tick(c.shown);
        EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), c.caption);
        EXPECT_EQ(s.reader.latched(), c.latchedAfter);
        EXPECT_EQ(s.committed(), c.committed);
    }
}

TEST(TableReader, ANumberIsTakenOncePerRoll) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
        std::vector<int> committed;
    };
    // In the third case "other" does not release the latch, so neither 5 is taken after the 17. In
    // the fourth the leading re-arms have nothing to release; 5 is taken and latches, 3217
    // releases, "other" does nothing and 36 is taken.
    const Case cases[] = {
        {"a number that stays on the display", {"17", "17", "17"}, {17}},
        {"the same number after a re-arm", {"17", "3217", "17"}, {17, 17}},
        {"another number while latched", {"17", "5", "other", "5"}, {17}},
        {"re-arm while armed", {"3217", "3217", "5", "3217", "other", "36"}, {5, 36}},
        {"numbers across the table", {"1", "3217", "18", "3217", "27", "3217", "36"}, {1, 18, 27, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        for (const std::string& shown : c.shown)
            s.tick(shown);
        EXPECT_EQ(s.committed(), c.committed);
        EXPECT_TRUE(s.f.messages.shown.empty());
    }
}

TEST(TableReader, ZeroIsShownAndLatchesButCommitsNothing) {
    Session s;
    // The latch follows the recognised number, not an accepted spin: 0 adds no spin and still
    // blocks the 5 until 3217 has been seen.
    s.tick("0");
    EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), "0");
    EXPECT_TRUE(s.reader.latched());
    EXPECT_EQ(s.f.form.state.runNumber, 0);
    EXPECT_EQ(s.f.form.entryBox.text(), "") << "the entry box refuses 0";

    s.tick("5");
    EXPECT_EQ(s.f.form.state.runNumber, 0) << "still latched";
    s.tick("3217");
    s.tick("5");
    EXPECT_EQ(s.committed(), std::vector<int>{5});
    EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), "5");
}

TEST(TableReader, OnlyTheLastFourCharactersOfTheChecksumCount) {
    struct Case {
        std::int32_t checksum;
        const char* caption;
        int latchAfter;
    };
    // 19649 and -1239649 both end in 9649 and read as 17; 649 is one character short, and -649
    // keeps its minus sign within the four, so neither matches. The re-arm goes through the same
    // cut: -3217 gives "3217" and the caption "99", -217 gives "-217" and nothing.
    const Case cases[] = {
        {19649, "17", 1}, {-9649, "17", 1}, {-1239649, "17", 1}, {9649, "17", 1}, {649, "", 0},
        {-649, "", 0},    {49, "", 0},      {-3217, "99", 0},    {-217, "", 0},   {-2112, "31", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checksum);
        Session s;
        s.tickWithChecksum(c.checksum);
        EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), c.caption);
        EXPECT_EQ(s.reader.latched(), c.latchAfter == 1);
    }
}

TEST(TableReader, TheTickThatFindsRunNumberAbove998StopsTheTimerAndStillScans) {
    Session s;
    // run % 36 + 1 goes through 1 to 36 and leaves out 0, which the entry box refuses and which
    // would leave the count short of 998.
    for (int run = 1; run <= 998; ++run)
        s.f.enter(std::to_string(run % 36 + 1));
    ASSERT_EQ(s.f.form.state.runNumber, 998);

    // The limit is tested against the run number as the tick finds it, before its own spin: this
    // tick starts at 998 and ends at 999 with the timer running; the next finds 999 and stops it.
    s.tick("17");
    EXPECT_TRUE(s.f.form.scanTimer.running()) << "998 is not above 998";
    EXPECT_EQ(s.f.form.state.runNumber, 999);

    s.tick("3217");
    EXPECT_FALSE(s.f.form.scanTimer.running());
    EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), "99") << "the stopping tick scans";

    // A tick the window no longer delivers would follow the same rules.
    s.tick("22");
    EXPECT_EQ(s.f.form.state.runNumber, 1000);
    EXPECT_EQ(s.f.form.state.spinList[1000], 22);
    EXPECT_FALSE(s.f.form.scanTimer.running());
}

TEST(TableReader, CaptureIsCutToTheBoxAndScaledIntoTheView) {
    Session s;
    // A copy, because frame() hands out the kept picture, which is needed unchanged as the
    // expected result below.
    analysis::Image shown = frame("17");
    for (std::size_t i = capture::kUnused; i < shown.bgrx.size(); i += 4)
        shown.bgrx[i] = 0xAB; // the other program's leftovers in the unused byte
    s.desktop.shown = shown;
    s.reader.tick();

    ASSERT_EQ(s.desktop.requests.size(), 1u);
    const auto& asked = s.desktop.requests[0];
    EXPECT_EQ(asked.window, kBrowser);
    EXPECT_EQ((std::vector{asked.x, asked.y, asked.width, asked.height}), (std::vector{941, 120, 65, 65}));

    const analysis::Image& box = s.f.form.captureBox.image();
    EXPECT_EQ(box.width, 64);
    EXPECT_EQ(box.height, 64);
    EXPECT_EQ(box.bgrx, frame("17").bgrx) << "cut to 64 x 64, unused bytes 0";
    // The 0xAB bytes must be cleared before the checksum is formed; otherwise the same picture
    // would give another checksum and 17 would not be found.
    EXPECT_EQ(s.committed(), std::vector<int>{17});

    // The view: 100 x 100 source pixels into 60 x 60; the capture covers the
    // first 38 view columns and rows, the rest shows the view's background.
    const analysis::Image& view = s.f.form.captureView.image();
    ASSERT_EQ(view.width, 60);
    ASSERT_EQ(view.height, 60);
    // Rows lie one after the other with four bytes to a pixel. The bytes become ints so that a
    // failure prints them as numbers.
    auto pixel = [](const analysis::Image& image, int x, int y) {
        const auto* p = &image.bgrx[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(view, 0, 0), pixel(box, 0, 0));
    // The expected places fit a source pixel taken at the centre of each view pixel: (30 + 0.5) *
    // 100 / 60 = 50.8 gives column 50, (37 + 0.5) * 100 / 60 = 62.5 gives 62, and (38 + 0.5) * 100
    // / 60 = 64.2 lies past the capture's last column, 63.
    EXPECT_EQ(pixel(view, 30, 12), pixel(box, 50, 20));
    EXPECT_EQ(pixel(view, 37, 37), pixel(box, 62, 62));
    EXPECT_EQ(pixel(view, 38, 0), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(pixel(view, 59, 59), (std::vector{0, 0, 0, 0}));
}

TEST(TableReader, ATickThatCapturesNothingChangesNothing) {
    for (const bool windowGone : {false, true}) {
        SCOPED_TRACE(windowGone ? "window gone" : "nothing readable");
        Session s;
        s.tick("17");
        const analysis::Image box = s.f.form.captureBox.image();
        const analysis::Image view = s.f.form.captureView.image();

        if (windowGone) {
            s.desktop.windows.clear();
            // 3217 is chosen because reading it would show: the caption would turn to "99" and the
            // latch would be released.
            s.tick("3217");
        } else {
            s.desktop.shown.reset();
            s.reader.tick();
        }

        // A window that has gone fails the class check before any capture.
        EXPECT_EQ(s.desktop.requests.size(), windowGone ? 1u : 2u);
        EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), "17");
        EXPECT_TRUE(s.reader.latched());
        EXPECT_EQ(s.f.form.captureBox.image().bgrx, box.bgrx);
        EXPECT_EQ(s.f.form.captureView.image().bgrx, view.bgrx);
        EXPECT_EQ(s.committed(), std::vector<int>{17});
        EXPECT_TRUE(s.f.form.scanTimer.running());
    }
}

TEST(TableReader, AHandleThatNowNamesAnotherWindowIsNotRead) {
    // The browser's window has gone and another program's window got its
    // handle; it shows what would be a roll of the table.
    const std::pair<const char*, const char*> cases[] = {
        {"another program's window", "Notepad"},
        {"a window without a class", ""},
    };
    for (const auto& [name, className] : cases) {
        SCOPED_TRACE(name);
        Session s;
        s.desktop.windows = {{className, kBrowser}};
        s.tick("17");
        s.tick("3217");

        EXPECT_TRUE(s.desktop.requests.empty()) << "nothing is captured";
        EXPECT_EQ(s.f.form.recognisedNumberLabel.text(), "");
        EXPECT_FALSE(s.reader.latched());
        EXPECT_TRUE(s.f.form.captureBox.image().empty());
        EXPECT_TRUE(s.committed().empty());
        EXPECT_TRUE(s.f.form.scanTimer.running());

        // The browser's window under that handle again is read as before.
        s.desktop.windows = {{capture::kBrowserClass, kBrowser}};
        // Still unlatched, since the 17 above was not read. The class is checked on each tick, and
        // a mismatch does not end the reading for good.
        s.tick("17");
        EXPECT_EQ(s.committed(), std::vector<int>{17});
    }
}

// A restored session reads on: the number still on the display when the
// program starts again was taken before it went down. A table not open yet is
// looked for on every tick, and the user is told once why nothing is read.
TEST(TableReader, AResumedReaderWaitsForTheReArmAndForTheTableToOpen) {
    struct Case {
        const char* name;
        bool browserOpen;
        std::vector<std::string> shownBeforeOpening;
        std::vector<std::string> shownAfterwards;
        std::vector<int> committed;
    };
    // In the first case the latch set by resume() blocks both 17s until 3217 comes. In the second
    // the ticks before the opening capture nothing, so their 3217 does not release the latch; if
    // it did, the 17 after the opening would be committed too.
    const Case cases[] = {
        {"the number taken before the restart", true, {}, {"17", "17", "3217", "5"}, {5}},
        {"the table opened after the restart", false, {"17", "3217", "5"}, {"17", "3217", "5"}, {5}},
        {"the table never opened", false, {"17", "3217", "5"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(false);
        if (!c.browserOpen)
            s.desktop.windows.clear();
        s.reader.resume();
        for (const std::string& shown : c.shownBeforeOpening)
            s.tick(shown);
        EXPECT_TRUE(s.committed().empty());
        // In the last case no tick follows, so window() stays 0: the handle is taken up by tick(),
        // not by the opening itself.
        s.desktop.windows[capture::kBrowserClass] = kBrowser;
        for (const std::string& shown : c.shownAfterwards)
            s.tick(shown);
        EXPECT_EQ(s.committed(), c.committed);
        EXPECT_EQ(s.reader.window(), c.shownAfterwards.empty() ? 0 : kBrowser);
        if (c.browserOpen) {
            EXPECT_TRUE(s.f.messages.shown.empty());
        } else {
            ASSERT_EQ(s.f.messages.shown.size(), 1u);
            EXPECT_EQ(s.f.messages.shown[0].prompt, kBrowserAwaitedText);
        }
    }
}

// A started reader whose window closes keeps its handle, as it always did:
// only a restored reader that never had a window looks for one.
TEST(TableReader, AStartedReaderDoesNotLookForAnotherWindow) {
    Session s;
    // The kept handle names no window now, so the class check ends the tick. A reader that
    // searched again would take up kBrowser + 1 and commit the 17.
    s.desktop.windows = {{capture::kBrowserClass, kBrowser + 1}};
    s.tick("17");
    EXPECT_EQ(s.reader.window(), kBrowser);
    EXPECT_TRUE(s.committed().empty());
}
