#include "text_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace analysis {

namespace {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// More integer digits than this make any double infinite.
constexpr std::size_t kMaxIntegerDigits = 400;
// Fraction digits beyond this cannot change a double.
constexpr std::size_t kMaxFractionDigits = 40;

} // namespace

double valueOfText(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string integerDigits;
    std::string fractionDigits;
    bool anyDigit = false;
    bool inFraction = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size())
            break;
        const char c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (inFraction) {
                if (fractionDigits.size() < kMaxFractionDigits)
                    fractionDigits.push_back(c);
            } else if (!(integerDigits.empty() && c == '0')) {
                if (integerDigits.size() <= kMaxIntegerDigits)
                    integerDigits.push_back(c);
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;

    double magnitude;
    if (integerDigits.size() > kMaxIntegerDigits) {
        magnitude = std::numeric_limits<double>::infinity();
    } else {
        std::string number = integerDigits.empty() ? std::string("0") : integerDigits;
        if (!fractionDigits.empty())
            number += "." + fractionDigits;
        magnitude = 0.0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
        if (result.ec == std::errc::result_out_of_range)
            magnitude = std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

double roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5)
        return lower + 1.0;
    if (diff < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<std::int16_t> roundToInt16(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::string numberText(long long value) {
    return std::to_string(value);
}

std::string numberText(double value, char decimalSeparator) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return numberText(static_cast<long long>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.')
            c = decimalSeparator;
    }
    return text;
}

} // namespace analysis
