#include "pack_file.h"

#include <charconv>
#include <optional>

namespace files {

namespace {

constexpr std::string_view kListLine = "Zintu-Wuerfe-Liste 1\n";
constexpr std::string_view kEndWord = "end count=";
constexpr std::string_view kStartWord = " start=";

std::optional<std::uint64_t> numberOf(std::string_view digits) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        (digits[0] == '0' && digits.size() > 1))
        return std::nullopt;
    return number;
}

// The list's end line "end count=N start=S" at the end of `bytes`, without
// its line end; nothing when the pack ends otherwise.
std::optional<std::string_view> endLineOf(std::string_view bytes) {
    if (!bytes.ends_with('\n'))
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 1);
    const std::size_t lineStart = body.rfind('\n');
    const std::string_view line = lineStart == std::string_view::npos ? body : body.substr(lineStart + 1);
    if (!line.starts_with(kEndWord))
        return std::nullopt;
    return line;
}

} // namespace

std::string packFileName(std::uint64_t pack) {
    return std::to_string(pack) + ".spins";
}

std::uint64_t packNumberOf(std::string_view fileName) {
    constexpr std::string_view kEnding = ".spins";
    if (!fileName.ends_with(kEnding))
        return 0;
    const std::string_view digits = fileName.substr(0, fileName.size() - kEnding.size());
    if (digits.empty() || digits[0] == '0')
        return 0;
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

std::string packListText(const std::vector<LibraryEntry>& entries, const std::vector<SpinPlace>& places,
                         std::uint64_t start) {
    std::string out(kListLine);
    for (std::size_t i = 0; i < entries.size(); ++i)
        appendPermanenceLine(out, entries[i], places[i]);
    out += kEndWord;
    out += std::to_string(entries.size());
    out += kStartWord;
    out += std::to_string(start);
    out += '\n';
    return out;
}

PackReading readPack(std::string_view bytes, std::uint64_t pack) {
    PackReading reading;
    if (!bytes.starts_with(kPackMagic)) {
        reading.damage = "sie beginnt nicht wie eine Datei der W\u00FCrfe";
        return reading;
    }
    reading.spinsEnd = bytes.size();
    const std::optional<std::string_view> endLine = endLineOf(bytes);
    if (!endLine)
        return reading; // a pack of an older version
    const std::size_t startAt = endLine->find(kStartWord);
    const std::optional<std::uint64_t> count =
        numberOf(endLine->substr(kEndWord.size(), startAt - std::min(startAt, kEndWord.size())));
    const std::optional<std::uint64_t> start = startAt == std::string_view::npos
                                                   ? std::nullopt
                                                   : numberOf(endLine->substr(startAt + kStartWord.size()));
    const std::size_t endLineStart = bytes.size() - endLine->size() - 1;
    if (!count || !start || *start < kPackMagic.size() || *start > endLineStart ||
        !bytes.substr(static_cast<std::size_t>(*start)).starts_with(kListLine)) {
        reading.damage = "ihre Liste der Permanenzen ist besch\u00E4digt";
        return reading;
    }
    reading.spinsEnd = *start;
    std::string_view lines = bytes.substr(static_cast<std::size_t>(*start) + kListLine.size(),
                                          endLineStart - static_cast<std::size_t>(*start) - kListLine.size());
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        LibraryEntry entry;
        SpinPlace place;
        if (end == std::string_view::npos ||
            !readPermanenceLine(lines.substr(0, end), entry, place).empty() || place.pack != pack ||
            place.offset + entry.spinCount > *start) {
            reading.damage = "ihre Liste der Permanenzen ist besch\u00E4digt";
            reading.entries.clear();
            reading.places.clear();
            return reading;
        }
        reading.entries.push_back(std::move(entry));
        reading.places.push_back(place);
        lines.remove_prefix(end + 1);
    }
    if (reading.entries.size() != *count) {
        reading.damage = "ihre Liste der Permanenzen ist besch\u00E4digt";
        reading.entries.clear();
        reading.places.clear();
        return reading;
    }
    reading.listed = true;
    return reading;
}

} // namespace files
