#pragma once

// Drives the reader a player teaches against a number table fixture
// (number_table.h) of either platform, as a player at the table would: the
// table shows results and the waiting picture between them, the reader
// ticks, and its questions are answered with what the table shows.

#include "number_table.h"
#include "sources/profile_reader.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sources_testing {

// Reader ticks per picture shown, the fixture's border glowing on between
// them: less than a second at the reader's pace. The picture stands still
// for kSteadyTicks of them only where the glow's steps allow it.
inline constexpr int kTicksPerPicture = sources::kSteadyTicks + 5;

// A profile of the number table fixture's window, nothing taught yet.
inline sources::TableProfile numberTableProfile(const std::string& className,
                                                const std::string& titlePattern) {
    sources::TableProfile profile;
    profile.name = "Tisch 7";
    profile.windowClass = className;
    profile.titlePattern = titlePattern;
    profile.box = {kNumberBoxX, kNumberBoxY, kNumberBoxSide, kNumberBoxSide};
    profile.insideWidth = kNumberTableWidth;
    profile.insideHeight = kNumberTableHeight;
    return profile;
}

// `length` numbers 0 to 36, the same for the same seed.
inline std::vector<int> randomRoll(std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> number(0, 36);
    std::vector<int> roll(length);
    for (auto& n : roll)
        n = number(random);
    return roll;
}

// `Fixture` is TableFixture or Win32TableFixture.
template <class Fixture> class ProfileRoll {
public:
    explicit ProfileRoll(sources::ProfileReader& reader) : m_reader(reader) {}

    // Called after each picture the fixture painted, with the checksum of
    // its box, before the reader ticks: where the painting reaches the
    // screen a while after the fixture's answer (under Wine), it waits until
    // the capture shows it, so that the reader is never handed a picture
    // half painted.
    std::function<void(std::uint32_t boxChecksum)> awaitShown;

    // `fixture` shows `what` (a number or kNoNumber for the waiting
    // picture) for kTicksPerPicture ticks of the reader; a question is
    // answered with what the taught table shows, `what` unless said.
    void show(Fixture& fixture, int what, std::optional<int> truth = std::nullopt) {
        showFor(fixture, what == sources::kNoNumber ? "wait" : std::to_string(what), kTicksPerPicture,
                truth.value_or(what));
    }

    // A result as a table with an animation shows it: the empty box for
    // `blankTicks` ticks of the reader, then `number` with a band of gold
    // sweeping over it for kNumberTableFlashTicks and standing still for
    // `standTicks` after. Questions are answered with what the table shows.
    void showFlashing(Fixture& fixture, int number, int blankTicks, int standTicks) {
        showFor(fixture, "blank", blankTicks, sources::kNoNumber);
        showFor(fixture, "flash " + std::to_string(number), kNumberTableFlashTicks + standTicks, number);
    }

    // `fixture` carries out `command`, which paints, and the reader ticks
    // `ticks` times, the fixture's border (and flash) going on between
    // them; a question is answered with `truth`.
    void showFor(Fixture& fixture, const std::string& command, int ticks, int truth) {
        paint(fixture, command);
        for (int tick = 0; tick < ticks; ++tick) {
            m_reader.tick();
            if (m_reader.question()) {
                ++questions;
                ASSERT_EQ(m_reader.answer(truth), sources::ProfileReader::Answer::Taught)
                    << "shown: " << command;
            }
            paint(fixture, "tick");
        }
    }

    // Each result of `roll`, then the waiting picture.
    void showRoll(Fixture& fixture, const std::vector<int>& roll) {
        for (const int number : roll) {
            show(fixture, number);
            show(fixture, sources::kNoNumber);
        }
    }

    // Teaches `window`'s table to `profile`: every number and the waiting
    // picture, until a whole round over them asks nothing (at most five
    // rounds: each number comes on another shade in each). Returns the
    // taught profile; the reader is stopped and the questions counted anew.
    sources::TableProfile teach(Fixture& fixture, sources::TableProfile profile,
                                sources::WindowHandle window) {
        m_reader.startTeaching(std::move(profile), window);
        std::vector<int> round(37);
        for (int number = 0; number <= 36; ++number)
            round[static_cast<std::size_t>(number)] = number;
        for (int pass = 0; pass < 5; ++pass) {
            const int before = questions;
            showRoll(fixture, round);
            if (questions == before)
                break;
        }
        sources::TableProfile taught = m_reader.profile();
        m_reader.stop();
        questions = 0;
        return taught;
    }

    int questions = 0;

private:
    void paint(Fixture& fixture, const std::string& command) {
        const std::string answer = fixture.command(command);
        ASSERT_EQ(answer.rfind("ok ", 0), 0u) << command << ": " << answer;
        if (awaitShown)
            awaitShown(static_cast<std::uint32_t>(std::stoul(answer.substr(3))));
    }

    sources::ProfileReader& m_reader;
};

} // namespace sources_testing
