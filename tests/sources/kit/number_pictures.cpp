/*
 * Draws square test pictures with four bytes a pixel. A number or a waiting bar is first laid out
 * as a coverage map of 0 and 1, one float a pixel, and paint() then blends ink over background
 * through that map. The with... functions take a finished picture by value and return the changed
 * copy, so they can be chained in any order. Painting and variations write only the three colour
 * bytes and leave the fourth as it was.
 */
#include "number_pictures.h"

#include <algorithm>
#include <random>
#include <string>

namespace sources_testing {

namespace {

// Digits 3 cells wide and 5 high, a row a string.
constexpr const char* kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

analysis::Image filled(const BoxLook& look) {
    analysis::Image image{look.side, look.side, {}};
    // resize() fills with zeros, and the loop copies three of every four bytes, so the fourth byte
    // of each pixel stays 0.
    image.bgrx.resize(static_cast<std::size_t>(look.side * look.side) * 4);
    for (std::size_t at = 0; at < image.bgrx.size(); at += 4)
        std::copy(look.background, look.background + 3, image.bgrx.begin() + static_cast<std::ptrdiff_t>(at));
    return image;
}

// Ink coverage 0 or 1 per pixel, smoothed by a 3 x 3 average: letters with
// soft edges, as a font's are drawn.
analysis::Image paint(const std::vector<float>& coverage, const BoxLook& look) {
    analysis::Image image = filled(look);
    const int side = look.side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float sum = 0;
            // Neighbours outside the picture are left out of the count as well as the sum, so a
            // corner averages 4 pixels instead of 9 and full ink stays full at the border.
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= side || sy >= side)
                        continue;
                    sum += coverage[static_cast<std::size_t>(sy * side + sx)];
                    ++count;
                }
            }
            // Just inside a long straight edge 6 of 9 pixels are covered: ink is 0.667, and the
            // default blue becomes 20 + 0.667 * 230 = 173.3, stored as 173. Ink stays within 0 and
            // 1, so the value fits a byte.
            const float ink = sum / static_cast<float>(count);
            for (int channel = 0; channel < 3; ++channel) {
                const float value = look.background[channel] +
                                    ink * static_cast<float>(look.ink[channel] - look.background[channel]);
                image.bgrx[static_cast<std::size_t>(y * side + x) * 4 + static_cast<std::size_t>(channel)] =
                    static_cast<std::uint8_t>(value + 0.5f);
            }
        }
    }
    return image;
}

} // namespace

analysis::Image numberBox(int number, const BoxLook& look) {
    const std::string text = std::to_string(number);
    const int digits = static_cast<int>(text.size());
    // Cells: 3 a digit, 1 between digits; the text fills most of the box.
    const int columns = 4 * digits - 1;
    // The digits are 5 cells high, so the divisor is at least 5; with 3 for a single digit the
    // cell would be 26 at side 100 and the digit 130 high. Side 100 gives one digit cells of 80 /
    // 5 = 16, and two digits 80 / 7 = 11, placed at left 11, top 22.
    const int cell = std::max(1, look.side * 8 / 10 / std::max(columns, 5));
    const int left = (look.side - columns * cell) / 2, top = (look.side - 5 * cell) / 2;
    std::vector<float> coverage(static_cast<std::size_t>(look.side * look.side), 0.0f);
    for (int d = 0; d < digits; ++d) {
        // Needs a number of 0 or more: a minus sign is no index into the table.
        const auto& rows = kDigits[text[static_cast<std::size_t>(d)] - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (rows[row][column] != '#')
                    continue;
                for (int y = 0; y < cell; ++y) {
                    for (int x = 0; x < cell; ++x) {
                        // A digit starts 4 cells after the one before, which leaves the 1-cell
                        // gap. In a tiny box the cell is held at 1 and the text can be wider than
                        // the box, so what sticks out is cut off.
                        const int px = left + (4 * d + column) * cell + x, py = top + row * cell + y;
                        if (px >= 0 && py >= 0 && px < look.side && py < look.side)
                            coverage[static_cast<std::size_t>(py * look.side + px)] = 1.0f;
                    }
                }
            }
        }
    }
    return paint(coverage, look);
}

analysis::Image waitingBox(const BoxLook& look) {
    std::vector<float> coverage(static_cast<std::size_t>(look.side * look.side), 0.0f);
    // Side 100 gives a thickness of 8: rows 46 to 53, columns 25 to 74.
    const int thickness = std::max(1, look.side / 12);
    for (int y = (look.side - thickness) / 2; y < (look.side + thickness) / 2; ++y) {
        for (int x = look.side / 4; x < look.side * 3 / 4; ++x)
            coverage[static_cast<std::size_t>(y * look.side + x)] = 1.0f;
    }
    return paint(coverage, look);
}

analysis::Image withNoise(analysis::Image image, int amount, std::uint32_t seed) {
    std::mt19937 generator(seed);
    // `amount` must not be negative, since the distribution needs its lower bound first. Each
    // colour byte draws its own change, so the channels of a pixel move independently.
    std::uniform_int_distribution<int> change(-amount, amount);
    for (std::size_t at = 0; at < image.bgrx.size(); ++at) {
        if (at % 4 != 3)
            image.bgrx[at] =
                static_cast<std::uint8_t>(std::clamp(image.bgrx[at] + change(generator), 0, 255));
    }
    return image;
}

analysis::Image withBrightness(analysis::Image image, int change) {
    for (std::size_t at = 0; at < image.bgrx.size(); ++at) {
        // Clamping loses information: 250 raised by 20 becomes 255, and lowering that by 20 gives
        // 235.
        if (at % 4 != 3)
            image.bgrx[at] = static_cast<std::uint8_t>(std::clamp(image.bgrx[at] + change, 0, 255));
    }
    return image;
}

analysis::Image withSpot(analysis::Image image, int x, int y, int side, const BoxLook& look) {
    // The square is cut off at the right and bottom edges only, so x and y must be 0 or more. Its
    // edges stay hard, as no smoothing follows.
    for (int py = y; py < y + side && py < image.height; ++py) {
        for (int px = x; px < x + side && px < image.width; ++px) {
            const std::size_t at = static_cast<std::size_t>(py * image.width + px) * 4;
            std::copy(look.ink, look.ink + 3, image.bgrx.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return image;
}

} // namespace sources_testing
