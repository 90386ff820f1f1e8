// The reader a player teaches, against a real X server and the number table
// fixture, whose table Qt draws with a real font, smoothed, on a shade that
// changes with every result, with colour noise on every picture and a
// glowing border: taught once by answering its questions with what the
// table shows, it reads long rolls without a mistake, wherever the window
// lies, and never from a window of another class.
#include "form_fixture.h"
#include "number_table.h"
#include "sources/profile_reader.h"
#include "sources/window_capture_x11.h"
#include "x_session.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace sources;
using sources_testing::TableFixture;
using sources_testing::XvfbServer;

namespace {

constexpr int kWaiting = kNoNumber;
// Reader ticks per picture shown, the fixture's border glowing on between
// them: less than a second at the reader's pace. The picture stands still
// for kSteadyTicks of them only where the glow's steps allow it.
constexpr int kTicksPerPicture = kSteadyTicks + 5;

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
    }

    static TableProfile newProfile() {
        TableProfile profile;
        profile.name = "Tisch 7";
        profile.windowClass = "Casino";
        profile.titlePattern = "*Tisch 7";
        profile.box = {sources_testing::kNumberBoxX, sources_testing::kNumberBoxY,
                       sources_testing::kNumberBoxSide, sources_testing::kNumberBoxSide};
        profile.insideWidth = sources_testing::kNumberTableWidth;
        profile.insideHeight = sources_testing::kNumberTableHeight;
        return profile;
    }

    // `fixture` shows `what` (a number or kWaiting) for kTicksPerPicture
    // ticks of the reader, the border glowing on between them; a question
    // is answered with what the taught table shows, `what` unless said.
    void show(TableFixture& fixture, int what, std::optional<int> truth = std::nullopt) {
        const std::string answer = fixture.command(what == kWaiting ? "wait" : std::to_string(what));
        ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
        for (int tick = 0; tick < kTicksPerPicture; ++tick) {
            reader->tick();
            if (reader->question()) {
                ++questions;
                ASSERT_EQ(reader->answer(truth.value_or(what)), ProfileReader::Answer::Taught)
                    << "shown: " << what;
            }
            ASSERT_EQ(fixture.command("tick").rfind("ok ", 0), 0u);
        }
    }

    // Each result of `roll`, then the waiting picture.
    void showRoll(const std::vector<int>& roll) {
        for (const int number : roll) {
            show(*table, number);
            show(*table, kWaiting);
        }
    }

    // Teaches the table: every number, and the waiting picture, until a
    // whole round over them asks nothing (at most five rounds).
    TableProfile teach() {
        reader->startTeaching(newProfile(), window);
        std::vector<int> round(37);
        for (int number = 0; number <= 36; ++number)
            round[static_cast<std::size_t>(number)] = number;
        for (int pass = 0; pass < 5; ++pass) {
            const int before = questions;
            showRoll(round);
            if (questions == before)
                break;
        }
        EXPECT_TRUE(committed.empty()) << "teaching commits nothing";
        TableProfile taught = reader->profile();
        reader->stop();
        questions = 0;
        return taught;
    }

    static std::vector<int> randomRoll(std::size_t length, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> number(0, 36);
        std::vector<int> roll(length);
        for (auto& n : roll)
            n = number(random);
        return roll;
    }

    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<WindowCapture> capture;
    std::unique_ptr<TableFixture> table;
    WindowHandle window = 0;
    testing_support::FormFixture f;
    std::unique_ptr<ProfileReader> reader;
    std::vector<int> committed;
    int questions = 0;
};

std::vector<int> withoutZeros(std::vector<int> spins) {
    spins.erase(std::remove(spins.begin(), spins.end(), 0), spins.end());
    return spins;
}

} // namespace

TEST_F(X11ProfileRoll, TaughtOnceReadsLongRollsWithoutAMistake) {
    const TableProfile profile = teach();
    EXPECT_GE(profile.pictures.size(), 38u);

    const std::vector<int> roll = randomRoll(300, 2026);
    ASSERT_NE(std::adjacent_find(roll.begin(), roll.end()), roll.end()) << "the roll repeats a number";
    ASSERT_TRUE(reader->startReading(profile));
    EXPECT_EQ(reader->window(), window);
    showRoll(roll);
    // Each result once, in order: nothing misread, missed or taken twice.
    EXPECT_EQ(committed, roll);
    EXPECT_EQ(testing_support::committedSpins(f.form), withoutZeros(roll));
    // A taught reader seldom asks: only a number on a shade it has not
    // seen it on may lie too far from its pictures.
    EXPECT_LE(questions, 3) << "the reader asks about pictures it was taught";

    // Moved elsewhere, the window is read all the same.
    ASSERT_EQ(table->command("move 517 403").rfind("ok ", 0), 0u);
    committed.clear();
    questions = 0;
    showRoll(roll);
    EXPECT_EQ(committed, roll);
    EXPECT_LE(questions, 3);
    EXPECT_EQ(reader->state(), ProfileReader::State::Watching);
}

TEST_F(X11ProfileRoll, ReadsNothingFromAWindowOfAnotherClass) {
    const TableProfile profile = teach();
    // Another program's window with a table like it, beside the taught one.
    TableFixture other(NUMBER_TABLE_FIXTURE_PROGRAM, server->display(),
                       std::vector<std::string>{"Spielhalle", "Live Roulette \u2013 Tisch 7"});
    ASSERT_EQ(other.greeting().rfind("ready ", 0), 0u) << "fixture said: " << other.greeting();
    ASSERT_EQ(other.command("move 600 0").rfind("ok ", 0), 0u);

    ASSERT_TRUE(reader->startReading(profile));
    EXPECT_EQ(reader->window(), window);
    // The taught table goes on showing its waiting picture.
    for (const int number : {17, 4, 17, 0, 33}) {
        show(other, number, kWaiting);
        show(other, kWaiting);
    }
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(questions, 0);

    // Without the taught window, the other one is not read either.
    table->kill();
    for (const int number : {8, 21}) {
        show(other, number, kWaiting);
        show(other, kWaiting);
    }
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(reader->state(), ProfileReader::State::WindowMissing);
}
