#include "import_text.h"

#include "files/windows1252.h"

namespace files {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong forms
            if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (size - i < length || data[i + 1] < low || data[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(data[i + k]))
                return false;
        }
        i += length;
    }
    return true;
}

ImportText importTextOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return {bytes, isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252};
}

std::string utf8Of(std::string_view piece, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1252)
        return fromWindows1252(piece);
    return std::string(piece);
}

std::string shortenedUtf8(std::string_view piece, TextEncoding encoding, std::size_t maxCharacters) {
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < piece.size()) {
        if (encoding == TextEncoding::Windows1252 ||
            !isContinuation(static_cast<unsigned char>(piece[end]))) {
            if (characters == maxCharacters)
                return utf8Of(piece.substr(0, end), encoding) + "\u2026";
            ++characters;
        }
        ++end;
    }
    return utf8Of(piece, encoding);
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        char& c = lower[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\xC3' && i + 1 < lower.size() &&
                 (lower[i + 1] == '\x84' || lower[i + 1] == '\x96' || lower[i + 1] == '\x9C'))
            lower[i + 1] = static_cast<char>(lower[i + 1] + 0x20); // Ä Ö Ü
    }
    return lower;
}

void TextPosition::advanceTo(std::size_t offset) {
    const std::string_view bytes = m_text.bytes;
    if (offset > bytes.size())
        offset = bytes.size();
    const bool singleByte = m_text.encoding == TextEncoding::Windows1252;
    while (m_offset < offset) {
        const char c = bytes[m_offset];
        if (c == '\n' && !(m_offset > 0 && bytes[m_offset - 1] == '\r')) {
            ++m_line;
            m_column = 1;
        } else if (c == '\r') {
            ++m_line;
            m_column = 1;
        } else if (c != '\n' && (singleByte || !isContinuation(static_cast<unsigned char>(c)))) {
            ++m_column;
        }
        ++m_offset;
    }
}

bool LineCursor::next(std::string_view& line, std::size_t& offset) {
    if (m_pos >= m_text.size())
        return false;
    const char* data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t end = m_pos;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    line = m_text.substr(m_pos, end - m_pos);
    offset = m_pos;
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
        ++end;
    m_pos = end + 1;
    return true;
}

} // namespace files
