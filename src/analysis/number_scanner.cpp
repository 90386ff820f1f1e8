#include "number_scanner.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace analysis {

namespace {

// Beyond this the exponent no longer matters: with at most kKeptDigits + 1
// digits the number is already far outside the range of a double.
constexpr std::int64_t kExponentLimit = 100'000;

} // namespace

void NumberScanner::reset() {
    m_phase = Phase::Sign;
    m_negative = false;
    m_anyDigit = false;
    m_digits.clear();
    m_exponent = 0;
    m_droppedNonZero = false;
}

void NumberScanner::add(char c) {
    if (m_phase == Phase::Ended || c == ' ' || c == '\t')
        return;
    if (m_phase == Phase::Sign) {
        m_phase = Phase::Whole;
        if (c == '-' || c == '+') {
            m_negative = c == '-';
            return;
        }
    }
    if (c >= '0' && c <= '9')
        addDigit(c);
    else if (c == '.' && m_phase == Phase::Whole)
        m_phase = Phase::Fraction;
    else
        m_phase = Phase::Ended;
}

void NumberScanner::addDigit(char digit) {
    m_anyDigit = true;
    const bool fraction = m_phase == Phase::Fraction;
    if (m_digits.empty() && digit == '0') {
        // A leading zero: of the whole part it counts for nothing, of the
        // fraction it shifts the point.
        if (fraction)
            m_exponent = std::max(m_exponent - 1, -kExponentLimit);
        return;
    }
    if (m_digits.size() < kKeptDigits) {
        m_digits.push_back(digit);
        if (fraction)
            --m_exponent;
        return;
    }
    // Dropped: a whole digit still moves the point, a fraction digit only
    // tells whether the number lies above the digits kept.
    if (!fraction)
        m_exponent = std::min(m_exponent + 1, kExponentLimit);
    m_droppedNonZero = m_droppedNonZero || digit != '0';
}

double NumberScanner::value() const {
    if (!m_anyDigit || m_digits.empty())
        return m_negative ? -0.0 : 0.0;

    // "<digits>e<exponent>", with one more digit 1 standing for the dropped
    // ones: it keeps the number on the right side of any tie.
    std::string text = m_digits;
    std::int64_t exponent = m_exponent;
    if (m_droppedNonZero) {
        text.push_back('1');
        --exponent;
    }
    text.push_back('e');
    text += std::to_string(exponent);

    double magnitude = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large, or too small for even the smallest double.
        const auto leadingPosition = static_cast<std::int64_t>(m_digits.size()) + m_exponent;
        magnitude = leadingPosition > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return m_negative ? -magnitude : magnitude;
}

} // namespace analysis
