#include "number_classes.h"

#include <algorithm>
#include <array>

namespace analysis {

namespace {

// The red numbers of the wheel; every other number from 1 to 36 is black.
constexpr std::array kRedNumbers = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};

} // namespace

Side redBlackSide(int n) {
    if (n < 1 || n > 36)
        return Side::Neither;
    return std::ranges::binary_search(kRedNumbers, n) ? Side::First : Side::Second;
}

Side evenOddSide(int n) {
    return n == 2 * (n / 2) ? Side::First : Side::Second;
}

Side manquePasseSide(int n) {
    return n < 19 ? Side::First : Side::Second;
}

} // namespace analysis
