// The tolerant recognition of a taught table's result box: a box captured
// with noise, another brightness or a few changed pixels is still the number
// it was taught as; a number that differs by a few pixels is not taken for
// another; a box never taught is asked about.
#include "number_pictures.h"
#include "sources/picture_match.h"

#include <gtest/gtest.h>
#include <string>

using sources::fingerprintOf;
using sources::kNoNumber;
using sources::TaughtPictures;
using namespace sources_testing;

namespace {

// A table taught every number once, and its waiting picture.
TaughtPictures taughtTable(const BoxLook& look = {}) {
    TaughtPictures table;
    for (int number = 0; number <= 36; ++number)
        EXPECT_EQ(table.teach(fingerprintOf(numberBox(number, look)), number),
                  TaughtPictures::Teaching::Taught);
    EXPECT_EQ(table.teach(fingerprintOf(waitingBox(look)), kNoNumber), TaughtPictures::Teaching::Taught);
    return table;
}

} // namespace

// How a capture of a taught box may differ from the box taught.
TEST(PictureMatch, EveryNumberIsRecognisedThroughWhatACaptureChanges) {
    const TaughtPictures table = taughtTable();
    struct Change {
        const char* name;
        analysis::Image (*apply)(analysis::Image, int number);
    };
    const Change changes[] = {
        {"unchanged", [](analysis::Image image, int) { return image; }},
        {"colour noise of 12",
         [](analysis::Image image, int n) { return withNoise(std::move(image), 12, 7u + n); }},
        {"brighter by 30", [](analysis::Image image, int) { return withBrightness(std::move(image), 30); }},
        {"darker by 30", [](analysis::Image image, int) { return withBrightness(std::move(image), -30); }},
        {"a 3 x 3 spot", [](analysis::Image image, int) { return withSpot(std::move(image), 5, 90, 3); }},
        {"darker with noise",
         [](analysis::Image image, int n) {
             return withNoise(withBrightness(std::move(image), -20), 8, 99u + n);
         }},
    };
    for (const Change& change : changes) {
        for (int number = -1; number <= 36; ++number) {
            SCOPED_TRACE(std::string(change.name) + ", number " + std::to_string(number));
            const analysis::Image taught = number == kNoNumber ? waitingBox() : numberBox(number);
            const sources::Recognition seen = table.recognise(fingerprintOf(change.apply(taught, number)));
            EXPECT_TRUE(seen.recognised)
                << "distance " << seen.distance << ", threshold " << table.threshold();
            EXPECT_EQ(seen.meaning, number);
            EXPECT_GT(seen.confidence, 0.0f);
            ASSERT_FALSE(seen.nearest.empty());
            EXPECT_EQ(seen.nearest.front(), number);
        }
    }
}

// Two boxes that differ by a spot of 6 x 6 pixels, taught as two numbers:
// each, captured with noise, is its own number and never the other.
TEST(PictureMatch, BoxesThatDifferByAFewPixelsAreNotConfused) {
    const analysis::Image plain = numberBox(8);
    const analysis::Image spotted = withSpot(plain, 8, 8, 6);
    TaughtPictures table;
    ASSERT_EQ(table.teach(fingerprintOf(plain), 8), TaughtPictures::Teaching::Taught);
    ASSERT_EQ(table.teach(fingerprintOf(spotted), 9), TaughtPictures::Teaching::Taught);
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        const sources::Recognition first = table.recognise(fingerprintOf(withNoise(plain, 10, seed)));
        const sources::Recognition second = table.recognise(fingerprintOf(withNoise(spotted, 10, seed)));
        EXPECT_TRUE(first.recognised && first.meaning == 8) << "seed " << seed;
        EXPECT_TRUE(second.recognised && second.meaning == 9) << "seed " << seed;
    }
}

// What was never taught is asked about, with the nearest taught numbers
// offered; so is every box while nothing is taught.
TEST(PictureMatch, AnUnknownBoxIsAskedAboutWithTheNearestNumbersOffered) {
    TaughtPictures table;
    for (int number = 0; number <= 20; ++number)
        table.teach(fingerprintOf(numberBox(number)), number);
    for (int number = 21; number <= 36; ++number) {
        SCOPED_TRACE(number);
        const sources::Recognition seen = table.recognise(fingerprintOf(numberBox(number)));
        EXPECT_FALSE(seen.recognised);
        EXPECT_EQ(seen.confidence, 0.0f);
        EXPECT_EQ(seen.nearest.size(), 3u);
    }
    BoxLook otherTable;
    otherTable.background[1] = 20;
    otherTable.background[2] = 120;
    EXPECT_FALSE(table.recognise(fingerprintOf(waitingBox(otherTable))).recognised);

    const sources::Recognition untaught = TaughtPictures().recognise(fingerprintOf(numberBox(5)));
    EXPECT_FALSE(untaught.recognised);
    EXPECT_EQ(untaught.meaning, kNoNumber);
    EXPECT_TRUE(untaught.nearest.empty());
}

// Teaching: a picture taught twice with another meaning is refused; with
// the same meaning it is known already and changes nothing.
TEST(PictureMatch, APictureTaughtAgainWithAnotherNumberIsRefused) {
    TaughtPictures table = taughtTable();
    const float threshold = table.threshold();
    EXPECT_EQ(table.teach(fingerprintOf(withNoise(numberBox(17), 2, 5)), 17),
              TaughtPictures::Teaching::AlreadyKnown);
    EXPECT_EQ(table.teach(fingerprintOf(numberBox(17)), 18), TaughtPictures::Teaching::Conflicts);
    EXPECT_EQ(table.size(), 38u);
    EXPECT_EQ(table.threshold(), threshold);
    EXPECT_EQ(table.recognise(fingerprintOf(numberBox(17))).meaning, 17);
}

// A picture taught wrong is taught right: the wrong picture goes, and the
// threshold is made again from the pictures that stay.
TEST(PictureMatch, APictureTaughtWrongIsRelearned) {
    TaughtPictures wrong;
    for (int number = 0; number <= 36; ++number)
        wrong.teach(fingerprintOf(numberBox(number)), number == 11 ? 17 : number);
    const float thresholdOfTheRight = taughtTable().threshold();
    EXPECT_EQ(wrong.recognise(fingerprintOf(withNoise(numberBox(11), 4, 9))).meaning, 17);

    wrong.relearn(fingerprintOf(withNoise(numberBox(11), 4, 9)), 11);
    EXPECT_EQ(wrong.size(), 37u);
    const auto read = wrong.recognise(fingerprintOf(withNoise(numberBox(11), 4, 21)));
    EXPECT_TRUE(read.recognised);
    EXPECT_EQ(read.meaning, 11);
    EXPECT_EQ(wrong.recognise(fingerprintOf(numberBox(17))).meaning, 17);
    // Not larger than with every number taught right, the waiting picture
    // aside.
    EXPECT_GE(wrong.threshold(), thresholdOfTheRight);
    // Relearning what is known changes nothing.
    wrong.relearn(fingerprintOf(numberBox(5)), 5);
    EXPECT_EQ(wrong.size(), 37u);
}

// A box of one colour all over.
analysis::Image plainBox(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    BoxLook look;
    look.side = 40;
    look.background[0] = look.ink[0] = blue;
    look.background[1] = look.ink[1] = green;
    look.background[2] = look.ink[2] = red;
    return waitingBox(look);
}

// Boxes of any size and content give a fingerprint: none, one pixel, a line,
// an image whose pixels fall short of its size, and plain boxes, which are
// told apart by their colour.
TEST(PictureMatch, AnyBoxGivesAFingerprint) {
    BoxLook tiny;
    tiny.side = 1;
    const analysis::Image line{200, 1, std::vector<std::uint8_t>(800, 128)};
    const analysis::Image shortOfPixels{10, 10, std::vector<std::uint8_t>(12, 255)};
    for (const analysis::Image& image :
         {analysis::Image{}, waitingBox(tiny), line, shortOfPixels, numberBox(36, tiny), plainBox(0, 0, 0)})
        EXPECT_EQ(sources::distanceBetween(fingerprintOf(image), fingerprintOf(image)), 0.0f);
    TaughtPictures table;
    ASSERT_EQ(table.teach(fingerprintOf(plainBox(0, 0, 0)), kNoNumber), TaughtPictures::Teaching::Taught);
    EXPECT_EQ(table.teach(fingerprintOf(plainBox(0, 0, 200)), 0), TaughtPictures::Teaching::Taught)
        << "a plain red box is not a plain black one";
    EXPECT_EQ(table.recognise(fingerprintOf(plainBox(0, 0, 196))).meaning, 0);
}

// With a few numbers taught, the distances between them say nothing of how
// close an untaught number lies to one of them: a number never taught is
// never taken for the taught number it looks most like, whichever that is,
// while the taught ones are still recognised through noise and brightness.
TEST(PictureMatch, ANumberNeverTaughtIsNotTakenForATaughtOneWhileFewAreTaught) {
    const TaughtPictures full = taughtTable();
    std::vector<sources::PictureFingerprint> numbers;
    for (int number = 0; number <= 36; ++number)
        numbers.push_back(fingerprintOf(numberBox(number)));
    for (int untaught = 0; untaught <= 36; ++untaught) {
        const sources::PictureFingerprint& shown = numbers[static_cast<std::size_t>(untaught)];
        // The taught number it lies nearest to, and the waiting picture.
        int nearest = -1;
        float nearestDistance = 0;
        for (int number = 0; number <= 36; ++number) {
            const float distance = sources::distanceBetween(shown, numbers[static_cast<std::size_t>(number)]);
            if (number != untaught && (nearest < 0 || distance < nearestDistance)) {
                nearest = number;
                nearestDistance = distance;
            }
        }
        SCOPED_TRACE(std::to_string(untaught) + " shown, " + std::to_string(nearest) + " taught");
        TaughtPictures few;
        few.teach(numbers[static_cast<std::size_t>(nearest)], nearest);
        few.teach(fingerprintOf(waitingBox()), kNoNumber);
        const sources::Recognition seen = few.recognise(shown);
        EXPECT_FALSE(seen.recognised) << "distance " << seen.distance << ", threshold " << few.threshold();
        ASSERT_FALSE(seen.nearest.empty());
        EXPECT_EQ(seen.nearest.front(), nearest) << "offered first";
        EXPECT_LE(few.threshold(), full.threshold() * 1.01f) << "no wider than with all taught";
        for (const analysis::Image& capture :
             {withNoise(numberBox(nearest), 12, 3), withBrightness(numberBox(nearest), -30)})
            EXPECT_EQ(few.recognise(fingerprintOf(capture)).meaning, nearest);
        EXPECT_TRUE(few.recognise(fingerprintOf(withNoise(numberBox(nearest), 12, 3))).recognised);
    }
}

// Black, one colour all over, or what a capture of a covered box gives, is
// blank; a table's pictures are not, down to a plain box with the noise of
// a live picture on it.
TEST(PictureMatch, ABlackOrPlainCaptureIsBlank) {
    BoxLook plain;
    plain.ink[0] = plain.background[0];
    plain.ink[1] = plain.background[1];
    plain.ink[2] = plain.background[2];
    BoxLook black;
    for (auto* colour : {black.background, black.ink})
        colour[0] = colour[1] = colour[2] = 0;
    struct Case {
        const char* name;
        analysis::Image image;
        bool blank;
    };
    const Case cases[] = {
        {"nothing", analysis::Image{}, true},
        {"black", waitingBox(black), true},
        {"one colour", waitingBox(plain), true},
        {"one colour, a step of noise", withNoise(waitingBox(plain), 2, 4), true},
        {"pixels short of the size", analysis::Image{10, 10, std::vector<std::uint8_t>(40, 255)}, true},
        {"a number", numberBox(7), false},
        {"the waiting picture", waitingBox(), false},
        {"one colour with a live picture's noise", withNoise(waitingBox(plain), 4, 5), false},
        {"black with a speck", withSpot(waitingBox(black), 50, 50, 1, plain), false},
    };
    for (const Case& row : cases)
        EXPECT_EQ(sources::isBlank(row.image), row.blank) << row.name;
}
