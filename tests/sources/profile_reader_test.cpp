#include "fake_window_capture.h"
#include "form_fixture.h"
#include "number_pictures.h"
#include "sources/profile_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sources;
using sources_testing::FakeWindowCapture;
using sources_testing::numberBox;
using sources_testing::waitingBox;
using sources_testing::withNoise;
using testing_support::FormFixture;

namespace {

constexpr WindowHandle kTable = 0x3c00011;
constexpr const char* kClass = "Chrome_WidgetWin_1";
constexpr int kWaiting = kNoNumber;

// The profile of the made-up table: every number but those left out, and
// its waiting picture.
TableProfile tableProfile(std::vector<int> leftOut = {}) {
    TableProfile profile;
    profile.name = "Tisch 3";
    profile.windowClass = kClass;
    profile.titlePattern = "*Roulette*";
    profile.box = {300, 200, 100, 100};
    profile.insideWidth = 800;
    profile.insideHeight = 600;
    for (int number = 0; number <= 36; ++number) {
        if (std::find(leftOut.begin(), leftOut.end(), number) == leftOut.end())
            profile.pictures.teach(fingerprintOf(numberBox(number)), number);
    }
    profile.pictures.teach(fingerprintOf(waitingBox()), kNoNumber);
    return profile;
}

// Keeps the names it was asked for.
struct RecordingKeeper : ReadPictureKeeper {
    std::string keep(const analysis::Image& picture, int number, float confidence) override {
        EXPECT_EQ(picture.width, 100);
        EXPECT_GT(confidence, 0.0f);
        kept.push_back(number);
        return "gelesen-" + std::to_string(kept.size()) + ".png";
    }
    std::vector<int> kept;
};

struct Session {
    Session() {
        f.applyRotation("5");
        desktop.windows[kClass] = kTable;
        desktop.titles[kTable] = "Live Roulette – Tisch 3";
        desktop.inside = {8, 31, 800, 600};
    }

    // The table shows `what` (a number or kWaiting), captured with fresh
    // noise on each of `ticks` ticks.
    void show(int what, int ticks = kSteadyTicks + 1) {
        const analysis::Image picture = what == kWaiting ? waitingBox() : numberBox(what);
        for (int i = 0; i < ticks; ++i) {
            desktop.shown = withNoise(picture, 6, seed++);
            reader.tick();
        }
    }
    void showAll(const std::vector<int>& shown) {
        for (const int what : shown)
            show(what);
    }

    std::vector<int> committed() const { return testing_support::committedSpins(f.form); }

    FormFixture f;
    FakeWindowCapture desktop;
    RecordingKeeper keeper;
    ProfileReader reader{f.form, desktop, keeper};
    std::uint32_t seed = 1;
};

} // namespace

// Each number is taken once, however long it stays and however the capture
// flickers, until the waiting picture or another number comes; the box is
// read at its place in the window's inside.
TEST(ProfileReader, TakesEachNumberOnceBetweenWaitingPictures) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.show(17, 12);
    s.showAll({kWaiting, 17, kWaiting, 5, 8, 8, kWaiting, 0, kWaiting, 36});
    // 0 goes into the entry box as the Betvoyager reader's does, and is no spin.
    EXPECT_EQ(s.committed(), (std::vector<int>{17, 17, 5, 8, 36}));
    EXPECT_EQ(s.keeper.kept, (std::vector<int>{17, 17, 5, 8, 0, 36}));
    EXPECT_EQ(s.reader.state(), ProfileReader::State::Watching);
    const auto& request = s.desktop.requests.back();
    EXPECT_EQ(request.window, kTable);
    EXPECT_EQ(request.x, 8 + 300);
    EXPECT_EQ(request.y, 31 + 200);
    EXPECT_EQ(request.width, 100);
    // A picture seen for fewer ticks than it takes to stand still is not read.
    s.show(22, kSteadyTicks - 1);
    s.show(kWaiting);
    EXPECT_EQ(s.committed().back(), 36);
}

// The spin's event names the picture it was read from.
TEST(ProfileReader, TheSpinsEventNamesItsPicture) {
    Session s;
    analysis::EventList events;
    s.f.form.eventLog = &events;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.showAll({12, kWaiting});
    ASSERT_FALSE(events.events.empty());
    const analysis::JournalEvent& spin = events.events.back();
    EXPECT_EQ(spin.kind, analysis::EventKind::SpinEntered);
    EXPECT_EQ(spin.text, "12");
    EXPECT_EQ(spin.source, analysis::SpinSource::TableReader);
    EXPECT_EQ(spin.picture, "gelesen-1.png");
    // The next typed spin has no picture.
    s.f.enter({3});
    EXPECT_EQ(events.events.back().picture, "");
}

// A picture the reader is not sure of is never committed: it asks, holds
// back what comes after it, and commits the answer and then the rest in
// their order.
TEST(ProfileReader, AsksWhenUnsureAndKeepsTheOrder) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile({23})));
    s.showAll({5, kWaiting, 23, kWaiting, 8, kWaiting});
    EXPECT_EQ(s.committed(), (std::vector<int>{5}));
    EXPECT_EQ(s.reader.state(), ProfileReader::State::Asking);
    ASSERT_TRUE(s.reader.question().has_value());
    EXPECT_FALSE(s.reader.question()->nearest.empty());
    EXPECT_EQ(s.reader.question()->picture.width, 100);

    EXPECT_EQ(s.reader.answer(23), ProfileReader::Answer::Taught);
    EXPECT_EQ(s.committed(), (std::vector<int>{5, 23, 8}));
    EXPECT_FALSE(s.reader.question().has_value());
    EXPECT_EQ(s.reader.state(), ProfileReader::State::Watching);
    // Taught now: the next 23 is read without asking.
    s.showAll({23, kWaiting});
    EXPECT_EQ(s.committed(), (std::vector<int>{5, 23, 8, 23}));
    EXPECT_EQ(s.reader.answer(4), ProfileReader::Answer::NoQuestion);
}

// An answer is taught; one that gives a picture the reader knows as
// another number is refused, and the question stays.
TEST(ProfileReader, AnAnswerThatContradictsATaughtPictureIsRefused) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile({23})));
    s.showAll({23});
    ASSERT_TRUE(s.reader.question().has_value());
    EXPECT_EQ(s.reader.answer(kWaiting), ProfileReader::Answer::Taught);
    EXPECT_EQ(s.committed(), std::vector<int>{});

    // Two taught pictures that differ only in brightness leave a threshold
    // so small that a third shade between them is asked about.
    TableProfile shades = tableProfile();
    shades.pictures = {};
    shades.pictures.teach(fingerprintOf(numberBox(17)), 17);
    shades.pictures.teach(fingerprintOf(sources_testing::withBrightness(numberBox(17), 30)), 5);
    for (const bool skipped : {true, false}) {
        Session t;
        t.reader.startTeaching(shades, kTable);
        t.desktop.shown = sources_testing::withBrightness(numberBox(17), 16);
        for (int i = 0; i < kSteadyTicks; ++i)
            t.reader.tick();
        ASSERT_TRUE(t.reader.question().has_value());
        EXPECT_EQ(t.reader.answer(5), ProfileReader::Answer::Conflicts);
        EXPECT_TRUE(t.reader.question().has_value());
        // The player may leave it, or answer what it is: a picture as close
        // as that to a 17 taught is not taught again.
        if (skipped)
            t.reader.skipQuestion();
        else
            EXPECT_EQ(t.reader.answer(17), ProfileReader::Answer::Taught);
        EXPECT_FALSE(t.reader.question().has_value());
        EXPECT_EQ(t.reader.state(), ProfileReader::State::Watching);
        EXPECT_EQ(t.reader.profile().pictures.size(), 2u);
    }
}

// Teaching asks about every picture it does not know yet, once, and commits
// nothing.
TEST(ProfileReader, TeachingAsksAboutEachNewPictureOnce) {
    Session s;
    TableProfile draft = tableProfile();
    draft.pictures = {};
    s.reader.startTeaching(draft, kTable);
    const std::vector<int> roll{7, kWaiting, 7, kWaiting, 30, 30, kWaiting, 7};
    std::vector<int> asked;
    for (const int shown : roll) {
        s.show(shown);
        if (s.reader.question()) {
            asked.push_back(shown);
            EXPECT_EQ(s.reader.answer(shown), ProfileReader::Answer::Taught);
        }
    }
    EXPECT_EQ(asked, (std::vector<int>{7, kWaiting, 30}));
    EXPECT_EQ(s.reader.profile().pictures.size(), 3u);
    EXPECT_EQ(s.committed(), std::vector<int>{});
}

// Only a window of the profile's class and title is read; a window that
// goes is looked for again; a window of another size is not read.
TEST(ProfileReader, ReadsOnlyTheTablesWindowAtItsSize) {
    Session s;
    TableProfile otherClass = tableProfile();
    otherClass.windowClass = "MozillaWindowClass";
    EXPECT_FALSE(s.reader.startReading(otherClass));
    TableProfile otherTitle = tableProfile();
    otherTitle.titlePattern = "Blackjack*";
    EXPECT_FALSE(s.reader.startReading(otherTitle));
    EXPECT_EQ(s.reader.state(), ProfileReader::State::Stopped);
    EXPECT_EQ(missingWindowText(otherTitle),
              "Das Fenster des Tisches „Tisch 3“ ist nicht geöffnet. Öffnen Sie den Tisch so, wie Sie ihn "
              "eingelernt haben, und starten Sie das Lesen noch einmal.");

    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.showAll({9, kWaiting});
    // The window closes; a window of another class shows a 9 under the
    // old handle.
    s.desktop.windows.clear();
    s.desktop.windows["Notepad"] = kTable;
    s.show(9);
    EXPECT_EQ(s.reader.state(), ProfileReader::State::WindowMissing);
    // The table comes back under a new handle, moved.
    s.desktop.windows.clear();
    s.desktop.windows[kClass] = kTable + 1;
    s.desktop.titles[kTable + 1] = "Roulette";
    s.desktop.inside = {0, 0, 800, 600};
    s.showAll({9, kWaiting});
    EXPECT_EQ(s.reader.state(), ProfileReader::State::Watching);
    EXPECT_EQ(s.desktop.requests.back().window, kTable + 1);
    EXPECT_EQ(s.desktop.requests.back().x, 300);
    // Made larger, it is not read until it has its old size again.
    s.desktop.inside = {0, 0, 1024, 600};
    s.showAll({4, kWaiting});
    EXPECT_EQ(s.reader.state(), ProfileReader::State::WindowResized);
    EXPECT_EQ(resizedWindowText(s.reader.profile(), s.desktop.inside),
              "Das Fenster des Tisches „Tisch 3“ ist jetzt 1024 × 600 Pixel groß, beim Einlernen war es "
              "800 × 600. Bringen Sie es auf die alte Größe; bis dahin liest das Programm nichts.");
    s.desktop.inside = {0, 0, 800, 600};
    s.showAll({4, kWaiting});
    EXPECT_EQ(s.committed(), (std::vector<int>{9, 9, 4}));
}

// Near the end of the permanence the reader stops, as the Betvoyager reader
// does.
TEST(ProfileReader, StopsWhenThePermanenceIsFull) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.f.form.state.runNumber = 999;
    s.show(5);
    EXPECT_EQ(s.reader.state(), ProfileReader::State::Stopped);
    EXPECT_TRUE(s.keeper.kept.empty());
}
