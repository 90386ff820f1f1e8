// Plain lists and day files: numbers separated by line ends, blanks, tabs,
// commas or semicolons; a day file begins with header lines (casino, table,
// date, order, wheel). A line with a word in it is text: before the numbers
// it is a header line, among them it is skipped whole, so that no number is
// taken from a sentence.
#include "import_formats.h"

namespace files {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// A word of two letters or more, or a date: the line is text.
bool isTextLine(std::string_view line, DateReading dates) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (isLetter(line[i]) && isLetter(line[i + 1]))
            return true;
    }
    return !isoDateIn(line, dates).empty();
}

bool isBlankLine(std::string_view line) {
    for (char c : line) {
        if (!isSeparator(c))
            return false;
    }
    return true;
}

// The parts of a header line between commas, semicolons, tabs and bars.
std::vector<std::string_view> segmentsOf(std::string_view line) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',' || line[i] == ';' || line[i] == '\t' || line[i] == '|') {
            const std::string_view segment = trimmed(line.substr(start, i - start));
            if (!segment.empty())
                segments.push_back(segment);
            start = i + 1;
        }
    }
    return segments;
}

// The position of `word` in `lower` as a word of its own, or npos.
std::size_t wordAt(std::string_view lower, std::string_view word) {
    std::size_t pos = lower.find(word);
    while (pos != std::string_view::npos) {
        const bool startsWord = pos == 0 || !isLetter(lower[pos - 1]);
        const std::size_t end = pos + word.size();
        const bool endsWord = end == lower.size() || !isLetter(lower[end]);
        if (startsWord && endsWord)
            return pos;
        pos = lower.find(word, pos + 1);
    }
    return std::string_view::npos;
}

std::string_view afterLabel(std::string_view text) {
    text = trimmed(text);
    while (!text.empty() && (text.front() == ':' || text.front() == '#' || text.front() == ' '))
        text.remove_prefix(1);
    return trimmed(text);
}

// A casino named in a segment: "Casino: Bad Homburg" gives "Bad Homburg",
// "Spielbank Wiesbaden" itself; a table named after it is cut off.
std::string casinoIn(std::string_view segment, std::string_view lower) {
    std::string_view name;
    for (std::string_view label : {"casino:", "kasino:", "spielbank:"}) {
        if (lower.starts_with(label)) {
            name = afterLabel(segment.substr(label.size()));
            break;
        }
    }
    if (name.empty()) {
        for (std::string_view word : {"spielbank ", "casino ", "kasino "}) {
            if (lower.starts_with(word)) {
                name = segment;
                break;
            }
        }
    }
    if (name.empty())
        return {};
    const std::string lowerName = lowerAscii(name);
    for (std::string_view cut : {"tisch", "table", "roulette"}) {
        const std::size_t at = wordAt(lowerName, cut);
        if (at != std::string_view::npos && at > 0)
            name = trimmed(name.substr(0, at));
    }
    return std::string(name);
}

// A table named in a segment: "Tisch 3", "Tisch: Roulette 2" (all after the
// word when it begins the segment), "Roulette Tisch 3" (the word after it).
std::string tableIn(std::string_view segment, std::string_view lower, DateReading dates) {
    for (std::string_view word : {"tisch", "table"}) {
        const std::size_t at = wordAt(lower, word);
        if (at == std::string_view::npos)
            continue;
        std::string_view rest = afterLabel(segment.substr(at + word.size()));
        if (at > 0)
            rest = rest.substr(0, rest.find_first_of(" \t"));
        if (lowerAscii(rest) == "unbekannt" || lowerAscii(rest) == "unknown")
            return {};
        if (!isoDateIn(rest, dates).empty())
            return {};
        return std::string(rest);
    }
    return {};
}

void takeHeaderLine(std::string_view line, TextEncoding encoding, ImportDraft& draft) {
    const std::string text = utf8Of(line, encoding);
    const std::string lower = lowerAscii(text);
    if (const auto order = orderStatedIn(lower))
        draft.order = *order;
    if (const auto wheel = wheelStatedIn(lower))
        draft.statedWheel = *wheel;
    if (draft.info.date.empty())
        draft.info.date = isoDateIn(text, draft.dayReading());
    for (std::string_view segment : segmentsOf(text)) {
        const std::string lowerSegment = lowerAscii(segment);
        if (draft.info.casino.empty())
            draft.info.casino = casinoIn(segment, lowerSegment);
        if (draft.info.table.empty())
            draft.info.table = tableIn(segment, lowerSegment, draft.dayReading());
    }
}

// Only digits and separators, with a digit: the common line, read at once.
bool isNumberLine(std::string_view line) {
    bool digit = false;
    for (const char c : line) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!isSeparator(c))
            return false;
    }
    return digit;
}

void takeNumbers(std::string_view line, std::size_t lineOffset, TextEncoding encoding, TextPosition& position,
                 ImportDraft& draft) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* p = begin;
    while (p != end) {
        if (isSeparator(*p)) {
            ++p;
            continue;
        }
        const char* const start = p;
        while (p != end && !isSeparator(*p))
            ++p;
        const std::string_view token(start, static_cast<std::size_t>(p - start));
        if (const auto spin = spinOfText(token))
            draft.addSpin(*spin);
        else
            draft.skip(position, lineOffset + static_cast<std::size_t>(start - begin), token, encoding);
    }
}

} // namespace

void readNumberList(ImportText text, ImportDraft& draft) {
    draft.format = ImportFormat::PlainList;
    TextPosition position(text);
    LineCursor lines(text.bytes);
    std::string_view line;
    std::size_t lineOffset = 0;
    bool inHeader = true;
    while (lines.next(line, lineOffset)) {
        if (isNumberLine(line)) {
            inHeader = false;
            takeNumbers(line, lineOffset, text.encoding, position, draft);
            continue;
        }
        if (isBlankLine(line))
            continue;
        if (isTextLine(line, draft.dayReading())) {
            if (inHeader) {
                draft.format = ImportFormat::DayFile;
                takeHeaderLine(line, text.encoding, draft);
            } else {
                const std::string_view content = trimmed(line);
                draft.skip(position, lineOffset + static_cast<std::size_t>(content.data() - line.data()),
                           content, text.encoding);
            }
            continue;
        }
        inHeader = false;
        takeNumbers(line, lineOffset, text.encoding, position, draft);
    }
}

} // namespace files
