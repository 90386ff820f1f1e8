#pragma once

// Tables and sentences as plain text for a terminal: columns padded to
// their widest cell, long sentences wrapped. Widths count characters of
// UTF-8, not bytes.

#include "analysis/statistics_tables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace systems {

// One line per row, each ending in "\n": every column as wide as its widest
// cell (analysis::cellText), numbers to the right, texts to the left, two
// blanks between columns and none at the end of a line. A short row is
// taken as ending in empty cells.
std::string alignedText(const std::vector<std::vector<analysis::TableCell>>& rows);

// `table` turned on its side for a terminal: one line per heading, one
// column per row of the table (the first line holds the rows' first cells,
// the systems' names in a result table).
std::vector<std::vector<analysis::TableCell>> columnsOfRows(const analysis::StatisticsTable& table);

// `text` cut at blanks into lines of at most `width` characters (a longer
// word stands alone), each ending in "\n".
std::string wrappedText(std::string_view text, std::size_t width);

} // namespace systems
