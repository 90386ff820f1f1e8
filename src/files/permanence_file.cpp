#include "permanence_file.h"

#include "analysis/number_scanner.h"
#include "analysis/text_value.h"
#include "regular_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <utility>

namespace files {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr int kEnd = -1;

// Pulls bytes from a source through a fixed buffer.
class ByteReader {
public:
    explicit ByteReader(ByteSource& source)
        : m_source(source), m_buffer(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

    int get() {
        if (!fill())
            return kEnd;
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }

    int peek() {
        if (!fill())
            return kEnd;
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }

    bool failed() const { return m_source.failed(); }

private:
    bool fill() {
        if (m_pos < m_size)
            return true;
        if (m_atEnd)
            return false;
        m_pos = 0;
        m_size = m_source.read(m_buffer.get(), kChunkSize);
        if (m_size > kChunkSize)
            m_size = kChunkSize; // a source that claims more than it was given
        m_atEnd = m_size == 0;
        return !m_atEnd;
    }

    ByteSource& m_source;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
    bool m_atEnd = false;
};

// One item as far as the reader needs it.
struct Item {
    // The first bytes, enough for the longest header text.
    std::string start;
    // Its numeric value, taken byte by byte in bounded memory.
    analysis::NumberScanner number;

    void reset() {
        start.clear();
        number.reset();
    }

    void add(char c) {
        if (start.size() < kHeaderBetvoyager.size())
            start.push_back(c);
        number.add(c);
    }

    char first() const { return start.empty() ? '\0' : start.front(); }
};

// Divides the input into items: an item ends at a comma or a line end (CR LF,
// a lone CR or a lone LF), blanks before it are skipped, and an item that
// begins with a double quote runs to the next double quote, commas and line
// ends included; what follows the closing quote up to the next comma or line
// end is dropped.
class ItemScanner {
public:
    explicit ItemScanner(ByteSource& source) : m_in(source) {}

    // False when the input is used up before another item begins.
    bool next(Item& item) {
        item.reset();
        int c = m_in.get();
        while (c == ' ')
            c = m_in.get();
        if (c == kEnd)
            return false;
        if (c == '"') {
            while ((c = m_in.get()) != kEnd && c != '"')
                item.add(static_cast<char>(c));
            if (c == kEnd)
                return true;
            c = m_in.get();
            while (c != kEnd && !endsItem(c))
                c = m_in.get();
        } else {
            while (c != kEnd && !endsItem(c)) {
                item.add(static_cast<char>(c));
                c = m_in.get();
            }
        }
        if (c == '\r' && m_in.peek() == '\n')
            m_in.get();
        return true;
    }

    bool failed() const { return m_in.failed(); }

private:
    static bool endsItem(int c) { return c == ',' || c == '\r' || c == '\n'; }

    ByteReader m_in;
};

bool headerAccepted(std::string_view start) {
    for (std::string_view header : {kHeaderBetvoyager, kHeaderOnline, kHeaderHamburg}) {
        if (start.substr(0, header.size()) == header)
            return true;
    }
    return false;
}

ReadResult unusable(ReadResult result) {
    result.status = ReadStatus::Unusable;
    result.spins.clear();
    return result;
}

class StreamSource : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : m_in(in) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (!m_in.good())
            return 0;
        m_in.read(buffer, static_cast<std::streamsize>(capacity));
        return static_cast<std::size_t>(m_in.gcount());
    }
    bool failed() const override { return m_in.bad(); }

private:
    std::istream& m_in;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : m_rest(bytes) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = std::min(capacity, m_rest.size());
        m_rest.copy(buffer, n);
        m_rest.remove_prefix(n);
        return n;
    }

private:
    std::string_view m_rest;
};

// Windows-1252 bytes 0x80 to 0x9F and the characters they stand for; the
// bytes 0xA0 to 0xFF are the Latin-1 characters of the same number.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> kWindows1252High{{
    {U'\u20AC', 0x80}, {U'\u201A', 0x82}, {U'\u0192', 0x83}, {U'\u201E', 0x84}, {U'\u2026', 0x85},
    {U'\u2020', 0x86}, {U'\u2021', 0x87}, {U'\u02C6', 0x88}, {U'\u2030', 0x89}, {U'\u0160', 0x8A},
    {U'\u2039', 0x8B}, {U'\u0152', 0x8C}, {U'\u017D', 0x8E}, {U'\u2018', 0x91}, {U'\u2019', 0x92},
    {U'\u201C', 0x93}, {U'\u201D', 0x94}, {U'\u2022', 0x95}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
    {U'\u02DC', 0x98}, {U'\u2122', 0x99}, {U'\u0161', 0x9A}, {U'\u203A', 0x9B}, {U'\u0153', 0x9C},
    {U'\u017E', 0x9E}, {U'\u0178', 0x9F},
}};

char windows1252Byte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (const auto& [character, byte] : kWindows1252High) {
        if (character == code)
            return static_cast<char>(byte);
    }
    return '?';
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

} // namespace

ReadResult readPermanence(ByteSource& source) {
    ReadResult result;
    ItemScanner items(source);
    Item item;

    if (!items.next(item) || items.failed())
        return unusable(std::move(result));
    result.header = item.start;
    if (!headerAccepted(item.start)) {
        result.status = items.failed() ? ReadStatus::Unusable : ReadStatus::InvalidFormat;
        return result;
    }
    result.headerAccepted = true;

    // Items 2 to 4: the table line, the creation line and the label line.
    for (int i = 0; i < 3; ++i) {
        if (!items.next(item))
            return unusable(std::move(result));
    }

    while (result.spins.size() < kMaxFileSpins && items.next(item)) {
        const char first = item.first();
        if (first == '-')
            continue; // separator
        if (first == '=')
            break; // end marker
        const double value = item.number.value();
        if (value == 0.0)
            continue; // empty item, word or zero
        result.spins.push_back(value);
    }
    if (items.failed())
        return unusable(std::move(result));
    result.status = ReadStatus::Read;
    return result;
}

ReadResult readPermanence(std::istream& in) {
    StreamSource source(in);
    return readPermanence(source);
}

ReadResult readPermanence(std::string_view bytes) {
    MemorySource source(bytes);
    return readPermanence(source);
}

ReadResult readPermanenceFile(const std::filesystem::path& path) {
    const std::unique_ptr<FileByteSource> file = openRegularFile(path);
    if (!file)
        return ReadResult{};
    return readPermanence(*file);
}

std::string writePermanence(std::span<const double> spins, std::string_view date) {
    std::string out;
    out.reserve(64 + spins.size() * 6);
    appendLine(out, kHeaderBetvoyager);
    appendLine(out, "Tisch unbekannt");
    appendLine(out, "Erzeugt von Zintu am: " + toWindows1252(date));
    appendLine(out, "W\xFC"
                    "rfe:");
    for (double spin : spins)
        appendLine(out, " " + analysis::numberText(spin, '.') + " ");
    return out;
}

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            minimum = 0x10000;
        }
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(windows1252Byte(code));
        i += length;
    }
    return out;
}

} // namespace files
