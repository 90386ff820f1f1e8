#include "analysis/permanence_statistics.h"
#include "analysis/permanence_statistics_tables.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace analysis;

namespace {

struct Day {
    std::vector<std::uint8_t> spins;
    ZeroPockets wheel = ZeroPockets::Zero;
};

PermanenceStatistics statisticsOf(const std::vector<Day>& days) {
    PermanenceStatistics statistics;
    for (const Day& day : days)
        statistics.add(day.spins, day.wheel);
    return statistics;
}

bool wheelHas(ZeroPockets wheel, int value) {
    return value == 0 ? wheel != ZeroPockets::None
                      : value != kDoubleZeroSpin || wheel == ZeroPockets::ZeroAndDoubleZero;
}

// The figures counted the plain way: each permanence's spins cut at every
// hit of a pocket, each side's series found by dropping the zeros and
// grouping equal neighbours. Describes the first figures that differ from
// `statistics`, or is empty.
std::string differenceFromRecount(const PermanenceStatistics& statistics, const std::vector<Day>& days) {
    std::ostringstream out;
    std::vector<std::vector<int>> valid(days.size());
    long long spins = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        for (std::uint8_t value : days[d].spins) {
            if (value <= kDoubleZeroSpin)
                valid[d].push_back(value);
        }
        spins += static_cast<long long>(valid[d].size());
    }
    if (statistics.spinCount() != spins ||
        statistics.permanenceCount() != static_cast<long long>(days.size()))
        out << "counts " << statistics.spinCount() << "/" << statistics.permanenceCount() << "; ";

    for (int pocket = 0; pocket < kPocketCount; ++pocket) {
        long long hits = 0;
        long long longest = 0;
        bool present = false;
        for (std::size_t d = 0; d < days.size(); ++d) {
            long long here = 0;
            long long longestHere = 0;
            long long gap = 0;
            for (int value : valid[d]) {
                if (value == pocket) {
                    ++here;
                    gap = 0;
                } else {
                    longestHere = std::max(longestHere, ++gap);
                }
            }
            // A pocket the wheel lacks and that did not come: the day does
            // not count for it.
            if (here == 0 && !wheelHas(days[d].wheel, pocket))
                continue;
            present = true;
            hits += here;
            longest = std::max(longest, longestHere);
        }
        const bool shownPresent = pocket == 0                 ? statistics.hasZero()
                                  : pocket == kDoubleZeroSpin ? statistics.hasDoubleZero()
                                                              : present;
        const PocketFigures& figures = statistics.pocket(pocket);
        if (figures.hits != hits || figures.longestAbsence != longest || shownPresent != present)
            out << "pocket " << pocket << ": " << figures.hits << " hits, " << figures.longestAbsence
                << " longest instead of " << hits << ", " << longest << "; ";
    }

    for (int chance = 0; chance < PermanenceStatistics::kChanceCount; ++chance) {
        long long hits[2] = {0, 0};
        long long longest[2] = {0, 0};
        for (const std::vector<int>& day : valid) {
            std::vector<Side> sides;
            for (int value : day) {
                if (value >= 1 && value <= 36)
                    sides.push_back(permanenceSide(chance, value));
            }
            for (std::size_t start = 0; start < sides.size();) {
                std::size_t end = start;
                while (end < sides.size() && sides[end] == sides[start])
                    ++end;
                const int side = sides[start] == Side::First ? 0 : 1;
                hits[side] += static_cast<long long>(end - start);
                longest[side] = std::max(longest[side], static_cast<long long>(end - start));
                start = end;
            }
        }
        for (int side = 0; side < 2; ++side) {
            const SeriesFigures& figures = statistics.side(chance, side);
            if (figures.hits != hits[side] || figures.longestSeries != longest[side])
                out << "chance " << chance << " side " << side << ": " << figures.hits << ", "
                    << figures.longestSeries << " instead of " << hits[side] << ", " << longest[side] << "; ";
        }
    }
    return out.str();
}

// A small example counted by hand: a European day ending on black, then an
// American day that goes on with black, even and manque; neither series
// nor absence runs on from one day into the next.
TEST(PermanenceStatisticsTest, CountsEachDayOnItsOwn) {
    const PermanenceStatistics statistics = statisticsOf({
        {{1, 0, 3, 2, 0, 0}, ZeroPockets::Zero},
        {{kDoubleZeroSpin, 4, 6}, ZeroPockets::ZeroAndDoubleZero},
    });
    EXPECT_EQ(statistics.permanenceCount(), 2);
    EXPECT_EQ(statistics.spinCount(), 9);
    EXPECT_EQ(statistics.zeroHits(), 4);
    EXPECT_TRUE(statistics.hasZero());
    EXPECT_TRUE(statistics.hasDoubleZero());

    // Zero: hits 2, 5 and 6 of the first day (longest gap 2), absent for
    // the whole second day (3).
    EXPECT_EQ(statistics.pocket(0), (PocketFigures{3, 3}));
    // 00 only on the American day: 2 spins after it.
    EXPECT_EQ(statistics.pocket(kDoubleZeroSpin), (PocketFigures{1, 2}));
    EXPECT_EQ(statistics.pocket(1), (PocketFigures{1, 5}));
    EXPECT_EQ(statistics.pocket(2), (PocketFigures{1, 3}));
    EXPECT_EQ(statistics.pocket(6), (PocketFigures{1, 6})); // absent all the first day
    EXPECT_EQ(statistics.pocket(5), (PocketFigures{0, 6}));

    // Red 1, 3 (the zero between does not end it); black 2 | 4, 6.
    EXPECT_EQ(statistics.side(0, 0), (SeriesFigures{2, 2}));
    EXPECT_EQ(statistics.side(0, 1), (SeriesFigures{3, 2}));
    // Even 2 | 4, 6; odd 1, 3.
    EXPECT_EQ(statistics.side(1, 0), (SeriesFigures{3, 2}));
    EXPECT_EQ(statistics.side(1, 1), (SeriesFigures{2, 2}));
    // Manque 1, 3, 2 | 4, 6: 3, not 5.
    EXPECT_EQ(statistics.side(2, 0), (SeriesFigures{5, 3}));
    EXPECT_EQ(statistics.side(2, 1), (SeriesFigures{0, 0}));

    const StatisticsTable pockets = pocketTable(statistics);
    ASSERT_EQ(pockets.rows.size(), 38u);
    EXPECT_EQ(cellText(pockets.rows[0][0]), "0");
    EXPECT_EQ(cellText(pockets.rows[0][2]), "33,33");
    EXPECT_EQ(cellText(pockets.rows[1][0]), "00");
    EXPECT_EQ(pockets.rows[1][0].value, 37); // sorts after 36
    EXPECT_EQ(cellText(pockets.rows[2][0]), "1");

    const StatisticsTable sides = sideTable(statistics);
    ASSERT_EQ(sides.rows.size(), 7u);
    EXPECT_EQ(cellText(sides.rows[6][0]), "Null");
    EXPECT_EQ(cellText(sides.rows[6][1]), "4");
    EXPECT_EQ(cellText(sides.rows[6][2]), "44,44");
    EXPECT_EQ(cellText(sides.rows[4][3]), "3");

    const StatisticsTable context = permanenceContext(statistics);
    ASSERT_EQ(context.rows.size(), 3u);
    EXPECT_EQ(cellText(context.rows[1][1]), "9");
}

TEST(PermanenceStatisticsTest, ShowsZeroRowsOnlyWhereAWheelHasThem) {
    const PermanenceStatistics withoutZero = statisticsOf({{{5, 7, 9}, ZeroPockets::None}});
    EXPECT_EQ(pocketTable(withoutZero).rows.size(), 36u);
    EXPECT_EQ(sideTable(withoutZero).rows.size(), 6u);
    EXPECT_EQ(cellText(pocketTable(withoutZero).rows[0][0]), "1");

    const PermanenceStatistics european = statisticsOf({{{5}, ZeroPockets::None}, {{7}, ZeroPockets::Zero}});
    EXPECT_EQ(pocketTable(european).rows.size(), 37u);
    EXPECT_EQ(sideTable(european).rows.size(), 7u);
    // Zero's absence counts only on the day whose wheel has it.
    EXPECT_EQ(european.pocket(0), (PocketFigures{0, 1}));

    const PermanenceStatistics none;
    EXPECT_EQ(pocketTable(none).rows.size(), 36u);
    EXPECT_EQ(cellText(pocketTable(none).rows[0][2]), "0,00");
}

TEST(PermanenceStatisticsTest, EqualsAPlainRecountOfRandomPermanences) {
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        std::vector<Day> days(std::uniform_int_distribution<int>(0, 6)(random));
        for (Day& day : days) {
            day.wheel = static_cast<ZeroPockets>(std::uniform_int_distribution<int>(0, 2)(random));
            // Short days and long ones; few numbers make long series and
            // absences likely.
            const int length = std::uniform_int_distribution<int>(0, round % 3 == 0 ? 400 : 25)(random);
            const int top = round % 2 == 0 ? 6 : 36;
            for (int i = 0; i < length; ++i) {
                const int pick = std::uniform_int_distribution<int>(0, 30)(random);
                // Now and then a zero the wheel may lack, or a value that is
                // no spin at all.
                int value = std::uniform_int_distribution<int>(1, top)(random);
                if (pick == 0)
                    value = 0;
                else if (pick == 1)
                    value = kDoubleZeroSpin;
                else if (pick == 2 && round % 5 == 0)
                    value = 38 + pick;
                day.spins.push_back(static_cast<std::uint8_t>(value));
            }
        }
        const PermanenceStatistics statistics = statisticsOf(days);
        EXPECT_EQ(differenceFromRecount(statistics, days), "") << "round " << round;
    }
}

} // namespace
