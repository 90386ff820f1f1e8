#include "permanence_export.h"

#include "analysis/field_text.h"
#include "files/path_text.h"
#include "files/permanence_file.h"
#include "files/windows1252.h"

namespace files {

namespace {

constexpr std::size_t kLongestNamePart = 60;

std::string germanDate(std::string_view day) {
    if (day.size() != 10)
        return std::string(day);
    return std::string(day.substr(8, 2)) + "." + std::string(day.substr(5, 2)) + "." +
           std::string(day.substr(0, 4));
}

std::string spinText(std::uint8_t spin) {
    return spin == kDoubleZero ? std::string("00") : std::to_string(spin);
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

void appendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A part of a file name.
std::string namePart(std::string_view text) {
    return fileNamePart(text, kLongestNamePart);
}

// The length of the UTF-8 sequence that `lead` begins; 1 for a byte that
// begins none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    return lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
}

// A detail of the permanence (UTF-8) as Windows-1252 text that reads back
// exactly: "%", the double quote, control characters, a blank at either end
// and every character the code page lacks as "%XX" of its UTF-8 bytes.
std::string detailText(std::string_view utf8) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = std::min(sequenceLength(lead), utf8.size() - at);
        const std::string_view character = utf8.substr(at, length);
        const bool edgeBlank = lead == ' ' && (at == 0 || at + 1 == utf8.size());
        const std::string single = toWindows1252(character);
        const bool lacking = single.size() != 1 || (single == "?" && character != "?");
        if (lead == '%' || lead == '"' || lead < 0x20 || lead == 0x7F || edgeBlank || lacking) {
            for (const char byte : character)
                analysis::appendPercentByte(out, static_cast<unsigned char>(byte));
        } else {
            out += single;
        }
        at += length;
    }
    return out;
}

// One line of the file as one item for every reader: a line with a comma
// in it is quoted (it holds no double quote: the texts in it are escaped or
// had theirs replaced).
void appendItemLine(std::string& out, std::string_view line) {
    if (line.find(',') == std::string_view::npos) {
        appendLine(out, line);
        return;
    }
    out += '"';
    out += line;
    appendLine(out, "\"");
}

// "- Casino: Hamburg", or the key alone for a detail not known.
void appendDetail(std::string& out, std::string_view key, const std::string& detail) {
    appendItemLine(out, detail.empty() ? std::string(key) : std::string(key) + " " + detail);
}

// The table line the window's reader skips as its second item: the
// table's name readable, its double quotes and line ends replaced.
std::string tableLine(const std::string& table) {
    if (table.empty())
        return "Tisch unbekannt";
    std::string line = "Tisch " + toWindows1252(table);
    for (char& c : line) {
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return line;
}

} // namespace

std::string wheelText(Wheel wheel) {
    switch (wheel) {
    case Wheel::WithoutZero:
        return "ohne Null";
    case Wheel::SingleZero:
        return "europ\u00E4isch";
    case Wheel::DoubleZero:
        return "amerikanisch";
    }
    return "ohne Null";
}

std::string permanenceFileBytes(const Permanence& permanence, std::string_view today) {
    const PermanenceInfo& info = permanence.info;
    std::string out;
    out.reserve(192 + permanence.spins.size() * 6);
    appendLine(out, kHeaderBetvoyager);
    appendItemLine(out, tableLine(info.table));
    const std::string day = info.date.empty() ? std::string(today) : germanDate(info.date);
    appendLine(out, "Erzeugt von Zintu am: " + toWindows1252(day));
    appendLine(out, "W\xFC"
                    "rfe:");
    // Separators to the window's reader, the permanence's details to the
    // importer (program_file_import.cpp).
    appendDetail(out, kDetailCasino, detailText(info.casino));
    appendDetail(out, kDetailTable, detailText(info.table));
    appendDetail(out, kDetailDay, germanDate(info.date));
    appendDetail(out, kDetailWheel, toWindows1252(wheelText(info.wheel)));
    for (const std::uint8_t spin : permanence.spins) {
        out += ' ';
        out += spinText(spin);
        out += " \r\n";
    }
    return out;
}

std::string permanenceCsvBytes(const std::vector<NumberedPermanence>& permanences) {
    std::string out = "\xEF\xBB\xBFNr;Casino;Tisch;Datum;Rad;Wurf;Zahl\r\n";
    for (const NumberedPermanence& numbered : permanences) {
        const PermanenceInfo& info = numbered.permanence.info;
        std::string start = std::to_string(numbered.id) + ";";
        appendCsvField(start, info.casino);
        start += ';';
        appendCsvField(start, info.table);
        start += ';';
        start += germanDate(info.date);
        start += ';';
        start += wheelText(info.wheel);
        start += ';';
        std::size_t place = 0;
        for (const std::uint8_t spin : numbered.permanence.spins) {
            out += start;
            out += std::to_string(++place);
            out += ';';
            out += spinText(spin);
            out += "\r\n";
        }
    }
    return out;
}

std::string exportFileName(const LibraryEntry& entry) {
    std::string name;
    for (const std::string& part :
         {entry.info.date, namePart(entry.info.casino), namePart(entry.info.table)}) {
        if (part.empty())
            continue;
        name += part;
        name += ' ';
    }
    return name + "Nr " + std::to_string(entry.id) + ".txt";
}

} // namespace files
