#pragma once

#include "analysis/statistics_tables.h"

#include <string>

namespace files {

// A statistics table as a CSV file that a German spreadsheet opens without
// asking: UTF-8 with a byte order mark, fields separated by semicolons,
// numbers with a decimal comma, lines ended by CR LF. A field that holds a
// semicolon, a quote or a line break is quoted.
std::string csvBytes(const analysis::StatisticsTable& table);

} // namespace files
