#include "import_draft.h"

#include <array>

namespace files {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 10 + (text[pos + i] - '0');
    return value;
}

// The length of the run of digits at `pos`.
std::size_t digitRun(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - pos;
}

} // namespace

std::optional<std::uint8_t> spinOfText(std::string_view text) {
    if (text.size() == 1 && isDigit(text[0]))
        return static_cast<std::uint8_t>(text[0] - '0');
    if (text.size() == 2 && isDigit(text[0]) && isDigit(text[1])) {
        if (text == "00")
            return kDoubleZero;
        const int value = digitsAt(text, 0, 2);
        if (value <= 36)
            return static_cast<std::uint8_t>(value);
    }
    return std::nullopt;
}

void OrderTracker::add(std::string_view value) {
    if (m_unusable)
        return;
    // The runs of digits, a date as its year, month and day.
    m_current.clear();
    std::size_t pos = 0;
    while (pos < value.size()) {
        if (const std::optional<FoundDate> date = dateAt(value, pos)) {
            m_current.push_back(static_cast<std::uint64_t>(date->year));
            m_current.push_back(static_cast<std::uint64_t>(date->month));
            m_current.push_back(static_cast<std::uint64_t>(date->day));
            pos = date->end;
            continue;
        }
        if (!isDigit(value[pos])) {
            ++pos;
            continue;
        }
        const std::size_t run = digitRun(value, pos);
        std::uint64_t number = 0;
        for (std::size_t i = 0; i < run && i < 18; ++i)
            number = number * 10 + static_cast<std::uint64_t>(value[pos + i] - '0');
        m_current.push_back(number);
        pos += run;
    }
    if (m_current.empty()) {
        m_unusable = true;
        return;
    }
    if (m_any) {
        if (m_current > m_previous)
            m_rose = true;
        else if (m_current < m_previous)
            m_fell = true;
    }
    m_any = true;
    std::swap(m_previous, m_current);
}

FileOrder OrderTracker::order() const {
    if (m_unusable || m_rose == m_fell)
        return FileOrder::Unstated;
    return m_rose ? FileOrder::OldestFirst : FileOrder::NewestFirst;
}

void ConstantValue::add(std::string_view value) {
    if (!m_constant)
        return;
    if (!m_seen) {
        m_value = std::string(value);
        m_seen = true;
        m_constant = !value.empty();
        return;
    }
    m_constant = value == m_value;
}

std::optional<Wheel> wheelStatedIn(std::string_view lowerText) {
    for (std::string_view word : {"amerikanisch", "american", "doppelnull", "double zero", "double-zero"}) {
        if (lowerText.find(word) != std::string_view::npos)
            return Wheel::DoubleZero;
    }
    for (std::string_view word : {"europäisch", "europaeisch", "european", "französisch", "franzoesisch",
                                  "french", "single zero", "einfache null"}) {
        if (lowerText.find(word) != std::string_view::npos)
            return Wheel::SingleZero;
    }
    return std::nullopt;
}

std::optional<FileOrder> orderStatedIn(std::string_view lowerText) {
    for (std::string_view words : {"neueste zuerst", "neuste zuerst", "newest first", "latest first",
                                   "letzte zahl zuerst", "neueste oben", "absteigend", "descending"}) {
        if (lowerText.find(words) != std::string_view::npos)
            return FileOrder::NewestFirst;
    }
    for (std::string_view words : {"älteste zuerst", "aelteste zuerst", "oldest first", "erste zahl zuerst",
                                   "älteste oben", "aufsteigend", "ascending"}) {
        if (lowerText.find(words) != std::string_view::npos)
            return FileOrder::OldestFirst;
    }
    return std::nullopt;
}

void ImportDraft::skip(TextPosition& position, std::size_t offset, std::string_view raw,
                       TextEncoding encoding) {
    if (skipped.size() >= kKeptSkippedItems) {
        ++skippedMore;
        return;
    }
    const std::size_t line = position.lineAt(offset);
    skipped.push_back({line, position.columnAt(offset), shortenedUtf8(raw, encoding)});
}

} // namespace files
