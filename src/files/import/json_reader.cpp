#include "json_reader.h"

#include "files/windows1252.h"

namespace files {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hexValue(std::string_view four) {
    unsigned value = 0;
    for (char c : four) {
        value <<= 4;
        if (isDigit(c))
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else
            value |= static_cast<unsigned>(c - 'A' + 10);
    }
    return value;
}

bool isHighSurrogate(unsigned code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
bool isLowSurrogate(unsigned code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

} // namespace

void JsonReader::skipBlanks() {
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++m_pos;
    }
}

bool JsonReader::fail(const std::string& message) {
    if (m_error.empty()) {
        m_error = message;
        m_errorOffset = m_pos;
    }
    return false;
}

JsonKind JsonReader::peek() {
    skipBlanks();
    if (m_pos >= m_text.size())
        return JsonKind::End;
    const char c = m_text[m_pos];
    if (c == '{')
        return JsonKind::Object;
    if (c == '[')
        return JsonKind::Array;
    if (c == '"')
        return JsonKind::String;
    if (c == '-' || isDigit(c))
        return JsonKind::Number;
    if (c == 't' || c == 'f' || c == 'n')
        return JsonKind::Literal;
    return JsonKind::Invalid;
}

bool JsonReader::enter(char open) {
    if (failed())
        return false;
    skipBlanks();
    if (m_pos >= m_text.size() || m_text[m_pos] != open)
        return fail(open == '[' ? "hier wird eine Liste \u201E[\u201C erwartet"
                                : "hier wird ein Objekt \u201E{\u201C erwartet");
    if (m_first.size() >= kMaxDepth)
        return fail("die Daten sind zu tief verschachtelt (mehr als 64 Ebenen)");
    ++m_pos;
    m_first.push_back(true);
    return true;
}

bool JsonReader::enterArray() {
    return enter('[');
}
bool JsonReader::enterObject() {
    return enter('{');
}

bool JsonReader::next(char close, bool& more) {
    more = false;
    if (failed() || m_first.empty())
        return false;
    skipBlanks();
    if (m_pos >= m_text.size())
        return fail("die Datei endet mitten in den Daten");
    const bool first = m_first.back();
    if (m_text[m_pos] == close && first) {
        ++m_pos;
        m_first.pop_back();
        return true;
    }
    if (!first) {
        if (m_text[m_pos] == close) {
            ++m_pos;
            m_first.pop_back();
            return true;
        }
        if (m_text[m_pos] != ',')
            return fail(std::string("hier fehlt ein Komma oder ein \u201E") + close + "\u201C");
        ++m_pos;
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == close)
            return fail("nach dem Komma fehlt ein Wert");
    }
    m_first.back() = false;
    more = true;
    return true;
}

bool JsonReader::nextElement(bool& more) {
    return next(']', more);
}

bool JsonReader::nextMember(std::string& name, TextEncoding encoding, bool& more) {
    if (!next('}', more) || !more)
        return !failed();
    skipBlanks();
    const std::size_t start = m_pos;
    if (m_pos >= m_text.size() || m_text[m_pos] != '"')
        return fail("hier wird ein Name in Anf\u00FChrungszeichen erwartet");
    if (!readString())
        return false;
    name = stringValue(m_text.substr(start, m_pos - start), encoding);
    skipBlanks();
    if (m_pos >= m_text.size() || m_text[m_pos] != ':')
        return fail("hier fehlt ein Doppelpunkt");
    ++m_pos;
    return true;
}

bool JsonReader::readScalar(std::string_view& raw) {
    const JsonKind kind = peek();
    const std::size_t start = m_pos;
    bool read = false;
    if (kind == JsonKind::String)
        read = readString();
    else if (kind == JsonKind::Number)
        read = readNumber();
    else if (kind == JsonKind::Literal)
        read = readLiteral();
    else
        return fail(kind == JsonKind::End ? "die Datei endet, wo ein Wert erwartet wird"
                                          : "hier fehlt ein Wert");
    if (!read)
        return false;
    raw = m_text.substr(start, m_pos - start);
    return true;
}

bool JsonReader::readString() {
    ++m_pos; // the opening quote
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '"') {
            ++m_pos;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return fail(
                "eine Zeichenkette enth\u00E4lt ein Steuerzeichen oder endet nicht auf derselben Zeile");
        if (c != '\\') {
            ++m_pos;
            continue;
        }
        if (m_pos + 1 >= m_text.size())
            break;
        const char escaped = m_text[m_pos + 1];
        if (escaped == 'u') {
            if (m_pos + 6 > m_text.size())
                break;
            const std::string_view hex = m_text.substr(m_pos + 2, 4);
            for (char h : hex) {
                if (!isHex(h))
                    return fail("ung\u00FCltige Escape-Folge \u201E\\u\u201C");
            }
            const unsigned code = hexValue(hex);
            if (isLowSurrogate(code))
                return fail("ung\u00FCltige Escape-Folge \u201E\\u\u201C");
            if (isHighSurrogate(code)) {
                const std::string_view low = m_text.substr(m_pos + 6, 6);
                bool paired = low.size() == 6 && low[0] == '\\' && low[1] == 'u';
                for (std::size_t k = 2; paired && k < 6; ++k)
                    paired = isHex(low[k]);
                if (!paired || !isLowSurrogate(hexValue(low.substr(2))))
                    return fail("ung\u00FCltige Escape-Folge \u201E\\u\u201C");
                m_pos += 6;
            }
            m_pos += 6;
            continue;
        }
        if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos)
            return fail("ung\u00FCltige Escape-Folge");
        m_pos += 2;
    }
    m_pos = m_text.size();
    return fail("eine Zeichenkette endet nicht");
}

bool JsonReader::readNumber() {
    const auto digits = [&] {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
        return m_pos - start;
    };
    if (m_text[m_pos] == '-')
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '0') {
        ++m_pos;
    } else if (digits() == 0) {
        return fail("ung\u00FCltige Zahl");
    }
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        if (digits() == 0)
            return fail("ung\u00FCltige Zahl");
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        ++m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
            ++m_pos;
        if (digits() == 0)
            return fail("ung\u00FCltige Zahl");
    }
    if (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || m_text[m_pos] == '.'))
        return fail("ung\u00FCltige Zahl");
    return true;
}

bool JsonReader::readLiteral() {
    for (std::string_view literal : {"true", "false", "null"}) {
        if (m_text.substr(m_pos, literal.size()) == literal) {
            m_pos += literal.size();
            return true;
        }
    }
    return fail("hier fehlt ein Wert");
}

// Recursive, but never deeper than kMaxDepth: enter refuses more.
bool JsonReader::skipValue() {
    const JsonKind kind = peek();
    if (kind != JsonKind::Array && kind != JsonKind::Object) {
        std::string_view raw;
        return readScalar(raw);
    }
    if (!enter(kind == JsonKind::Array ? '[' : '{'))
        return false;
    bool more = false;
    std::string name;
    while (kind == JsonKind::Array ? nextElement(more) : nextMember(name, TextEncoding::Utf8, more)) {
        if (!more)
            return true;
        if (!skipValue())
            return false;
    }
    return false;
}

bool JsonReader::atEnd() {
    skipBlanks();
    return m_pos >= m_text.size();
}

bool JsonReader::finishDocument() {
    if (failed())
        return false;
    if (!atEnd())
        return fail("nach dem Ende der Daten folgt noch Text");
    return true;
}

std::string JsonReader::stringValue(std::string_view raw, TextEncoding encoding) {
    std::string out;
    if (raw.size() < 2)
        return out;
    raw = raw.substr(1, raw.size() - 2);
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t backslash = raw.find('\\', i);
        out += utf8Of(
            raw.substr(i, backslash == std::string_view::npos ? std::string_view::npos : backslash - i),
            encoding);
        if (backslash == std::string_view::npos || backslash + 1 >= raw.size())
            break;
        const char escaped = raw[backslash + 1];
        i = backslash + 2;
        switch (escaped) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            char32_t code = hexValue(raw.substr(i, 4));
            i += 4;
            if (isHighSurrogate(code) && i + 6 <= raw.size()) {
                code = 0x10000 + ((code - 0xD800) << 10) + (hexValue(raw.substr(i + 2, 4)) - 0xDC00);
                i += 6;
            }
            appendUtf8(out, code);
            break;
        }
        default:
            out += escaped;
        }
    }
    return out;
}

} // namespace files
