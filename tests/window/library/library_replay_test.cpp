// A library permanence as the main window takes it: zeros left out, at most
// 999 spins.
#include "window/library/library_replay.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using window::leftOutText;
using window::spinsForMainWindow;

TEST(LibraryReplay, LeavesOutZerosAndTakesTheFirst999Numbers) {
    const window::MainWindowSpins small = spinsForMainWindow({0, 5, files::kDoubleZero, 36, 0});
    EXPECT_EQ(small.spins, (std::vector<double>{5, 36}));
    EXPECT_EQ(small.skippedZeros, 3u);
    EXPECT_EQ(small.leftOver, 0u);
    EXPECT_EQ(leftOutText(small),
              "3 Nullen wurden übersprungen, da das Hauptfenster nur die Zahlen 1 bis 36 auswertet.");

    // 1000 numbers with a zero after every hundredth: the 999th number is
    // the last taken, the zeros before it skipped, the rest left over.
    std::vector<std::uint8_t> long_;
    for (int i = 1; i <= 1000; ++i) {
        long_.push_back(static_cast<std::uint8_t>(i % 36 + 1));
        if (i % 100 == 0)
            long_.push_back(0);
    }
    const window::MainWindowSpins taken = spinsForMainWindow(long_);
    EXPECT_EQ(taken.spins.size(), 999u);
    EXPECT_EQ(taken.spins.back(), 999 % 36 + 1);
    EXPECT_EQ(taken.skippedZeros, 9u);
    EXPECT_EQ(taken.leftOver, 2u) << "the 1000th number and the zero after it";
    EXPECT_EQ(leftOutText(taken),
              "9 Nullen wurden übersprungen, da das Hauptfenster nur die Zahlen 1 bis 36 "
              "auswertet.\nDas Hauptfenster nimmt höchstens 999 Würfe: die letzten 2 Würfe "
              "wurden nicht geladen.");

    const window::MainWindowSpins plain = spinsForMainWindow({1, 2, 3});
    EXPECT_EQ(leftOutText(plain), "");
    EXPECT_EQ(leftOutText(spinsForMainWindow({0, 7})),
              "1 Null wurde übersprungen, da das Hauptfenster nur die Zahlen 1 bis 36 auswertet.");
}
