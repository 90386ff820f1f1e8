#include "csv_table.h"

namespace files {

namespace {

void appendField(std::string& out, const std::string& field) {
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

template <typename Cells, typename TextOf>
void appendLine(std::string& out, const Cells& cells, TextOf textOf) {
    bool first = true;
    for (const auto& cell : cells) {
        if (!first)
            out += ';';
        first = false;
        appendField(out, textOf(cell));
    }
    out += "\r\n";
}

} // namespace

std::string csvBytes(const std::vector<analysis::StatisticsTable>& tables) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        const analysis::StatisticsTable& table = tables[i];
        if (!table.headings.empty())
            appendLine(out, table.headings, [](const std::string& heading) { return heading; });
        for (const auto& row : table.rows)
            appendLine(out, row, [](const analysis::TableCell& cell) { return analysis::cellText(cell); });
    }
    return out;
}

} // namespace files
