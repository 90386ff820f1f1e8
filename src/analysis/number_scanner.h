#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace analysis {

// Reads the decimal number at the start of a text, fed one character at a
// time: an optional sign, then digits with at most one full stop. Blanks and
// tabs are ignored wherever they stand; the first other character ends the
// number (a comma does, so does an "e": there is no exponent notation). A
// text that does not begin with a number has the value 0.
//
// The value is the double nearest to the decimal number, a tie going to the
// even neighbour, however many digits the number has; memory stays bounded.
// Too large a number is infinite, too small a one 0.
class NumberScanner {
public:
    // Forgets everything fed so far.
    void reset();
    // Takes the next character of the text.
    void add(char c);
    // True once the number has ended; further characters change nothing.
    bool ended() const { return m_phase == Phase::Ended; }
    double value() const;

private:
    // The digits kept of a number; more never change the nearest double (a
    // tie between two doubles needs at most 767 significant digits to tell).
    static constexpr std::size_t kKeptDigits = 800;

    enum class Phase { Sign, Whole, Fraction, Ended };

    void addDigit(char digit);

    Phase m_phase = Phase::Sign;
    bool m_negative = false;
    bool m_anyDigit = false;
    // The significant digits kept, without leading zeros: the number is
    // m_digits × 10^m_exponent, plus a little more when a non-zero digit was
    // dropped behind them.
    std::string m_digits;
    std::int64_t m_exponent = 0;
    bool m_droppedNonZero = false;
};

} // namespace analysis
