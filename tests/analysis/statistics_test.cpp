#include "analysis/chances.h"
#include "analysis/distributions.h"
#include "analysis/file_replay.h"
#include "analysis/number_deviation.h"
#include "analysis/statistics.h"
#include "analysis/statistics_follower.h"
#include "analysis/statistics_tables.h"
#include "analysis/undo.h"
#include "form_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace analysis;
using testing_support::committedSpins;
using testing_support::FormFixture;

namespace {

Statistics statisticsOf(const std::vector<int>& spins) {
    Statistics statistics;
    for (int spin : spins)
        statistics.addSpin(spin);
    return statistics;
}

int sideIndex(Side side) {
    return side == Side::First ? 0 : 1;
}

// The statistics of a whole permanence counted the plain way, from the list
// of spins, without any state carried from spin to spin. Describes the first
// figure that differs from `statistics`, or is empty.
std::string differenceFromRecount(const Statistics& statistics, const std::vector<int>& spins) {
    std::ostringstream out;
    const int count = static_cast<int>(spins.size());
    if (statistics.spinCount() != count)
        out << "spin count " << statistics.spinCount() << " instead of " << count << "; ";

    const StatisticsTable numbers = numberTable(statistics);
    for (int number = 1; number <= 36; ++number) {
        int hits = 0;
        int longestAbsence = 0;
        int absence = 0;
        for (int spin : spins) {
            if (spin == number) {
                ++hits;
                absence = 0;
            } else {
                longestAbsence = std::max(longestAbsence, ++absence);
            }
        }
        const NumberFigures figures = statistics.number(number);
        // The share as the window shows it.
        const TableCell share = numbers.rows[static_cast<std::size_t>(number - 1)][2];
        if (figures.hits != hits || share != TableCell::percentage(hits, count) ||
            figures.spinsSinceLast != absence || figures.longestAbsence != longestAbsence)
            out << "number " << number << ": " << figures.hits << " hits, " << figures.spinsSinceLast
                << " since, " << figures.longestAbsence << " longest instead of " << hits << ", " << absence
                << ", " << longestAbsence << "; ";
    }

    for (int c = 0; c < Statistics::kChanceCount; ++c) {
        const Chance& chance = kChances[static_cast<std::size_t>(c)];
        ChanceFigures expected;
        std::vector<Side> sides;
        for (int spin : spins)
            sides.push_back(chance.side(spin));
        // Cut the sides into series.
        for (std::size_t start = 0; start < sides.size();) {
            std::size_t end = start;
            while (end < sides.size() && sides[end] == sides[start])
                ++end;
            const int length = static_cast<int>(end - start);
            SideFigures& side = expected.sides[static_cast<std::size_t>(sideIndex(sides[start]))];
            side.hits += length;
            side.longestSeries = std::max(side.longestSeries, length);
            // Only a finished series counts: one that the other side ended.
            if (end < sides.size())
                ++side.seriesOfLength[static_cast<std::size_t>(std::min(length, 10) - 1)];
            expected.currentSide = sides[start];
            expected.currentLength = length;
            start = end;
        }
        // Alternation: the longest stretch without two equal neighbours.
        for (std::size_t start = 0; start < sides.size();) {
            std::size_t end = start + 1;
            while (end < sides.size() && sides[end] != sides[end - 1])
                ++end;
            expected.longestAlternation =
                std::max(expected.longestAlternation, static_cast<int>(end - start));
            start = end;
        }
        const ChanceFigures& actual = statistics.chance(c);
        for (std::size_t s = 0; s < 2; ++s) {
            if (actual.sides[s].hits != expected.sides[s].hits ||
                actual.sides[s].longestSeries != expected.sides[s].longestSeries ||
                actual.sides[s].seriesOfLength != expected.sides[s].seriesOfLength)
                out << "chance " << c << " side " << s << " differs; ";
        }
        if (actual.currentSide != expected.currentSide || actual.currentLength != expected.currentLength)
            out << "chance " << c << " current series " << actual.currentLength << " instead of "
                << expected.currentLength << "; ";
        if (actual.longestAlternation != expected.longestAlternation)
            out << "chance " << c << " alternation " << actual.longestAlternation << " instead of "
                << expected.longestAlternation << "; ";

        std::vector<std::int16_t> curve;
        int surplus = 0;
        for (Side side : sides) {
            surplus += side == Side::First ? 1 : -1;
            curve.push_back(static_cast<std::int16_t>(surplus));
        }
        if (statistics.surplusCurve(c) != curve)
            out << "chance " << c << " surplus curve differs; ";
    }
    return out.str();
}

// The closed rotations against the summary grids of the form: one per row
// written, with the row's winner and surplus, each covering the spins after
// the one before it, and counted again from those spins.
std::string differenceFromSummaryGrids(const Statistics& statistics, const FormModel& form) {
    std::ostringstream out;
    const std::vector<ClosedRotation>& rotations = statistics.closedRotations();
    if (static_cast<int>(rotations.size()) != form.state.rotationCount)
        return "closed rotations " + std::to_string(rotations.size()) + " instead of " +
               std::to_string(form.state.rotationCount);
    for (std::size_t k = 0; k < rotations.size(); ++k) {
        const ClosedRotation& rotation = rotations[k];
        if (k > 0 && rotation.firstRun != rotations[k - 1].lastRun + 1)
            out << "rotation " << k << " does not follow the one before; ";
        if (rotation.firstRun < 1 || rotation.lastRun > form.state.runNumber ||
            rotation.firstRun > rotation.lastRun + 1)
            out << "rotation " << k << " covers runs " << rotation.firstRun << " to " << rotation.lastRun
                << "; ";
        for (std::size_t c = 0; c < kChances.size(); ++c) {
            const GridModel& grid = form.*kChances[c].summaryGrid;
            const int row = static_cast<int>(k);
            RotationResult shown;
            if (grid.cellBackground(row, 0) == colours::winner)
                shown = {Side::First, std::stoi(grid.cellText(row, 2))};
            else if (grid.cellBackground(row, 1) == colours::winner)
                shown = {Side::Second, std::stoi(grid.cellText(row, 2))};
            int first = 0;
            int second = 0;
            for (int run = rotation.firstRun; run <= rotation.lastRun; ++run) {
                const Side side =
                    kChances[c].side(static_cast<int>(form.state.spinList[static_cast<std::size_t>(run)]));
                first += side == Side::First;
                second += side == Side::Second;
            }
            const RotationResult counted = first > second   ? RotationResult{Side::First, first - second}
                                           : second > first ? RotationResult{Side::Second, second - first}
                                                            : RotationResult{};
            if (rotation.results[c] != shown || counted != shown)
                out << "rotation " << k << " chance " << c << " differs from its summary row; ";
        }
    }
    return out.str();
}

// A form with its journal and the statistics following it, as the window
// has them.
struct FollowedForm : FormFixture {
    FollowedForm() {
        random.values = {0.2, 0.6, 0.9};
        form.eventLog = &follower;
    }
    void commit(int spin) {
        form.entryBox.setText(std::to_string(spin));
        commitEntry(form);
    }
    SessionJournal journal;
    StatisticsFollower follower{form, journal};
};

// The chi-squared upper tail for odd degrees in closed form, erfc and a
// finite sum, as a check that does not go through the incomplete gamma.
double closedFormUpperTail(double chiSquared, int degrees) {
    const double y = chiSquared / 2;
    double sum = 0;
    for (int i = 1; i <= (degrees - 1) / 2; ++i)
        sum += std::pow(y, i - 0.5) / std::tgamma(i + 0.5);
    return std::erfc(std::sqrt(y)) + std::exp(-y) * sum;
}

} // namespace

TEST(Statistics, CountsNumbersSeriesAndAlternationOfAShortPermanence) {
    // Red/black: R R R B R B R B B. Even/odd: o o o e o e o e e.
    const Statistics s = statisticsOf({1, 3, 5, 2, 1, 2, 1, 4, 4});
    EXPECT_EQ(s.spinCount(), 9);

    struct NumberCase {
        int number, hits, since, longest;
        const char* share;
    };
    const StatisticsTable numbers = numberTable(s);
    for (const NumberCase& c : {NumberCase{1, 3, 2, 3, "33,33"}, NumberCase{4, 2, 0, 7, "22,22"},
                                NumberCase{36, 0, 9, 9, "0,00"}, NumberCase{5, 1, 6, 6, "11,11"}}) {
        SCOPED_TRACE(c.number);
        const NumberFigures n = s.number(c.number);
        EXPECT_EQ(n.hits, c.hits);
        EXPECT_EQ(cellText(numbers.rows[static_cast<std::size_t>(c.number - 1)][2]), c.share);
        EXPECT_EQ(n.spinsSinceLast, c.since);
        EXPECT_EQ(n.longestAbsence, c.longest);
    }

    const ChanceFigures& redBlack = s.chance(0);
    EXPECT_EQ(redBlack.sides[0].hits, 5);
    EXPECT_EQ(redBlack.sides[1].hits, 4);
    EXPECT_EQ(redBlack.sides[0].longestSeries, 3);
    EXPECT_EQ(redBlack.sides[1].longestSeries, 2);
    EXPECT_EQ(redBlack.sides[0].seriesOfLength, (std::array<int, 10>{2, 0, 1}));
    EXPECT_EQ(redBlack.sides[1].seriesOfLength, (std::array<int, 10>{2}))
        << "the black series of 2 goes on: not counted yet";
    EXPECT_EQ(redBlack.currentSide, Side::Second);
    EXPECT_EQ(redBlack.currentLength, 2);
    EXPECT_EQ(redBlack.longestAlternation, 6);
    EXPECT_EQ(s.surplusCurve(0), (std::vector<std::int16_t>{1, 2, 3, 2, 3, 2, 3, 2, 1}));
    EXPECT_EQ(s.chance(1).surplus(), -1) << "4 even, 5 odd";
}

TEST(Statistics, CountsSeriesOfTenAndMoreTogether) {
    for (int length : {9, 10, 12}) {
        SCOPED_TRACE(length);
        // Red series of `length`, ended by a black number.
        std::vector<int> spins(static_cast<std::size_t>(length), 1);
        spins.push_back(2);
        const Statistics s = statisticsOf(spins);
        std::array<int, 10> expected{};
        expected[static_cast<std::size_t>(std::min(length, 10) - 1)] = 1;
        EXPECT_EQ(s.chance(0).sides[0].seriesOfLength, expected);
        EXPECT_EQ(s.chance(0).sides[0].longestSeries, length);
        EXPECT_EQ(s.chance(0).longestAlternation, 2);
    }
}

// A series is counted once the other side ends it, at its final length: no
// count goes down when a series grows (a single red that becomes two reds
// took "1er-Serien" down by one when the running series was counted).
TEST(Statistics, SeriesCountsHoldFinishedSeriesOnlyAndNeverGoDown) {
    struct Case {
        std::vector<int> spins;
        std::array<int, 10> red;
        std::array<int, 10> black;
    };
    // 1 and 3 are red, 2 and 4 black.
    const Case cases[] = {
        {{1}, {}, {}},
        {{1, 3}, {}, {}},
        {{1, 2}, {1}, {}},
        {{1, 3, 2}, {0, 1}, {}},
        {{1, 2, 4, 1}, {1}, {0, 1}},
        {{1, 2, 1, 2, 1}, {2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.spins));
        const Statistics s = statisticsOf(c.spins);
        EXPECT_EQ(s.chance(0).sides[0].seriesOfLength, c.red);
        EXPECT_EQ(s.chance(0).sides[1].seriesOfLength, c.black);
    }

    std::mt19937 generator(17);
    std::uniform_int_distribution<int> spin(1, 36);
    Statistics s;
    for (int i = 0; i < 5000; ++i) {
        const Statistics before = s;
        s.addSpin(spin(generator));
        for (int c = 0; c < Statistics::kChanceCount; ++c) {
            for (std::size_t side = 0; side < 2; ++side) {
                for (std::size_t length = 0; length < 10; ++length)
                    ASSERT_GE(s.chance(c).sides[side].seriesOfLength[length],
                              before.chance(c).sides[side].seriesOfLength[length])
                        << "spin " << i + 1 << ", chance " << c << ", side " << side << ", length "
                        << length + 1;
            }
        }
    }
}

// The share of a number in percent, from the exact fraction, a half rounded
// up: 29 of 800 is 3.625 % and shows 3,63 (rounding the double 3.625 * 100
// gave 3,62, as 0.03625 is a little less in binary).
TEST(StatisticsTables, SharesRoundTheExactFractionHalfUp) {
    struct Case {
        long long hits, total;
        const char* shown;
    };
    for (const Case& c :
         {Case{29, 800, "3,63"}, Case{23, 160, "14,38"}, Case{1, 800, "0,13"}, Case{3, 800, "0,38"},
          Case{1, 3, "33,33"}, Case{2, 3, "66,67"}, Case{1, 8, "12,50"}, Case{7, 16, "43,75"},
          Case{0, 5, "0,00"}, Case{5, 5, "100,00"}, Case{1, 999, "0,10"}, Case{0, 0, "0,00"}}) {
        SCOPED_TRACE(testing::Message() << c.hits << " of " << c.total);
        EXPECT_EQ(cellText(TableCell::percentage(c.hits, c.total)), c.shown);
    }
}

// Every share a session can show, against the defining property of the
// shown hundredths h: |hits * 10000 - h * total| is at most half of total,
// and a half goes up.
TEST(StatisticsTables, EveryShareUpToAThousandSpinsIsTheExactFractionRounded) {
    int wrong = 0;
    for (long long total = 1; total <= 1000; ++total) {
        for (long long hits = 0; hits <= total; ++hits) {
            const std::string text = cellText(TableCell::percentage(hits, total));
            const std::size_t comma = text.find(',');
            ASSERT_NE(comma, std::string::npos) << text;
            ASSERT_EQ(text.size() - comma, 3u) << text;
            const long long shown =
                std::stoll(text.substr(0, comma)) * 100 + std::stoll(text.substr(comma + 1));
            const long long difference = 2 * (hits * 10000 - shown * total); // twice exact minus shown
            if (!(difference < total && -difference <= total)) {
                if (++wrong <= 5)
                    ADD_FAILURE() << hits << " of " << total << " shows " << text;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// 72 spins on the numbers 1 to 36 and two zeros, which count for neither:
// number 1 came 8 times, 2 six times, 3 five times, 4 to 6 never, 7 to 13
// once, 14 to 36 twice (8 + 6 + 5 + 7 + 46 = 72). Expected 72 / 36 = 2 hits
// each, with a standard deviation of sqrt(72 * 1/36 * 35/36) = sqrt(35/18)
// = 1.394433; the Ecart is (hits - 2) * sqrt(18/35) = (hits - 2) * 0.717137:
//   8 hits: 6 * 0.717137 =  4.3028 ->  4,30     0 hits: -1.4343 -> -1,43
//   6 hits:                 2.8685 ->  2,87     1 hit:  -0.7171 -> -0,72
//   5 hits:                 2.1514 ->  2,15     2 hits:  0      ->  0,00
// chi-squared = sum of (hits - 2)^2 / 2
//             = (36 + 16 + 9 + 3 * 4 + 7 * 1 + 23 * 0) / 2 = 80 / 2 = 40.
TEST(StatisticsTables, EcartAndChiSquaredOfAHandCountedPermanence) {
    std::vector<int> hits(37, 2);
    hits[1] = 8;
    hits[2] = 6;
    hits[3] = 5;
    hits[4] = hits[5] = hits[6] = 0;
    for (int number = 7; number <= 13; ++number)
        hits[static_cast<std::size_t>(number)] = 1;
    // Round after round over the numbers, so that the spins are mixed, with
    // a zero early and one late.
    std::vector<int> spins = {0};
    for (int round = 0; round < 8; ++round) {
        for (int number = 1; number <= 36; ++number) {
            if (hits[static_cast<std::size_t>(number)] > round)
                spins.push_back(number);
        }
    }
    spins.push_back(0);
    ASSERT_EQ(spins.size(), 74u);
    const Statistics statistics = statisticsOf(spins);

    const StatisticsTable numbers = numberTable(statistics);
    ASSERT_EQ(numbers.headings.back(), "Ecart");
    struct Case {
        int number;
        const char* shown;
        double value;
    };
    const double perHit = std::sqrt(18.0 / 35);
    for (const Case& c :
         {Case{1, "4,30", 6 * perHit}, Case{2, "2,87", 4 * perHit}, Case{3, "2,15", 3 * perHit},
          Case{5, "-1,43", -2 * perHit}, Case{13, "-0,72", -perHit}, Case{36, "0,00", 0}}) {
        SCOPED_TRACE(c.number);
        const TableCell& cell = numbers.rows[static_cast<std::size_t>(c.number - 1)].back();
        EXPECT_EQ(cellText(cell), c.shown);
        EXPECT_NEAR(cell.value, c.value, 1e-12) << "sorted by the value itself";
    }

    const NumberChiSquaredTest test = numberChiSquaredTest(statistics);
    EXPECT_EQ(test.spins, 72) << "the zeros are none of the 36 numbers";
    EXPECT_NEAR(test.statistic, 40, 1e-12);
    EXPECT_EQ(test.degrees, 35);
    EXPECT_NEAR(test.pValue, closedFormUpperTail(40, 35), 1e-9);
    EXPECT_EQ(chiSquaredSentence(test),
              "Chi-Quadrat-Test über die 36 Zahlen: χ² = 40,00 bei 35 Freiheitsgraden, "
              "p = 25,78 %. Die Verteilung liegt im Rahmen des Zufalls. Erst ab 180 "
              "Würfen ist der Test verlässlich.");
    const StatisticsTable figures = chiSquaredTable(test);
    EXPECT_TRUE(figures.headings.empty());
    ASSERT_EQ(figures.rows.size(), 3u);
    const std::pair<std::string, std::string> exported[] = {
        {"Chi-Quadrat", "40,00"}, {"Freiheitsgrade", "35"}, {"p-Wert %", "25,78"}};
    for (std::size_t row = 0; row < 3; ++row) {
        ASSERT_EQ(figures.rows[row].size(), 2u);
        EXPECT_EQ(cellText(figures.rows[row][0]), exported[row].first);
        EXPECT_EQ(cellText(figures.rows[row][1]), exported[row].second);
    }
}

// Before the first spin on 1 to 36 there is nothing to compare with: the
// Ecart cells stay empty rather than divide by no spins, and there is no
// test, also after zeros only.
TEST(StatisticsTables, WithoutSpinsOnTheNumbersThereIsNoEcartAndNoTest) {
    for (const std::vector<int>& spins : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        SCOPED_TRACE(testing::PrintToString(spins));
        const Statistics statistics = statisticsOf(spins);
        for (const std::vector<TableCell>& row : numberTable(statistics).rows)
            EXPECT_EQ(row.back(), TableCell{});
        const NumberChiSquaredTest test = numberChiSquaredTest(statistics);
        EXPECT_EQ(test.spins, 0);
        EXPECT_EQ(chiSquaredSentence(test), "Chi-Quadrat-Test über die 36 Zahlen: noch keine Würfe.");
        const StatisticsTable figures = chiSquaredTable(test);
        ASSERT_EQ(figures.rows.size(), 3u);
        EXPECT_EQ(figures.rows[0][1], TableCell{});
        EXPECT_EQ(cellText(figures.rows[1][1]), "35");
        EXPECT_EQ(figures.rows[2][1], TableCell{});
    }
}

// The sentence under the numbers table for each kind of result; p as the
// chi-squared distribution gives it for the statistic.
TEST(StatisticsTables, TheChiSquaredSentenceSaysWhatTheTestFound) {
    const std::string start = "Chi-Quadrat-Test über die 36 Zahlen: ";
    const std::string inRange = " Die Verteilung liegt im Rahmen des Zufalls.";
    const std::string rare = " So ungleich verteilt sind die Zahlen durch Zufall nur selten (p unter 5 %).";
    const std::string unreliable = " Erst ab 180 Würfen ist der Test verlässlich.";
    struct Case {
        const char* name;
        int spins;
        double statistic;
        std::string sentence;
    };
    const Case cases[] = {
        {"179 spins: not reliable yet", 179, 31.4,
         start + "χ² = 31,40 bei 35 Freiheitsgraden, p = 64,26 %." + inRange + unreliable},
        {"180 spins: reliable", 180, 31.4,
         start + "χ² = 31,40 bei 35 Freiheitsgraden, p = 64,26 %." + inRange},
        {"under 5 %", 360, 52, start + "χ² = 52,00 bei 35 Freiheitsgraden, p = 3,22 %." + rare},
        {"4.9920 % shows 4,99: under 5 %", 360, 49.81,
         start + "χ² = 49,81 bei 35 Freiheitsgraden, p = 4,99 %." + rare},
        {"4.9999 % shows 5,00: not under 5 %", 360, 49.802,
         start + "χ² = 49,80 bei 35 Freiheitsgraden, p = 5,00 %." + inRange},
        {"0.0022 % is not 0,00", 400, 80,
         start + "χ² = 80,00 bei 35 Freiheitsgraden, p unter 0,01 %." + rare},
        {"99.999 % is not 100,00", 400, 10,
         start + "χ² = 10,00 bei 35 Freiheitsgraden, p über 99,99 %." + inRange},
        {"perfectly even: p is 1", 72, 0,
         start + "χ² = 0,00 bei 35 Freiheitsgraden, p = 100,00 %." + inRange + unreliable},
        {"under 5 % before 180 spins", 11, 188.636,
         start + "χ² = 188,64 bei 35 Freiheitsgraden, p unter 0,01 %." + rare + unreliable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double pValue = c.statistic == 0 ? 1 : closedFormUpperTail(c.statistic, 35);
        EXPECT_EQ(chiSquaredSentence({c.spins, c.statistic, 35, pValue}), c.sentence);
    }
}

TEST(StatisticsFollower, ClosesTheRotationsOfTheWorkedExampleAsTheSummaryRowsShowThem) {
    FollowedForm f;
    f.applyRotation("4");
    for (int spin : {7, 20, 3, 15, 22})
        f.commit(spin);
    const std::vector<ClosedRotation>& rotations = f.follower.statistics().closedRotations();
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0], (ClosedRotation{1, 4, {RotationResult{}, {Side::Second, 2}, {Side::First, 2}}}));
    EXPECT_EQ(differenceFromSummaryGrids(f.follower.statistics(), f.form), "");
}

TEST(StatisticsFollower, AResetForgetsTheRotationsButKeepsTheSpins) {
    FollowedForm f;
    f.applyRotation("2");
    for (int spin : {1, 2, 3, 4, 5})
        f.commit(spin);
    resetAnalysis(f.form);
    f.applyRotation("2");
    for (int spin : {6, 7, 8})
        f.commit(spin);
    const Statistics& s = f.follower.statistics();
    EXPECT_EQ(s.spinCount(), 8);
    ASSERT_EQ(s.closedRotations().size(), 1u);
    EXPECT_EQ(s.closedRotations()[0].firstRun, 6)
        << "the rotation after the reset starts with its first spin";
    EXPECT_EQ(differenceFromSummaryGrids(s, f.form), "");
}

// Thousands of random sessions of typed spins, rotation lengths, resets,
// saves, "O K"s on an empty box, takes-back and puts-back, a third of them
// beginning with a file replayed all at once (taken back whole): after every command the statistics followed
// spin by spin equal those counted again from the whole permanence, and the
// rotations equal the summary grids.
TEST(StatisticsFollower, EqualsARecountAfterEveryCommandOfRandomSessions) {
    std::mt19937 generator(20161216);
    for (int session = 0; session < 2000; ++session) {
        FollowedForm f;
        std::uniform_int_distribution<int> spin(1, 36);
        std::uniform_int_distribution<int> length(2, 9);
        std::uniform_int_distribution<int> action(0, 99);
        f.applyRotation(std::to_string(length(generator)));
        const int commands = std::uniform_int_distribution<int>(1, 120)(generator);
        for (int command = 0; command < commands; ++command) {
            const int a = action(generator);
            std::string done;
            if (command == 0 && session % 3 == 0) {
                // A file fills the permanence from its first slot: opened
                // before the first spin, as from the start choices.
                std::vector<double> items;
                for (int n = spin(generator); n > 0; --n)
                    items.push_back(spin(generator));
                takeOpenedPermanence(f.form, {.outcome = OpenOutcome::Read,
                                              .headerAccepted = false,
                                              .fileTitle = "perm.txt",
                                              .spins = items});
                f.form.allAtOnceOption.setChecked(true);
                f.form.fromStartOption.setChecked(false);
                startReplay(f.form);
                done = "file replayed";
            } else if (a < 70) {
                f.commit(spin(generator));
                done = "spin";
            } else if (a < 84) {
                undoLast(f.form, f.journal.events());
                done = "undo";
            } else if (a < 92) {
                redoLast(f.form, f.journal.events());
                done = "redo";
            } else if (a < 94) {
                f.applyRotation(std::to_string(length(generator)));
                done = "rotation length";
            } else if (a < 97) {
                // Neither ends the chance to put back.
                if (a == 94) {
                    showSavedFileName(f.form, "perm.txt");
                } else {
                    f.form.entryBox.setText("");
                    commitEntry(f.form);
                }
                done = "save or empty \"O K\"";
            } else {
                resetAnalysis(f.form);
                f.applyRotation(std::to_string(length(generator)));
                done = "reset";
            }
            const Statistics& s = f.follower.statistics();
            const std::string difference =
                differenceFromRecount(s, committedSpins(f.form)) + differenceFromSummaryGrids(s, f.form);
            ASSERT_EQ(difference, "")
                << "session " << session << ", command " << command << " (" << done << ")";
        }
        ASSERT_EQ(f.follower.statistics(), statisticsOfJournal(f.journal.events()))
            << "made again from the journal, session " << session;
    }
}
