#pragma once

// Tolerant recognition of a table's result box, for a reader that a player
// teaches: a captured box is boiled down to a small grey picture, compared
// with the pictures taught for the table by a distance, and recognised only
// when it lies near one of them and clearly away from all others.

#include "analysis/picture_model.h"

#include <array>
#include <cstddef>
#include <vector>

namespace sources {

// A captured box made comparable. Its grey levels are averaged down to
// kSide x kSide cells, then shifted and scaled to a mean of 0 and a spread
// of 1 (a faint picture's less), so that a brighter or darker capture,
// smoothed letter edges and a little colour noise change it little. `tone` keeps the mean grey (0 black,
// 1 white), which tells plain boxes of different colours apart.
struct PictureFingerprint {
    static constexpr int kSide = 16;
    std::array<float, kSide * kSide> cells{};
    float tone = 0;
};

// The fingerprint of an image in the capture's layout (blue, green, red and
// an unused byte per pixel). An empty image gives a black plain one.
PictureFingerprint fingerprintOf(const analysis::Image& image);

// Whether an image is blank: black, or one colour all over (every channel of
// every pixel within kBlankSpread of the others). A box covered by another
// window, of a window not drawn yet or of a locked screen is captured so; a
// table's own pictures carry a number, a text, a border or at least noise.
// An empty image is blank.
inline constexpr int kBlankSpread = 4;
bool isBlank(const analysis::Image& image);

// How far two fingerprints lie apart: the root of the mean squared
// difference of their cells, with a quarter of their tones' difference
// added in. 0 for equal pictures, about 1.4 for unrelated ones.
float distanceBetween(const PictureFingerprint& a, const PictureFingerprint& b);

// What a taught picture means: a number 0 to 36, or kNoNumber for a picture
// that shows none (the table's waiting picture between results).
inline constexpr int kNoNumber = -1;

struct Recognition {
    // Whether the box is recognised; when not, the player is asked.
    bool recognised = false;
    // The meaning of the nearest taught picture (kNoNumber when none is
    // taught), its distance, and how sure the recognition is: 1 at distance
    // 0, falling to 0 at the threshold and staying 0 beyond.
    int meaning = kNoNumber;
    float distance = 0;
    float confidence = 0;
    // The threshold it was held against.
    float threshold = 0;
    // The meanings of the nearest taught pictures, nearest first, each once,
    // at most three: what the window offers when it asks.
    std::vector<int> nearest;
};

// A picture taught for a table, with what it means.
struct TaughtPicture {
    PictureFingerprint picture;
    int meaning = kNoNumber;
};

// The pictures taught for one table.
class TaughtPictures {
public:
    enum class Teaching {
        Taught,       // a new picture
        AlreadyKnown, // the same picture was taught with the same meaning
        Conflicts,    // the same picture was taught with another meaning
    };

    // Pictures closer than this are the same picture: a box captured twice
    // in a row differs by less.
    static constexpr float kSamePicture = 0.02f;
    // The threshold when nothing limits it: all numbers taught and far
    // apart.
    static constexpr float kLargestThreshold = 0.3f;
    // The distances between the pictures taught say how close pictures of
    // two numbers lie only once (nearly) every number is taught: with a few
    // taught, the number never taught may lie next to one of them. Until
    // pictures of kNumbersForThreshold numbers are taught, the threshold is
    // at most kFewTaughtThreshold, a third of the distance at which two
    // numbers of a plain digit face lie (16 and 18, 8 and 9).
    static constexpr std::size_t kNumbersForThreshold = 36;
    static constexpr float kFewTaughtThreshold = 0.07f;

    Teaching teach(const PictureFingerprint& picture, int meaning);

    // Teaches `picture` as `meaning` in place of what it was taught as: a
    // read found wrong afterwards. Pictures as close as the same picture
    // that mean something else are forgotten first.
    void relearn(const PictureFingerprint& picture, int meaning);

    // The box recognised as its nearest taught picture when that lies within
    // the threshold; else unsure.
    Recognition recognise(const PictureFingerprint& picture) const;

    // The distance within which a box counts as a taught picture: a third of
    // the smallest distance between two taught pictures of different
    // meanings, so that a recognised box lies at least twice as far from
    // every picture of another meaning; at most kLargestThreshold, and at
    // most kFewTaughtThreshold while fewer than kNumbersForThreshold numbers
    // are taught.
    float threshold() const;

    std::size_t size() const { return m_taught.size(); }
    // How many of the numbers 0 to 36 have a picture.
    std::size_t numbersTaught() const;
    // In the order they were taught.
    const std::vector<TaughtPicture>& taught() const { return m_taught; }

private:
    std::vector<TaughtPicture> m_taught;
    // A third of the smallest distance between pictures of two meanings, at
    // most kLargestThreshold.
    float m_pairThreshold = kLargestThreshold;
};

} // namespace sources
