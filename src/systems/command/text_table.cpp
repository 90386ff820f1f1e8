#include "text_table.h"

#include "systems/utf8_text.h"

#include <algorithm>

namespace systems {

namespace {

using analysis::TableCell;

bool alignedRight(const TableCell& cell) {
    switch (cell.kind) {
    case TableCell::Kind::Whole:
    case TableCell::Kind::Decimal:
        return true;
    case TableCell::Kind::Empty:
    case TableCell::Kind::Text:
        return false;
    }
    return false;
}

} // namespace

std::string alignedText(const std::vector<std::vector<TableCell>>& rows) {
    std::vector<std::size_t> widths;
    for (const std::vector<TableCell>& row : rows) {
        if (widths.size() < row.size())
            widths.resize(row.size(), 0);
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], characterCount(analysis::cellText(row[column])));
    }
    std::string out;
    for (const std::vector<TableCell>& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const TableCell cell = column < row.size() ? row[column] : TableCell{};
            const std::string text = analysis::cellText(cell);
            const std::string padding(widths[column] - characterCount(text), ' ');
            if (column > 0)
                line += "  ";
            line += alignedRight(cell) ? padding + text : text + padding;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::vector<std::vector<TableCell>> columnsOfRows(const analysis::StatisticsTable& table) {
    std::size_t lines = table.headings.size();
    for (const std::vector<TableCell>& row : table.rows)
        lines = std::max(lines, row.size());
    std::vector<std::vector<TableCell>> turned(lines);
    for (std::size_t line = 0; line < lines; ++line) {
        turned[line].push_back(line < table.headings.size() ? TableCell::label(table.headings[line])
                                                            : TableCell{});
        for (const std::vector<TableCell>& row : table.rows)
            turned[line].push_back(line < row.size() ? row[line] : TableCell{});
    }
    return turned;
}

std::string wrappedText(std::string_view text, std::size_t width) {
    std::string out;
    std::string line;
    std::size_t lineWidth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const std::size_t wordWidth = characterCount(word);
        if (!line.empty() && lineWidth + 1 + wordWidth > width) {
            out += line + "\n";
            line.clear();
            lineWidth = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++lineWidth;
        }
        line += word;
        lineWidth += wordWidth;
        at = end;
    }
    if (!line.empty())
        out += line + "\n";
    return out;
}

} // namespace systems
