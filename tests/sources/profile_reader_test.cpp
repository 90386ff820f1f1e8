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

// A box of one colour all over, as a capture of a covered box gives.
analysis::Image plainBox(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    sources_testing::BoxLook look;
    look.background[0] = look.ink[0] = blue;
    look.background[1] = look.ink[1] = green;
    look.background[2] = look.ink[2] = red;
    return waitingBox(look);
}

// Keeps the names it was asked for.
struct RecordingKeeper : ReadPictureKeeper {
    std::string keep(const analysis::Image& picture, int number, float confidence,
                     const std::string& table) override {
        EXPECT_EQ(picture.width, 100);
        EXPECT_EQ(table, "Tisch 3");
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
    // The table shows `picture` on `ticks` ticks, with fresh noise.
    void showPicture(const analysis::Image& picture, int ticks, int noise = 6) {
        for (int i = 0; i < ticks; ++i) {
            desktop.shown = noise > 0 ? withNoise(picture, noise, seed++) : picture;
            reader.tick();
        }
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
    s.show(kWaiting);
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
    // A picture seen on fewer captures than make it sure is not read.
    s.show(22, kSureTicks - 1);
    s.show(kWaiting);
    EXPECT_EQ(s.committed().back(), 36);
}

// The number on show as reading starts came before it: it is not taken,
// whether or not it is the permanence's last spin; the first number read
// is one that comes after the start. An empty box at the start shows none.
TEST(ProfileReader, AStartDoesNotTakeTheNumberOnShow) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.showAll({14, 14});
    EXPECT_EQ(s.committed(), std::vector<int>{}) << "on show before reading started";
    s.showAll({kWaiting, 14});
    EXPECT_EQ(s.committed(), (std::vector<int>{14}));

    // Typed meanwhile, and another number on show: not taken either.
    s.reader.stop();
    s.f.enter({9});
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.showAll({21, 21, kWaiting, 9});
    EXPECT_EQ(s.committed(), (std::vector<int>{14, 9, 9}));

    // Started while the table animates a number, or is blank.
    const analysis::Image flash = sources_testing::withSpot(numberBox(30), 0, 0, 70);
    for (const bool blankFirst : {false, true}) {
        SCOPED_TRACE(blankFirst ? "blank at the start" : "an animation at the start");
        Session t;
        ASSERT_TRUE(t.reader.startReading(tableProfile()));
        if (blankFirst)
            t.showPicture(plainBox(0, 0, 0), kSteadyTicks, 0);
        else
            t.showPicture(flash, kSteadyTicks - 1);
        t.showAll({30, kWaiting, 4});
        EXPECT_EQ(t.committed(), blankFirst ? (std::vector<int>{30, 4}) : std::vector<int>{4});
    }
}

// The spin's event names the picture it was read from.
TEST(ProfileReader, TheSpinsEventNamesItsPicture) {
    Session s;
    analysis::EventList events;
    s.f.form.eventLog = &events;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.showAll({kWaiting, 12, kWaiting});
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
    s.showAll({kWaiting, 5, kWaiting, 23, kWaiting, 8, kWaiting});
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
    s.showAll({kWaiting, 9, kWaiting});
    // The window closes; a window of another class shows a 9 under the
    // old handle.
    s.desktop.windows.clear();
    s.desktop.windows["Notepad"] = kTable;
    s.show(9);
    EXPECT_EQ(s.reader.state(), ProfileReader::State::WindowMissing);
    EXPECT_EQ(notReadingText(s.reader),
              "Das Fenster des Tisches „Tisch 3“ ist nicht mehr geöffnet. Sobald es "
              "wieder offen ist, liest das Programm weiter.");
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
    EXPECT_EQ(notReadingText(s.reader),
              "Das Fenster des Tisches „Tisch 3“ ist jetzt 1024 × 600 Pixel groß, beim Einlernen war es "
              "800 × 600. Solange es diese Größe hat, liest das Programm nichts; sobald es wieder die alte "
              "hat, liest es weiter.");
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

// A box that is not seen as it is, is not read: covered by another window
// (where a capture gives that window's pixels, or black), partly off the
// screen, or in a window minimised. Nothing changes meanwhile: the number
// standing before is not taken again after it, and the player is told what
// the reader does.
TEST(ProfileReader, ABoxNotSeenIsNotReadAndSaysWhy) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.showAll({kWaiting, 28});
    struct Case {
        const char* name;
        Sight sight;
        std::string coveredBy;
        std::string text;
    };
    const Case cases[] = {
        {"covered", Sight::Covered, "Notizen",
         "Das Zahlenfeld des Tisches „Tisch 3“ ist vom Fenster „Notizen“ verdeckt. Solange es verdeckt "
         "ist, liest das Programm nichts; sobald es frei ist, liest es weiter."},
        {"covered by a window without a title", Sight::Covered, "",
         "Das Zahlenfeld des Tisches „Tisch 3“ ist von einem anderen Fenster verdeckt. Solange es "
         "verdeckt ist, liest das Programm nichts; sobald es frei ist, liest es weiter."},
        {"off the screen", Sight::OffScreen, "",
         "Das Zahlenfeld des Tisches „Tisch 3“ liegt ganz oder zum Teil außerhalb des Bildschirms. "
         "Solange es nicht ganz zu sehen ist, liest das Programm nichts; sobald es ganz zu sehen ist, "
         "liest es weiter."},
        {"minimised", Sight::NotShown, "",
         "Das Fenster des Tisches „Tisch 3“ ist verkleinert oder ausgeblendet. Solange es nicht zu "
         "sehen ist, liest das Programm nichts; sobald es wieder zu sehen ist, liest es weiter."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        s.desktop.sight = row.sight;
        s.desktop.coveredBy = row.coveredBy;
        // Whatever a capture would give meanwhile, even the waiting
        // picture and another number.
        s.showAll({kWaiting, 5, kWaiting, 28});
        EXPECT_EQ(s.reader.state(), ProfileReader::State::BoxHidden);
        EXPECT_EQ(s.reader.boxSight(), row.sight);
        EXPECT_EQ(notReadingText(s.reader), row.text);
        EXPECT_FALSE(s.reader.question());
        s.desktop.sight = Sight::Seen;
        s.show(28);
        EXPECT_EQ(s.reader.state(), ProfileReader::State::Watching);
        EXPECT_EQ(s.committed(), std::vector<int>{28}) << "28 stood before: not taken again";
    }
    EXPECT_EQ(s.reader.boxOnScreen(), (ScreenRect{100 + 8 + 300, 50 + 31 + 200, 100, 100}));
    s.showAll({kWaiting, 28});
    EXPECT_EQ(s.committed(), (std::vector<int>{28, 28}));

    // A window minimised has no inside at all.
    s.desktop.minimised = true;
    s.show(5);
    EXPECT_EQ(s.reader.state(), ProfileReader::State::BoxHidden);
    EXPECT_EQ(s.reader.boxSight(), Sight::NotShown);
    s.desktop.minimised = false;
    s.showAll({5, kWaiting, 5});
    EXPECT_EQ(s.committed(), (std::vector<int>{28, 28, 5, 5}));
}

// A blank capture, black or of one colour all over (what a covered box
// gives where the cover is not seen), is never asked about, never taught and
// never the waiting picture: a table blank for a while after a number does
// not have it taken twice.
TEST(ProfileReader, ABlankCaptureIsNeverAQuestionNorTheWaitingPicture) {
    for (const analysis::Image& blank : {plainBox(0, 0, 0), plainBox(200, 200, 200)}) {
        Session s;
        ASSERT_TRUE(s.reader.startReading(tableProfile()));
        s.showAll({kWaiting, 28});
        s.showPicture(blank, 30, 0);
        EXPECT_FALSE(s.reader.question());
        s.showAll({28, 28});
        EXPECT_EQ(s.committed(), std::vector<int>{28});

        // Teaching: not asked about either.
        Session t;
        TableProfile draft = tableProfile();
        draft.pictures = {};
        t.reader.startTeaching(draft, kTable);
        t.showPicture(blank, 10, 0);
        t.showPicture(blank, 10, 2);
        EXPECT_FALSE(t.reader.question());
        t.show(7);
        EXPECT_TRUE(t.reader.question()) << "a number is";
    }
}

// A number is taken as soon as two captures in a row are sure of it, even
// while the table animates it (a flash over it that never lets the picture
// stand still), and once: the animation coming and going does not take it
// again, nor a capture in the middle of a change.
TEST(ProfileReader, ANumberIsTakenAsSoonAsItIsSureWhileItMoves) {
    Session s;
    ASSERT_TRUE(s.reader.startReading(tableProfile()));
    s.show(kWaiting);
    // A flash sweeping over the box: a band in another place on each tick.
    const auto flashed = [](int number, int step) {
        return sources_testing::withSpot(numberBox(number), (step * 37) % 80, 0, 20);
    };
    for (const int number : {17, 4, 4, 33}) {
        SCOPED_TRACE(number);
        // The flash and the number in between, never standing for three
        // ticks; then the waiting picture.
        for (int step = 0; step < 6; ++step) {
            s.showPicture(flashed(number, step), 1);
            s.showPicture(numberBox(number), kSureTicks);
        }
        s.show(kWaiting);
    }
    EXPECT_EQ(s.committed(), (std::vector<int>{17, 4, 4, 33}));
    EXPECT_FALSE(s.reader.question());

    // Sure twice with the flash between: taken.
    s.showPicture(numberBox(9), 1);
    s.showPicture(flashed(9, 1), 1);
    s.showPicture(numberBox(9), 1);
    s.showPicture(flashed(9, 2), 1);
    EXPECT_EQ(s.committed().back(), 9);
    s.show(kWaiting);
    // One capture in a change is not enough, nor two with another meaning
    // between them.
    s.showPicture(numberBox(12), 1);
    s.showPicture(flashed(12, 1), 1);
    s.show(kWaiting);
    s.showPicture(numberBox(12), 1);
    s.showPicture(numberBox(15), 1);
    s.showPicture(numberBox(12), 1);
    s.show(kWaiting);
    EXPECT_EQ(s.committed().back(), 9);
}

// With a few numbers taught, a number never taught is asked about, not taken
// for the taught one it looks like; while teaching, so is a picture that is
// near a taught one but not clearly it.
TEST(ProfileReader, WhileFewAreTaughtANewNumberIsAskedAbout) {
    Session s;
    TableProfile few = tableProfile();
    few.pictures = {};
    few.pictures.teach(fingerprintOf(numberBox(8)), 8);
    few.pictures.teach(fingerprintOf(waitingBox()), kNoNumber);
    s.reader.startTeaching(few, kTable);
    s.show(9);
    ASSERT_TRUE(s.reader.question()) << "9 is not 8";
    EXPECT_EQ(s.reader.question()->nearest.front(), 8);
    EXPECT_EQ(s.reader.answer(9), ProfileReader::Answer::Taught);

    // A capture within the threshold of a taught picture, but not clearly:
    // asked while teaching, read while reading.
    const TableProfile full = tableProfile();
    const analysis::Image brighter = sources_testing::withBrightness(numberBox(17), 36);
    const Recognition seen = full.pictures.recognise(fingerprintOf(brighter));
    ASSERT_TRUE(seen.recognised);
    ASSERT_GT(seen.distance, seen.threshold * kClearlyKnownShare);
    Session teaching;
    teaching.reader.startTeaching(full, kTable);
    teaching.showPicture(brighter, kSteadyTicks);
    ASSERT_TRUE(teaching.reader.question());
    EXPECT_EQ(teaching.reader.question()->nearest.front(), 17);
    Session reading;
    ASSERT_TRUE(reading.reader.startReading(full));
    reading.show(kWaiting);
    reading.showPicture(brighter, kSteadyTicks);
    EXPECT_FALSE(reading.reader.question());
    EXPECT_EQ(reading.committed(), std::vector<int>{17});
}
