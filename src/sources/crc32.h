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

    // Fills the lookup table from the reflected polynomial `Poly`.
    void CRCInit(std::uint32_t Poly);

    // The checksum of `bytes` in order, its 32 bits read as a signed integer.
    // With `Check` true the last four bytes are left out, and fewer than five
    // bytes give 0.
    std::int32_t CRC32(std::span<const std::uint8_t> bytes, bool Check);

    bool tableReady() const { return crcTableReady != 0; }

private:
    std::array<std::uint32_t, 256> crcTable{};
    std::int16_t crcTableReady = 0; // 0 until built, then -1
};

} // namespace sources
