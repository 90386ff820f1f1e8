#include "crc32.h"

namespace sources {

void Crc32::buildTable(std::uint32_t polynomial) {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ polynomial : c >> 1;
        m_table[i] = c;
    }
    m_tableReady = true;
}

std::int32_t Crc32::checksum(std::span<const std::uint8_t> bytes, Coverage coverage) {
    if (!m_tableReady)
        buildTable(kPolynomial);

    std::size_t count = bytes.size();
    if (coverage == Coverage::AllButLastFour) {
        if (count < 5)
            return 0;
        count -= 4;
    }

    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t k = 0; k < count; ++k)
        c = (c >> 8) ^ m_table[(c ^ bytes[k]) & 0xFFu];
    return static_cast<std::int32_t>(c ^ 0xFFFFFFFFu);
}

} // namespace sources
