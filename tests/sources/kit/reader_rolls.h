#pragma once

// The roll of numbers that both platforms' capture tests play through the
// table reader, with the re-arm picture between them, and what must follow
// from it, before and after the table's window is gone.

#include "form_fixture.h"
#include "sources/table_reader.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sources_testing {

struct ShownRoll {
    std::string shown;   // the number the table shows, or the re-arm tail "3217"
    std::string caption; // what the reader's label shows after the tick
};

// A number shown again before the re-arm picture counts once; 0 is shown
// but is no spin.
inline const std::vector<ShownRoll> kRollsWithRearm = {
    {"17", "17"},   {"17", "17"}, {"3217", "99"}, {"17", "17"},
    {"3217", "99"}, {"0", "0"},   {"3217", "99"}, {"5", "5"},
};
inline const std::vector<int> kSpinsOfTheRolls = {17, 17, 5};

// Ticks after the table's window has gone change nothing: the spins, the
// label, the latch and the last picture stay, and the reader keeps running.
inline void expectTicksChangeNothing(testing_support::FormFixture& f, sources::TableReader& reader,
                                     const std::vector<std::uint8_t>& lastBox) {
    for (int i = 0; i < 3; ++i)
        reader.tick();
    EXPECT_EQ(testing_support::committedSpins(f.form), kSpinsOfTheRolls);
    EXPECT_EQ(f.form.recognisedNumberLabel.text(), "5");
    EXPECT_TRUE(reader.latched());
    EXPECT_EQ(f.form.captureBox.image().bgrx, lastBox);
    EXPECT_TRUE(f.form.scanTimer.running());
}

} // namespace sources_testing
