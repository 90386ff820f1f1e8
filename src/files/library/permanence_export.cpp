#include "permanence_export.h"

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
    std::string out;
    out.reserve(96 + permanence.spins.size() * 6);
    appendLine(out, kHeaderBetvoyager);
    appendLine(out, permanence.info.table.empty() ? std::string("Tisch unbekannt")
                                                  : "Tisch " + toWindows1252(permanence.info.table));
    const std::string day =
        permanence.info.date.empty() ? std::string(today) : germanDate(permanence.info.date);
    appendLine(out, "Erzeugt von Zintu am: " + toWindows1252(day));
    appendLine(out, "W\xFC"
                    "rfe:");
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
