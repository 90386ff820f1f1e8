#pragma once

// The text of an imported file: its encoding (UTF-8, else Windows-1252),
// places in it as 1-based lines and columns counted in characters, and its
// pieces as UTF-8 for the user.

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

enum class TextEncoding { Utf8, Windows1252 };

struct ImportText {
    std::string_view bytes; // without a byte order mark
    TextEncoding encoding = TextEncoding::Utf8;
};

bool isValidUtf8(std::string_view bytes);
// Drops a UTF-8 byte order mark and tells UTF-8 from Windows-1252.
ImportText importTextOf(std::string_view bytes);

// A piece of the text as UTF-8.
std::string utf8Of(std::string_view piece, TextEncoding encoding);
// A piece as UTF-8, cut after `maxCharacters` characters with "…".
std::string shortenedUtf8(std::string_view piece, TextEncoding encoding, std::size_t maxCharacters = 40);

// Blanks and tabs at both ends removed.
std::string_view trimmed(std::string_view text);
// ASCII letters and the UTF-8 capital umlauts Ä, Ö, Ü in lower case; other
// bytes as they are.
std::string lowerAscii(std::string_view text);

// The line and column of byte offsets taken in rising order, in time linear
// in the text: a line ends at CR LF, a lone CR or a lone LF.
class TextPosition {
public:
    explicit TextPosition(ImportText text) : m_text(text) {}
    // Moves to `offset` (never back) and returns its line.
    std::size_t lineAt(std::size_t offset) {
        advanceTo(offset);
        return m_line;
    }
    std::size_t columnAt(std::size_t offset) {
        advanceTo(offset);
        return m_column;
    }

private:
    void advanceTo(std::size_t offset);

    ImportText m_text;
    std::size_t m_offset = 0;
    std::size_t m_line = 1;
    std::size_t m_column = 1;
};

// Splits a text into lines without their line ends.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {}
    // False when no line is left; `offset` is where the line begins.
    bool next(std::string_view& line, std::size_t& offset);

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace files
