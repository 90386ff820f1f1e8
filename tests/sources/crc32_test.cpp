/*
 * Compares the checksum class with fixed values and with zlib as an independent reference. Both
 * ways of covering a buffer are tested: all of its bytes, or all but the last four.
 */
#include "sources/crc32.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

using sources::Crc32;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::uint32_t zlibCrc(const std::vector<std::uint8_t>& bytes) {
    return static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace

TEST(Crc32, CheckValues) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"ASCII 123456789", bytesOf("123456789"), 0xCBF43926u},
        {"one zero byte", {0}, 0xD202EF8Du},
        {"three zero bytes", {0, 0, 0}, 0xFF41D912u},
        {"no bytes", {}, 0u},
    };
    // One object serves all cases, so anything carried over from one checksum to the next would
    // show.
    Crc32 crc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<std::uint32_t>(crc.checksum(c.bytes)), c.expected);
    }
}

TEST(Crc32, ResultIsTheSignedReadingOfTheChecksum) {
    Crc32 crc;
    // 0xCBF43926 is 3421780262; less 2^32 that is -873187034.
    EXPECT_EQ(crc.checksum(bytesOf("123456789")), -873187034);
    EXPECT_EQ(crc.checksum(bytesOf("The quick brown fox jumps over the lazy dog")), 0x414FA339)
        << "below 0x80000000 the result stays positive";
}

TEST(Crc32, CheckLeavesOutTheLastFourBytes) {
    const std::vector<std::uint8_t> all = bytesOf("123456789");
    Crc32 crc;
    for (std::size_t size = 0; size <= all.size(); ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
        // Sizes 0 to 4 leave nothing to sum and must give 0. Size 9 covers "12345". The condition
        // also keeps `end() - 4` from reaching before the start of a shorter buffer.
        const std::int32_t expected =
            size < 5 ? 0 : static_cast<std::int32_t>(zlibCrc({bytes.begin(), bytes.end() - 4}));
        EXPECT_EQ(crc.checksum(bytes, sources::Crc32::Coverage::AllButLastFour), expected);
    }
    // Five elements: the first one alone.
    EXPECT_EQ(
        crc.checksum(std::vector<std::uint8_t>{0, 9, 9, 9, 9}, sources::Crc32::Coverage::AllButLastFour),
        static_cast<std::int32_t>(0xD202EF8Du));
}

TEST(Crc32, AgreesWithZlibOnRandomBuffers) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 generator(20160201);
    // Drawn as int because the standard does not allow this distribution for 8-bit types.
    std::uniform_int_distribution<int> byte(0, 255);
    Crc32 crc;
    for (const std::size_t size : {1u, 2u, 3u, 4u, 7u, 64u, 255u, 1000u, 12288u, 13872u, 65537u}) {
        SCOPED_TRACE("size " + std::to_string(size));
        std::vector<std::uint8_t> bytes(size);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(generator));
        EXPECT_EQ(static_cast<std::uint32_t>(crc.checksum(bytes)), zlibCrc(bytes));
    }
}
