#include "crc32.h"

#include <zlib.h>

namespace sources {

std::int32_t Crc32::checksum(std::span<const std::uint8_t> bytes, Coverage coverage) const {
    std::size_t count = bytes.size();
    if (coverage == Coverage::AllButLastFour) {
        if (count < 5)
            return 0;
        count -= 4;
    }
    // zlib goes through the bytes several at a time with tables of its own;
    // crc32_z takes any length, and 0 is the checksum of no bytes.
    const auto crc = crc32_z(0L, bytes.data(), count);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

} // namespace sources
