#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace analysis {

// `byte` as `%` and two upper-case hex digits.
void appendPercentByte(std::string& out, unsigned char byte);

// The value of a hex digit (0-9, A-F, a-f); -1 for any other character.
int hexDigitValue(char c);

// A text as the program's line-based files hold it in a `key=value` field:
// its bytes as they are, except that a byte that could end the value or the
// line (up to 0x20, and 0x7F), `%` and `=` are written as `%` and two
// upper-case hex digits.
void appendEscaped(std::string& out, std::string_view value);

// The text back from a field's value; nothing when a `%` is not followed by
// two hex digits.
std::optional<std::string> unescaped(std::string_view value);

} // namespace analysis
