#include "utf8_text.h"

namespace systems {

bool isPlainUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return false;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const int length = byte >= 0xF0 && byte <= 0xF4  ? 4
                           : byte >= 0xE0                ? 3
                           : byte >= 0xC2 && byte < 0xE0 ? 2
                                                         : 0;
        if (length == 0 || (byte >= 0xF5) || i + static_cast<std::size_t>(length) > text.size())
            return false;
        unsigned codePoint = byte & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if ((length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) ||
            (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace systems
