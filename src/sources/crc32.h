#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sources {

// CRC-32 as used by zlib, gzip and PNG (reflected polynomial 0xEDB88320,
// initial value and final XOR 0xFFFFFFFF). The lookup table is built at the
// first checksum and reused for the life of the object.
class Crc32 {
public:
    static constexpr std::uint32_t kPolynomial = 0xEDB88320u;

    // Which bytes a checksum covers.
    enum class Coverage {
        AllBytes,
        AllButLastFour, // fewer than five bytes give 0
    };

    // Fills the lookup table from a reflected polynomial.
    void buildTable(std::uint32_t polynomial);

    // The checksum of `bytes` in order, its 32 bits read as a signed integer.
    std::int32_t checksum(std::span<const std::uint8_t> bytes, Coverage coverage = Coverage::AllBytes);

    bool tableReady() const { return m_tableReady; }

private:
    std::array<std::uint32_t, 256> m_table{};
    bool m_tableReady = false;
};

} // namespace sources
