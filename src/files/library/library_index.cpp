#include "library_index.h"

#include "analysis/field_text.h"
#include "pack_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

namespace files {

namespace {

constexpr std::string_view kVersionLine = "Zintu-Permanenzen 1";
constexpr std::string_view kFormatName = "Zintu-Permanenzen ";

const char* wheelName(Wheel wheel) {
    switch (wheel) {
    case Wheel::WithoutZero:
        return "none";
    case Wheel::SingleZero:
        return "single";
    case Wheel::DoubleZero:
        return "double";
    }
    return "none";
}

std::optional<Wheel> wheelOf(std::string_view name) {
    if (name == "none")
        return Wheel::WithoutZero;
    if (name == "single")
        return Wheel::SingleZero;
    if (name == "double")
        return Wheel::DoubleZero;
    return std::nullopt;
}

void appendNumber(std::string& out, std::uint64_t number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, result.ptr);
}

void appendField(std::string& out, std::string_view key, std::string_view text) {
    out += ' ';
    out += key;
    out += '=';
    analysis::appendEscaped(out, text);
}

void appendNumberField(std::string& out, std::string_view key, std::uint64_t number) {
    out += ' ';
    out += key;
    out += '=';
    appendNumber(out, number);
}

// The fields of one line, read in a fixed order: "key=value" separated by
// single blanks, after the line's first word. Written with plain pointers:
// the index of a large library has hundreds of thousands of fields, and the
// debug build calls every small function of the standard library.
class LineFields {
public:
    LineFields(std::string_view line, std::string_view word)
        : m_at(line.data() + std::min(line.size(), word.size())), m_end(line.data() + line.size()) {
        m_valid = line.starts_with(word) && (m_at == m_end || *m_at == ' ');
    }

    std::optional<std::string_view> text(std::string_view key) {
        const std::size_t length = key.size();
        if (!m_valid || static_cast<std::size_t>(m_end - m_at) < length + 2 || m_at[0] != ' ' ||
            std::memcmp(m_at + 1, key.data(), length) != 0 || m_at[length + 1] != '=') {
            m_valid = false;
            return std::nullopt;
        }
        const char* start = m_at + length + 2;
        const void* blank = std::memchr(start, ' ', static_cast<std::size_t>(m_end - start));
        m_at = blank != nullptr ? static_cast<const char*>(blank) : m_end;
        return std::string_view(start, static_cast<std::size_t>(m_at - start));
    }

    // Reads a text escaped by analysis::appendEscaped into `into`, as
    // analysis::unescaped reads it but a run of plain bytes at a time; false
    // when it is missing or broken.
    bool escapedText(std::string_view key, std::string& into) {
        const std::optional<std::string_view> value = text(key);
        if (!value)
            return false;
        into.clear();
        const char* at = value->data();
        const char* const end = at + value->size();
        while (at != end) {
            const void* found = std::memchr(at, '%', static_cast<std::size_t>(end - at));
            const char* percent = found != nullptr ? static_cast<const char*>(found) : end;
            into.append(at, static_cast<std::size_t>(percent - at));
            if (percent == end)
                break;
            const int high = end - percent >= 3 ? analysis::hexDigitValue(percent[1]) : -1;
            const int low = end - percent >= 3 ? analysis::hexDigitValue(percent[2]) : -1;
            if (high < 0 || low < 0) {
                m_valid = false;
                return false;
            }
            into += static_cast<char>(high * 16 + low);
            at = percent + 3;
        }
        return true;
    }

    // A whole number in decimal digits without a leading zero.
    std::uint64_t number(std::string_view key) {
        const std::optional<std::string_view> value = text(key);
        if (!value)
            return 0;
        const char* digit = value->data();
        const char* end = digit + value->size();
        std::uint64_t number = 0;
        m_valid = digit != end && (*digit != '0' || end - digit == 1);
        for (; m_valid && digit != end; ++digit) {
            const auto cipher = static_cast<unsigned>(*digit - '0');
            m_valid = cipher <= 9 && number <= (UINT64_MAX - cipher) / 10;
            number = number * 10 + cipher;
        }
        return number;
    }

    // True when every field was read and nothing follows them.
    bool complete() const { return m_valid && m_at == m_end; }

private:
    const char* m_at;
    const char* m_end;
    bool m_valid = false;
};

std::size_t lineCount(std::string_view text) {
    std::size_t lines = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at != end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (found == nullptr)
            break;
        at = static_cast<const char*>(found) + 1;
        ++lines;
    }
    return lines;
}

std::string damaged(const std::string& detail) {
    return "Das Verzeichnis der Bibliothek (" + std::string(kIndexFileName) +
           ") ist besch\u00e4digt: " + detail +
           ". Es bleibt, wie es ist, und die Bibliothek nimmt keine \u00c4nderungen an.";
}

std::string lineDamage(std::size_t line, const std::string& what) {
    return damaged("Zeile " + std::to_string(line) + " " + what);
}

// Reads one permanence line into the index; why not as the detail of a
// damage, else empty.
std::string readEntryLine(std::string_view line, std::size_t lineNumber, LibraryIndex& index) {
    const std::uint64_t previous = index.entries.empty() ? 0 : index.entries.back().id;
    LibraryEntry entry;
    SpinPlace place;
    std::string damage = readPermanenceLine(line, entry, place);
    if (!damage.empty())
        return lineDamage(lineNumber, damage);
    if (entry.id <= previous || entry.id >= index.nextId)
        return lineDamage(lineNumber,
                          "hat eine Nummer au\u00dferhalb der Reihe (" + std::to_string(entry.id) + ")");
    if (place.pack >= index.nextPack)
        return lineDamage(lineNumber, "nennt keinen g\u00fcltigen Ort der W\u00fcrfe");
    index.entries.push_back(std::move(entry));
    index.places.push_back(place);
    return {};
}

} // namespace

std::string readPermanenceLine(std::string_view line, LibraryEntry& entry, SpinPlace& place) {
    LineFields fields(line, "permanence");
    PermanenceInfo& info = entry.info;
    entry.id = fields.number("id");
    fields.escapedText("casino", info.casino);
    fields.escapedText("table", info.table);
    fields.escapedText("date", info.date);
    const std::optional<std::string_view> wheelText = fields.text("wheel");
    fields.escapedText("source", info.sourceFile);
    fields.escapedText("imported", info.importDate);
    const std::uint64_t spins = fields.number("spins");
    const std::uint64_t zeros = fields.number("zeros");
    place = SpinPlace{fields.number("pack"), fields.number("offset")};
    if (!fields.complete())
        return "ist unlesbar";
    const std::optional<Wheel> wheel = wheelOf(*wheelText);
    if (!wheel)
        return "nennt kein bekanntes Rad";
    if (!isDayText(info.date) || !isDayText(info.importDate))
        return "hat kein Datum der Form JJJJ-MM-TT";
    if (entry.id == 0)
        return "hat eine Nummer au\u00dferhalb der Reihe (0)";
    if (zeros > spins)
        return "z\u00e4hlt mehr Nullen als W\u00fcrfe";
    if (place.pack == 0 || place.offset < kPackMagic.size() || spins > UINT64_MAX - place.offset)
        return "nennt keinen g\u00fcltigen Ort der W\u00fcrfe";
    info.wheel = *wheel;
    entry.spinCount = static_cast<std::size_t>(spins);
    entry.zeroCount = static_cast<std::size_t>(zeros);
    return {};
}

void appendPermanenceLine(std::string& out, const LibraryEntry& entry, const SpinPlace& place) {
    out += "permanence";
    appendNumberField(out, "id", entry.id);
    appendField(out, "casino", entry.info.casino);
    appendField(out, "table", entry.info.table);
    appendField(out, "date", entry.info.date);
    appendField(out, "wheel", wheelName(entry.info.wheel));
    appendField(out, "source", entry.info.sourceFile);
    appendField(out, "imported", entry.info.importDate);
    appendNumberField(out, "spins", entry.spinCount);
    appendNumberField(out, "zeros", entry.zeroCount);
    appendNumberField(out, "pack", place.pack);
    appendNumberField(out, "offset", place.offset);
    out += '\n';
}

bool isDayText(std::string_view text) {
    if (text.empty())
        return true;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

std::string indexText(const LibraryIndex& index) {
    std::string out;
    out.reserve(64 + index.entries.size() * 160);
    out += kVersionLine;
    out += '\n';
    out += "next";
    appendNumberField(out, "id", index.nextId);
    appendNumberField(out, "pack", index.nextPack);
    out += '\n';
    for (std::size_t i = 0; i < index.entries.size(); ++i)
        appendPermanenceLine(out, index.entries[i], index.places[i]);
    out += "end";
    appendNumberField(out, "count", index.entries.size());
    out += '\n';
    return out;
}

IndexReading readIndexText(std::string_view text) {
    IndexReading reading;
    LibraryIndex& index = reading.index;
    const std::size_t lines = lineCount(text);
    index.entries.reserve(lines);
    index.places.reserve(lines);
    std::size_t lineNumber = 0;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            reading.refusal = damaged("die letzte Zeile ist abgeschnitten");
            return reading;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++lineNumber;
        if (ended) {
            reading.refusal =
                damaged("nach seinem Ende folgt noch Text (Zeile " + std::to_string(lineNumber) + ")");
            return reading;
        }
        if (lineNumber == 1) {
            if (line == kVersionLine)
                continue;
            if (line.starts_with(kFormatName)) {
                reading.refusal =
                    "Die Bibliothek stammt von einer neueren Version von Zintu (ihr Verzeichnis hat "
                    "die Fassung " +
                    std::string(line.substr(kFormatName.size())) +
                    ") und kann hier nur gelesen werden, wenn Zintu erneuert wird.";
                reading.fromNewerVersion = true;
                return reading;
            }
            reading.refusal = damaged("die erste Zeile nennt kein Verzeichnis von Zintu");
            return reading;
        }
        if (lineNumber == 2) {
            LineFields fields(line, "next");
            const std::uint64_t id = fields.number("id");
            const std::uint64_t pack = fields.number("pack");
            if (!fields.complete() || id == 0 || pack == 0) {
                reading.refusal = lineDamage(lineNumber, "ist unlesbar");
                return reading;
            }
            index.nextId = id;
            index.nextPack = pack;
            continue;
        }
        if (line.starts_with("end")) {
            LineFields fields(line, "end");
            const std::uint64_t count = fields.number("count");
            if (!fields.complete()) {
                reading.refusal = lineDamage(lineNumber, "ist unlesbar");
                return reading;
            }
            if (count != index.entries.size()) {
                reading.refusal =
                    damaged("es k\u00fcndigt " + std::to_string(count) +
                            " Permanenzen an, enth\u00e4lt aber " + std::to_string(index.entries.size()));
                return reading;
            }
            ended = true;
            continue;
        }
        std::string damage = readEntryLine(line, lineNumber, index);
        if (!damage.empty()) {
            reading.refusal = std::move(damage);
            return reading;
        }
    }
    if (lineNumber == 0)
        reading.refusal = damaged("es ist leer");
    else if (lineNumber == 1)
        reading.refusal = damaged("die Zeile mit den n\u00e4chsten Nummern fehlt");
    else if (!ended)
        reading.refusal = damaged("sein Ende fehlt, es ist abgeschnitten");
    return reading;
}

} // namespace files
