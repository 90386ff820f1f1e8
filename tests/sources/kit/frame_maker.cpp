/*
 * Makes test images that have a wanted checksum. A striped picture is drawn first, then four of
 * its colour bytes are solved for so that the checksum comes out right. Callers ask by signature
 * number, by four-digit tail or by full checksum, and each of these forms leads to the next.
 */
#include "frame_maker.h"

#include "sources/capture_format.h"
#include "sources/crc32.h"
#include "sources/signatures.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

namespace sources_testing {

namespace {

using namespace sources::capture;

std::uint32_t checksumOf(const analysis::Image& image) {
    sources::Crc32 crc;
    return static_cast<std::uint32_t>(crc.checksum(sources::checksumBytes(image)));
}

// The 32 free bits sit in the colour bytes of the first pixels (never in an
// unused byte, which stays 0).
std::array<std::size_t, 4> freeBytes(std::size_t start) {
    // If a pixel has four bytes with the unused one last, start 2 gives 2, 4, 5 and 6.
    std::array<std::size_t, 4> at{};
    std::size_t next = start;
    for (auto& index : at) {
        if (next % kBytesPerPixel == kUnused)
            ++next;
        index = next++;
    }
    return at;
}

void setFree(analysis::Image& image, const std::array<std::size_t, 4>& at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        image.bgrx[at[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The checksum is affine in the free bits over GF(2): checksum(v) =
// checksum(0) ^ L v. Solves L v = wanted ^ checksum(0) by elimination.
bool solve(analysis::Image& image, const std::array<std::size_t, 4>& at, std::uint32_t wanted) {
    setFree(image, at, 0);
    const std::uint32_t base = checksumOf(image);
    std::array<std::uint32_t, 32> column{};
    for (int i = 0; i < 32; ++i) {
        // One free bit set at a time: what differs from `base` is the effect of that bit alone.
        setFree(image, at, 1u << i);
        column[static_cast<std::size_t>(i)] = checksumOf(image) ^ base;
    }
    // Row j of the system: which free bits flip output bit j, and the wanted
    // value of that bit.
    std::array<std::uint32_t, 32> row{};
    std::array<std::uint32_t, 32> rhs{};
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i)
            row[static_cast<std::size_t>(j)] |= ((column[static_cast<std::size_t>(i)] >> j) & 1u) << i;
        rhs[static_cast<std::size_t>(j)] = ((wanted ^ base) >> j) & 1u;
    }
    std::array<int, 32> pivotRow{};
    std::size_t rank = 0;
    for (int bit = 0; bit < 32; ++bit) {
        // Rows before `rank` already serve earlier bits, so the search starts there. Finding none
        // means the free bits at this place are not independent, and the caller has to try
        // another.
        std::size_t pick = rank;
        while (pick < 32 && !((row[pick] >> bit) & 1u))
            ++pick;
        if (pick == 32)
            return false;
        std::swap(row[pick], row[rank]);
        std::swap(rhs[pick], rhs[rank]);
        // Clears the bit in the rows above as well as below. In the end each row holds a single
        // bit, and its `rhs` is that bit's value, with no substitution left to do.
        for (std::size_t r = 0; r < 32; ++r) {
            if (r != rank && ((row[r] >> bit) & 1u)) {
                row[r] ^= row[rank];
                rhs[r] ^= rhs[rank];
            }
        }
        pivotRow[static_cast<std::size_t>(bit)] = static_cast<int>(rank++);
    }
    std::uint32_t value = 0;
    for (int bit = 0; bit < 32; ++bit)
        value |= rhs[static_cast<std::size_t>(pivotRow[static_cast<std::size_t>(bit)])] << bit;
    setFree(image, at, value);
    // Measured again on the finished image instead of relying on the algebra.
    return checksumOf(image) == wanted;
}

} // namespace

analysis::Image frameWithChecksum(std::uint32_t checksum, std::uint32_t pattern) {
    analysis::Image image{
        kImageWidth, kImageHeight,
        std::vector<std::uint8_t>(static_cast<std::size_t>(kImageWidth) * kImageHeight * kBytesPerPixel)};
    // Diagonal stripes whose colours depend on the pattern.
    std::uint32_t seed = pattern * 2654435761u + 12345u;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            std::uint8_t* pixel =
                image.bgrx.data() + (static_cast<std::size_t>(y) * kImageWidth + x) * kBytesPerPixel;
            // Stripes eight pixels wide, repeating every 32; each takes its blue from another byte
            // of the seed.
            const int band = ((x + y) / 8) % 4;
            pixel[kBlue] = static_cast<std::uint8_t>(seed >> (band * 8));
            pixel[kGreen] = static_cast<std::uint8_t>((seed >> 3) + 40 * band);
            pixel[kRed] = static_cast<std::uint8_t>(x * 4);
            pixel[kUnused] = 0;
        }
    }
    // A failed attempt leaves its last trial bits in the picture. That does no harm, as the next
    // one measures its own `base` from the picture as it then is.
    for (std::size_t start = 0; start < 64; ++start) {
        if (solve(image, freeBytes(start), checksum))
            return image;
    }
    throw std::logic_error("no frame found for checksum " + std::to_string(checksum));
}

analysis::Image frameWithTail(std::string_view tail) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), value);
    // `from_chars` stops at the first character that is no digit, so "12a4" yields 12 without an
    // error; only the comparison of `end` refuses it. For "0012" the value is 12 and the checksum
    // 10012.
    if (tail.size() != 4 || error != std::errc{} || end != tail.data() + tail.size())
        throw std::invalid_argument("a tail has four digits");
    // 1dddd: five digits, so the tail is the four wanted ones.
    return frameWithChecksum(10000u + value, value);
}

analysis::Image frameForNumber(int number) {
    // `at` throws for a number outside the table; a negative one becomes a huge index and is
    // refused too.
    return frameWithTail(sources::kSignatures.at(static_cast<std::size_t>(number)));
}

analysis::Image frameMatchingNothing() {
    // Holds only while no signature is "0000"; the checksum is 10000.
    return frameWithTail("0000");
}

} // namespace sources_testing
