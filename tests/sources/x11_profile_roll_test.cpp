// The reader a player teaches, against a real X server and the number table
// fixture, whose table Qt draws with a real font, smoothed, on a shade that
// changes with every result, with colour noise on every picture and a
// glowing border: taught once by answering its questions with what the
// table shows, it reads long rolls without a mistake, wherever the window
// lies, and never from a window of another class.
#include "form_fixture.h"
#include "profile_roll.h"
#include "sources/window_capture_x11.h"
#include "x_session.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace sources;
using sources_testing::TableFixture;
using sources_testing::XvfbServer;

namespace {

constexpr int kWaiting = kNoNumber;

class X11ProfileRoll : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::available())
            GTEST_SKIP() << "Xvfb is not installed, so the X11 capture cannot be tested";
        server = std::make_unique<XvfbServer>();
        capture = makeX11WindowCapture(server->display());
        ASSERT_TRUE(capture) << "no connection to the Xvfb server";
        table = std::make_unique<TableFixture>(
            NUMBER_TABLE_FIXTURE_PROGRAM, server->display(),
            std::vector<std::string>{"Casino", "Live Roulette \u2013 Tisch 7"});
        ASSERT_EQ(table->greeting().rfind("ready ", 0), 0u) << "fixture said: " << table->greeting();
        window = std::stoull(table->greeting().substr(6));
        f.applyRotation("5");
        reader = std::make_unique<ProfileReader>(f.form, *capture);
        reader->onCommitted = [this](int number, float, const std::string&) { committed.push_back(number); };
        roll = std::make_unique<sources_testing::ProfileRoll<TableFixture>>(*reader);
    }

    TableProfile teach() {
        const TableProfile taught =
            roll->teach(*table, sources_testing::numberTableProfile("Casino", "*Tisch 7"), window);
        EXPECT_TRUE(committed.empty()) << "teaching commits nothing";
        return taught;
    }

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<WindowCapture> capture;
    std::unique_ptr<TableFixture> table;
    WindowHandle window = 0;
    testing_support::FormFixture f;
    std::unique_ptr<ProfileReader> reader;
    std::unique_ptr<sources_testing::ProfileRoll<TableFixture>> roll;
    std::vector<int> committed;
};

std::vector<int> withoutZeros(std::vector<int> spins) {
    spins.erase(std::remove(spins.begin(), spins.end(), 0), spins.end());
    return spins;
}

} // namespace

TEST_F(X11ProfileRoll, TaughtOnceReadsLongRollsWithoutAMistake) {
    const TableProfile profile = teach();
    EXPECT_GE(profile.pictures.size(), 38u);

    const std::vector<int> results = sources_testing::randomRoll(300, 2026);
    ASSERT_NE(std::adjacent_find(results.begin(), results.end()), results.end())
        << "the roll repeats a number";
    ASSERT_TRUE(reader->startReading(profile));
    EXPECT_EQ(reader->window(), window);
    reader->tick(); // the waiting picture on show as reading starts
    roll->showRoll(*table, results);
    // Each result once, in order: nothing misread, missed or taken twice.
    EXPECT_EQ(committed, results);
    EXPECT_EQ(testing_support::committedSpins(f.form), withoutZeros(results));
    // A taught reader seldom asks: only a number on a shade it has not
    // seen it on may lie too far from its pictures.
    EXPECT_LE(roll->questions, 3) << "the reader asks about pictures it was taught";

    // Moved elsewhere, the window is read all the same.
    ASSERT_EQ(table->command("move 517 403").rfind("ok ", 0), 0u);
    committed.clear();
    roll->questions = 0;
    roll->showRoll(*table, results);
    EXPECT_EQ(committed, results);
    EXPECT_LE(roll->questions, 3);
    EXPECT_EQ(reader->state(), ProfileReader::State::Watching);
}

// A table of another look: a number on its colour with noise on every
// picture, an empty box before each result and a band of gold sweeping over
// the number for a second after it comes (no glowing border), so that of
// the 1.5 s a result is shown, empty box included, the number stands still
// for 0.2 s. Taught while the table shows its pictures a while longer, the
// reader reads every number of a long roll, each as soon as it is sure of
// it, none twice.
TEST_F(X11ProfileRoll, NumbersThatFlashAndStandBrieflyAreAllRead) {
    constexpr int kBlankTicks = 3, kStandTicks = 2;
    static_assert(kBlankTicks + sources_testing::kNumberTableFlashTicks + kStandTicks == 15);
    ASSERT_EQ(table->command("glow off").rfind("ok ", 0), 0u);
    reader->startTeaching(sources_testing::numberTableProfile("Casino", "*Tisch 7"), window);
    for (int pass = 0; pass < 5; ++pass) {
        const int before = roll->questions;
        for (int number = 0; number <= 36; ++number)
            roll->showFlashing(*table, number, sources_testing::kTicksPerPicture,
                               sources_testing::kTicksPerPicture);
        if (roll->questions == before)
            break;
    }
    const TableProfile profile = reader->profile();
    reader->stop();
    roll->questions = 0;
    ASSERT_TRUE(committed.empty()) << "teaching commits nothing";

    const std::vector<int> results = sources_testing::randomRoll(150, 2026);
    ASSERT_NE(std::adjacent_find(results.begin(), results.end()), results.end())
        << "the roll repeats a number";
    ASSERT_TRUE(reader->startReading(profile));
    reader->tick();
    for (const int number : results)
        roll->showFlashing(*table, number, kBlankTicks, kStandTicks);
    EXPECT_EQ(committed, results) << "each once, in order";
    EXPECT_LE(roll->questions, 3);
}

// A window over the table's box (here another table, whose box lies just
// where the taught one's does): what lies over it is neither read nor
// taught, and the reader says so; moved away, the table is read again.
TEST_F(X11ProfileRoll, ACoveredBoxIsNeitherReadNorTaught) {
    const TableProfile profile = teach();
    TableFixture cover(NUMBER_TABLE_FIXTURE_PROGRAM, server->display(),
                       std::vector<std::string>{"Editor", "Notizen"});
    ASSERT_EQ(cover.greeting().rfind("ready ", 0), 0u) << "fixture said: " << cover.greeting();

    ASSERT_TRUE(reader->startReading(profile));
    reader->tick();
    EXPECT_EQ(reader->state(), ProfileReader::State::BoxHidden);
    EXPECT_EQ(reader->boxSight(), Sight::Covered);
    EXPECT_EQ(reader->coveredBy(), "Notizen");
    for (const int number : {17, 4}) {
        roll->show(cover, number);
        roll->show(cover, kWaiting);
    }
    EXPECT_TRUE(committed.empty()) << "what covers the table is not read";
    EXPECT_EQ(roll->questions, 0);

    ASSERT_EQ(cover.command("move 700 500").rfind("ok ", 0), 0u);
    roll->show(*table, kWaiting);
    roll->show(*table, 23);
    EXPECT_EQ(committed, std::vector<int>{23});

    // Teaching: nothing asked about while covered.
    ASSERT_EQ(cover.command("move 0 0").rfind("ok ", 0), 0u);
    reader->startTeaching(sources_testing::numberTableProfile("Casino", "*Tisch 7"), window);
    roll->show(cover, 9);
    roll->show(*table, 9);
    EXPECT_EQ(roll->questions, 0);
    EXPECT_EQ(reader->profile().pictures.size(), 0u);
    EXPECT_EQ(notReadingText(*reader),
              "Das Zahlenfeld des Tisches ist vom Fenster „Notizen“ verdeckt. Solange es "
              "verdeckt ist, lernt der Leser nichts; sobald es frei ist, lernt er weiter.");
    ASSERT_EQ(cover.command("unmap"), "ok");
    roll->show(*table, 9);
    EXPECT_EQ(roll->questions, 1);
}

TEST_F(X11ProfileRoll, ReadsNothingFromAWindowOfAnotherClass) {
    const TableProfile profile = teach();
    // Another program's window with a table like it, opened over the taught
    // one and moved beside it.
    TableFixture other(NUMBER_TABLE_FIXTURE_PROGRAM, server->display(),
                       std::vector<std::string>{"Spielhalle", "Live Roulette \u2013 Tisch 7"});
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    ASSERT_EQ(other.command("move 600 0").rfind("ok ", 0), 0u);

    ASSERT_TRUE(reader->startReading(profile));
    EXPECT_EQ(reader->window(), window);
    // The taught table goes on showing its waiting picture.
    for (const int number : {17, 4, 17, 0, 33}) {
        roll->show(other, number, kWaiting);
        roll->show(other, kWaiting);
    }
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(roll->questions, 0);

    // Without the taught window, the other one is not read either.
    table->kill();
    for (const int number : {8, 21}) {
        roll->show(other, number, kWaiting);
        roll->show(other, kWaiting);
    }
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(roll->questions, 0);
    EXPECT_EQ(reader->state(), ProfileReader::State::WindowMissing);
}
