#pragma once

// Result boxes as a table shows them, made up for the recognition's tests
// and benchmark: a number in a blocky digit face scaled to the box, with
// smoothed edges, on a background, and the ways a capture varies (colour
// noise, brightness, a few changed pixels).

#include "analysis/picture_model.h"

#include <cstdint>

namespace sources_testing {

struct BoxLook {
    int side = 100;
    // Blue, green, red.
    std::uint8_t background[3] = {20, 90, 10};
    std::uint8_t ink[3] = {250, 250, 250};
};

// The box showing `number` (0 to 36).
analysis::Image numberBox(int number, const BoxLook& look = {});

// The box between results: a bar across its middle.
analysis::Image waitingBox(const BoxLook& look = {});

// Each channel of each pixel moved by up to `amount` either way.
analysis::Image withNoise(analysis::Image image, int amount, std::uint32_t seed);

// Each channel moved by `change`, within 0 to 255.
analysis::Image withBrightness(analysis::Image image, int change);

// A `side` x `side` square at (x, y) painted in the ink's colour.
analysis::Image withSpot(analysis::Image image, int x, int y, int side, const BoxLook& look = {});

} // namespace sources_testing
