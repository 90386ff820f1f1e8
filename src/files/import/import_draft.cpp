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

bool validDay(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1)
        return false;
    if (month == 2 && day == 29)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[static_cast<std::size_t>(month - 1)];
}

std::string isoDate(int year, int month, int day) {
    std::string text = std::to_string(year) + "-";
    text += static_cast<char>('0' + month / 10);
    text += static_cast<char>('0' + month % 10);
    text += '-';
    text += static_cast<char>('0' + day / 10);
    text += static_cast<char>('0' + day % 10);
    return text;
}

// Starts a run of digits: not preceded by a digit.
bool startsRun(std::string_view text, std::size_t pos) {
    return pos == 0 || !isDigit(text[pos - 1]);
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

std::string isoDateIn(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]) || !startsRun(text, pos))
            continue;
        const std::size_t first = digitRun(text, pos);
        // dd.mm.yyyy
        if (first <= 2 && pos + first < text.size() && text[pos + first] == '.') {
            const std::size_t m = pos + first + 1;
            const std::size_t second = digitRun(text, m);
            if (second >= 1 && second <= 2 && m + second < text.size() && text[m + second] == '.') {
                const std::size_t y = m + second + 1;
                if (digitRun(text, y) == 4) {
                    const int day = digitsAt(text, pos, first);
                    const int month = digitsAt(text, m, second);
                    const int year = digitsAt(text, y, 4);
                    if (validDay(year, month, day))
                        return isoDate(year, month, day);
                }
            }
        }
        // yyyy-mm-dd
        if (first == 4 && pos + 10 <= text.size() && text[pos + 4] == '-' && digitRun(text, pos + 5) == 2 &&
            text[pos + 7] == '-' && digitRun(text, pos + 8) == 2) {
            const int year = digitsAt(text, pos, 4);
            const int month = digitsAt(text, pos + 5, 2);
            const int day = digitsAt(text, pos + 8, 2);
            if (validDay(year, month, day))
                return isoDate(year, month, day);
        }
        pos += first - 1;
    }
    return {};
}

void OrderTracker::add(std::string_view value) {
    if (m_unusable)
        return;
    // The runs of digits, a German date turned round to year, month, day.
    m_current.clear();
    std::size_t pos = 0;
    std::size_t firstRunEnd = 0;
    while (pos < value.size()) {
        if (!isDigit(value[pos])) {
            ++pos;
            continue;
        }
        const std::size_t run = digitRun(value, pos);
        std::uint64_t number = 0;
        for (std::size_t i = 0; i < run && i < 18; ++i)
            number = number * 10 + static_cast<std::uint64_t>(value[pos + i] - '0');
        m_current.push_back(number);
        if (m_current.size() == 1)
            firstRunEnd = pos + run;
        if (m_current.size() == 3 && run == 4 && isoDateIn(value.substr(0, pos + run)).size() == 10 &&
            value[firstRunEnd] == '.')
            std::swap(m_current[0], m_current[2]); // dd.mm.yyyy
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
