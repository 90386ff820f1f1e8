/*
 * Writes a taught profile as lines of text, reads such text back with checks, and matches window
 * titles against patterns with wildcards. profileFileText() writes the lines in a fixed order and
 * ends with a picture count and a checksum; ProfileParser expects that same order, so a change to
 * one needs the matching change to the other. The parser hands out a profile only when the whole
 * text has passed. It teaches the pictures again one by one, which rebuilds the recognition
 * threshold that the text does not carry.
 */
#include "table_profile.h"

#include "analysis/field_text.h"
#include "crc32.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sources {

namespace {

constexpr std::string_view kVersionLine = "Zintu-Tischprofil 1";
// Must stay the beginning of kVersionLine: a first line that has this start but differs after it
// is reported as a newer version, not as a foreign file.
constexpr std::string_view kFormatName = "Zintu-Tischprofil ";
// A cell of a fingerprint is a grey level's distance from the mean in
// spreads; a picture of one white pixel in 255 black ones gives 16.
constexpr float kLargestCell = 100.0f;
constexpr int kLargestInside = 100000;

// Without a precision, to_chars writes the shortest text that reads back as exactly the same
// float, whatever the locale. The distances between pictures are therefore the same after saving
// and loading. The buffer is not null-terminated; result.ptr marks the end.
void appendNumber(std::string& out, float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void appendNumber(std::string& out, int value) {
    out += std::to_string(value);
}

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" is caught by comparing the end. Leading blanks and a plus sign are refused too. For floats
// it accepts "nan" and "inf", which the callers must rule out by range.
template <typename Number> std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Comma-separated numbers, exactly `count` of them.
template <typename Number>
std::optional<std::vector<Number>> numbersOf(std::string_view text, std::size_t count) {
    // For a count of 2, "5,6" gives both numbers; "5" ends too early, "5,6,7" still has a comma
    // after the second number, and "5," leaves an empty second number. These three give nothing.
    std::vector<Number> numbers;
    while (numbers.size() < count) {
        const std::size_t comma = text.find(',');
        const auto number = numberOf<Number>(text.substr(0, comma));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (numbers.size() == count)
            return std::nullopt; // more than asked for
    }
    if (numbers.size() != count)
        return std::nullopt;
    return numbers;
}

// The CRC-32 as eight capital hex digits with leading zeros, so 1A2B becomes "00001A2B". Reading
// compares this text as it stands, so small letters would not match. The ninth character is the
// terminator.
std::string checkText(std::string_view bytes) {
    const auto crc = static_cast<std::uint32_t>(
        Crc32().checksum({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08X", crc);
    return text.data();
}

// Reads the profile line by line; the first problem ends the reading.
class ProfileParser {
public:
    // Holds a view, not a copy: the bytes must outlive the parser. Reading uses them up, so a
    // parser serves for one read().
    explicit ProfileParser(std::string_view bytes) : m_rest(bytes) {}

    ProfileReading read();

private:
    // The next line without its line end; nothing at the end of the bytes.
    std::optional<std::string_view> nextLine();
    // The value of "key=value" on the next line.
    std::optional<std::string_view> field(std::string_view key);
    // Nothing when the field is missing or its value cannot be unescaped.
    std::optional<std::string> textField(std::string_view key);
    ProfileReading damaged() const;
    static ProfileReading refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

    std::string_view m_rest;
    // The lines read so far, each ended by a line feed: what the checksum
    // covers, so that a file whose line ends became CR LF on its way from
    // one player to another still reads.
    std::string m_linesRead;
    // The number of the line read last, counted from 1, for the error messages.
    int m_lineNumber = 0;
    // Set when a line was wanted but none was complete; damaged() then reports a missing end
    // instead of an unreadable line.
    bool m_ended = false;
};

std::optional<std::string_view> ProfileParser::nextLine() {
    if (m_rest.empty()) {
        m_ended = true;
        return std::nullopt;
    }
    const std::size_t end = m_rest.find('\n');
    if (end == std::string_view::npos) {
        // A last line without its line feed was cut off.
        m_ended = true;
        return std::nullopt;
    }
    std::string_view line = m_rest.substr(0, end);
    m_rest.remove_prefix(end + 1);
    // Removed before the line is added to m_linesRead, so the checksum sees the line as
    // profileFileText() wrote it.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++m_lineNumber;
    m_linesRead.append(line);
    m_linesRead += '\n';
    return line;
}

std::optional<std::string_view> ProfileParser::field(std::string_view key) {
    const auto line = nextLine();
    // The length is checked first so that the character after the key exists. A bare "title="
    // passes and gives an empty value.
    if (!line || line->size() <= key.size() || line->substr(0, key.size()) != key ||
        (*line)[key.size()] != '=')
        return std::nullopt;
    return line->substr(key.size() + 1);
}

std::optional<std::string> ProfileParser::textField(std::string_view key) {
    const auto value = field(key);
    return value ? analysis::unescaped(*value) : std::nullopt;
}

// To be called right after the failed step, since it names the line read last.
ProfileReading ProfileParser::damaged() const {
    if (m_ended)
        return refused("Das Tischprofil ist unvollständig: sein Ende fehlt.");
    return refused("Das Tischprofil ist beschädigt: Zeile " + std::to_string(m_lineNumber) +
                   " ist nicht lesbar.");
}

ProfileReading ProfileParser::read() {
    const auto version = nextLine();
    if (!version || version->substr(0, kFormatName.size()) != kFormatName)
        return refused("Die Datei ist kein Tischprofil von Zintu.");
    if (*version != kVersionLine)
        return refused("Das Tischprofil stammt aus einer neueren Version von Zintu und kann hier nicht "
                       "gelesen werden.");

    TableProfile profile;
    auto name = textField("name");
    if (!name || name->empty())
        return damaged();
    profile.name = std::move(*name);
    auto windowClass = textField("class");
    if (!windowClass || windowClass->empty())
        return damaged();
    profile.windowClass = std::move(*windowClass);
    // Unlike name and class, the title may be empty: titleMatches() lets an empty pattern fit any
    // title.
    auto title = textField("title");
    if (!title)
        return damaged();
    profile.titlePattern = std::move(*title);

    const auto boxText = field("box");
    const auto box = boxText ? numbersOf<int>(*boxText, 4) : std::nullopt;
    if (!box)
        return damaged();
    profile.box = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    const auto insideText = field("inside");
    const auto inside = insideText ? numbersOf<int>(*insideText, 2) : std::nullopt;
    if (!inside)
        return damaged();
    profile.insideWidth = (*inside)[0];
    profile.insideHeight = (*inside)[1];
    const BoxPlace& b = profile.box;
    if (b.x < 0 || b.y < 0 || b.width < 1 || b.height < 1 || b.width > kLargestBoxSide ||
        b.height > kLargestBoxSide || profile.insideWidth > kLargestInside ||
        profile.insideHeight > kLargestInside || b.x > profile.insideWidth - b.width ||
        b.y > profile.insideHeight - b.height)
        return refused("Das Tischprofil ist beschädigt: sein Zahlenfeld liegt nicht im Fenster.");

    constexpr std::size_t kCells = PictureFingerprint::kSide * PictureFingerprint::kSide;
    while (true) {
        // The length before the next line is read. Should that be the end line, the checksum
        // covers what came before it, just as when writing, where the end line is added after the
        // checksum is taken.
        const std::size_t linesBefore = m_linesRead.size();
        const auto line = nextLine();
        if (!line)
            return damaged();
        constexpr std::string_view kEnd = "end pictures=";
        if (line->substr(0, kEnd.size()) == kEnd) {
            const std::string_view rest = line->substr(kEnd.size());
            const std::size_t blank = rest.find(" check=");
            // When " check=" is missing, blank is npos and substr takes the whole rest; the test
            // below then refuses the line.
            const auto count = numberOf<std::size_t>(rest.substr(0, blank));
            if (blank == std::string_view::npos || !count)
                return damaged();
            if (*count != profile.pictures.size() ||
                rest.substr(blank + 7) != checkText(std::string_view(m_linesRead).substr(0, linesBefore)))
                return refused(
                    "Das Tischprofil ist beschädigt: sein Inhalt passt nicht zu seiner Prüfsumme.");
            break;
        }
        constexpr std::string_view kPicture = "picture meaning=";
        if (line->substr(0, kPicture.size()) != kPicture)
            return damaged();
        const std::string_view rest = line->substr(kPicture.size());
        const std::size_t toneAt = rest.find(" tone=");
        const std::size_t cellsAt = rest.find(" cells=");
        // With the order assured, the tone's length below cannot go negative. In "17 tone=0.5
        // cells=..." toneAt is 2 and cellsAt is 11, so the tone starts at 8 and has 11 - 2 - 6 = 3
        // characters.
        if (toneAt == std::string_view::npos || cellsAt == std::string_view::npos || cellsAt < toneAt)
            return damaged();
        const auto meaning = numberOf<int>(rest.substr(0, toneAt));
        const auto tone = numberOf<float>(rest.substr(toneAt + 6, cellsAt - toneAt - 6));
        const auto cells = numbersOf<float>(rest.substr(cellsAt + 7), kCells);
        // The tone's range is written as a negated "inside", because every comparison with NaN is
        // false: a tone of "nan" fails this test but would slip through "below 0 or above 1". The
        // cells are tested the same way.
        if (!meaning || *meaning < kNoNumber || *meaning > 36 || !tone || !(*tone >= 0 && *tone <= 1) ||
            !cells)
            return damaged();
        PictureFingerprint picture;
        picture.tone = *tone;
        for (std::size_t i = 0; i < kCells; ++i) {
            if (!(std::fabs((*cells)[i]) <= kLargestCell))
                return damaged();
            picture.cells[i] = (*cells)[i];
        }
        // Checked before teaching, so exactly kMostTaughtPictures are still accepted.
        if (profile.pictures.size() == kMostTaughtPictures)
            return refused("Das Tischprofil ist beschädigt: es hat mehr als " +
                           std::to_string(kMostTaughtPictures) + " Bilder.");
        // Teaching in file order leads to the same threshold as when the player taught them. A
        // written profile passes, because teach() had already kept pictures closer than
        // kSamePicture out of it.
        if (profile.pictures.teach(picture, *meaning) != TaughtPictures::Teaching::Taught)
            return refused("Das Tischprofil ist beschädigt: das Bild in Zeile " +
                           std::to_string(m_lineNumber) + " ist schon einmal eingelernt.");
    }
    // Empty lines may follow the end line; anything else is refused, even a rest without a line
    // feed, because the checksum does not cover it.
    for (; !m_rest.empty();) {
        const auto line = nextLine();
        if (!line || !line->empty())
            return refused("Das Tischprofil ist beschädigt: nach seinem Ende folgt noch Text.");
    }
    return {std::move(profile), {}};
}

} // namespace

// Matches the whole title, byte for byte and minding case: `*` stands for any run of characters,
// even none, and `?` for exactly one. Neither can be written as a plain character, as both are
// tested before the literal comparison.
bool titleMatches(std::string_view pattern, std::string_view title) {
    // The pattern and the title from where the last `*` was met, to go back
    // to when what follows it does not fit.
    std::size_t p = 0, t = 0;
    std::size_t starAt = std::string_view::npos, titleAtStar = 0;
    // Titles are taken as UTF-8, where the bytes after a character's first have the form 10xxxxxx.
    // Skipping them lets `?` match an "ü" of two bytes as one character.
    const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const auto nextCharacter = [&](std::size_t at) {
        ++at;
        while (at < title.size() && isContinuation(title[at]))
            ++at;
        return at;
    };
    // Without this an empty pattern would fit only an empty title.
    if (pattern.empty())
        return true;
    while (t < title.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            titleAtStar = t;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            t = nextCharacter(t);
        } else if (p < pattern.size() && pattern[p] == title[t]) {
            ++p;
            ++t;
        } else if (starAt != std::string_view::npos) {
            // Lets the last `*` swallow one more character and tries again behind it. For "*ab" on
            // "aab", the `b` fails at the second `a`; the star then takes the first `a`, and "ab"
            // fits. Going back to the last star is enough, since an earlier one could only leave
            // less of the title for the rest.
            p = starAt + 1;
            titleAtStar = nextCharacter(titleAtStar);
            t = titleAtStar;
        } else {
            return false;
        }
    }
    // The title is used up, so only stars, which may stand for nothing, can be left over.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The order of the lines is the one ProfileParser::read() expects.
std::string profileFileText(const TableProfile& profile) {
    std::string text(kVersionLine);
    text += "\nname=";
    analysis::appendEscaped(text, profile.name);
    text += "\nclass=";
    analysis::appendEscaped(text, profile.windowClass);
    text += "\ntitle=";
    analysis::appendEscaped(text, profile.titlePattern);
    text += "\nbox=";
    for (const int value : {profile.box.x, profile.box.y, profile.box.width, profile.box.height}) {
        appendNumber(text, value);
        text += ',';
    }
    // Turns the comma after the last number into the line end; the picture lines below do the
    // same.
    text.back() = '\n';
    text += "inside=";
    appendNumber(text, profile.insideWidth);
    text += ',';
    appendNumber(text, profile.insideHeight);
    text += '\n';
    for (const TaughtPicture& taught : profile.pictures.taught()) {
        text += "picture meaning=";
        appendNumber(text, taught.meaning);
        text += " tone=";
        appendNumber(text, taught.picture.tone);
        text += " cells=";
        for (const float cell : taught.picture.cells) {
            appendNumber(text, cell);
            text += ',';
        }
        text.back() = '\n';
    }
    // Taken before the end line is added, because that line carries the checksum itself.
    const std::string check = checkText(text);
    text += "end pictures=" + std::to_string(profile.pictures.size()) + " check=" + check + "\n";
    return text;
}

ProfileReading readProfileText(std::string_view bytes) {
    return ProfileParser(bytes).read();
}

} // namespace sources
