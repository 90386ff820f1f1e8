#pragma once

#include "analysis/statistics_tables.h"

#include <string>
#include <vector>

namespace files {

// Statistics tables as a CSV file that a German spreadsheet opens without
// asking: UTF-8 with a byte order mark, fields separated by semicolons,
// numbers with a decimal comma, lines ended by CR LF. A field that holds a
// semicolon, a quote or a line break is quoted. The tables come one after
// the other with an empty line between them; a table without headings
// writes only its rows.
std::string csvBytes(const std::vector<analysis::StatisticsTable>& tables);

} // namespace files
