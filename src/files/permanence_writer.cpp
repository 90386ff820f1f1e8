#include "permanence_writer.h"

#include "analysis/text_value.h"
#include "permanence_file.h"
#include "windows1252.h"

namespace files {

namespace {

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

} // namespace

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

} // namespace files
