#pragma once

#include <cstdint>
#include <span>

namespace sources {

// CRC-32 as used by zlib, gzip and PNG (reflected polynomial 0xEDB88320,
// initial value and final XOR 0xFFFFFFFF), computed by zlib's crc32.
class Crc32 {
public:
    // Which bytes a checksum covers.
    enum class Coverage {
        AllBytes,
        AllButLastFour, // fewer than five bytes give 0
    };

    // The checksum of `bytes` in order, its 32 bits read as a signed integer.
    std::int32_t checksum(std::span<const std::uint8_t> bytes, Coverage coverage = Coverage::AllBytes) const;
};

} // namespace sources
