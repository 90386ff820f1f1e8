#include "crc32.h"

namespace sources {

void Crc32::CRCInit(std::uint32_t Poly) {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ Poly : c >> 1;
        crcTable[i] = c;
    }
    crcTableReady = -1;
}

std::int32_t Crc32::CRC32(std::span<const std::uint8_t> bytes, bool Check) {
    if (crcTableReady == 0)
        CRCInit(kPolynomial);

    std::size_t count = bytes.size();
    if (Check) {
        if (count < 5)
            return 0;
        count -= 4;
    }

    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t k = 0; k < count; ++k)
        c = (c >> 8) ^ crcTable[(c ^ bytes[k]) & 0xFFu];
    return static_cast<std::int32_t>(c ^ 0xFFFFFFFFu);
}

} // namespace sources
