#pragma once

#include <span>
#include <string>
#include <string_view>

namespace files {

// The bytes of a permanence file holding `spins` in order (whole numbers are
// written as plain digits). `date` is the date of saving as UTF-8 text; it is
// converted to Windows-1252. Every line ends with CR LF, the last included.
std::string writePermanence(std::span<const double> spins, std::string_view date);

} // namespace files
