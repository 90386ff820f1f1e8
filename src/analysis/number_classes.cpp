#include "number_classes.h"

namespace analysis {

void fillColourTable(ColourTable& table) {
    static constexpr int reds[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int n = 1; n <= 36; ++n)
        table[n] = kBlack;
    for (int n : reds)
        table[n] = kRed;
}

Side redBlackSide(const ColourTable& table, int n) {
    if (n < 0 || n >= static_cast<int>(table.size()))
        return Side::Neither;
    switch (table[n]) {
    case kRed:
        return Side::First;
    case kBlack:
        return Side::Second;
    default:
        return Side::Neither;
    }
}

Side evenOddSide(int n) {
    return n == 2 * (n / 2) ? Side::First : Side::Second;
}

Side manquePasseSide(int n) {
    return n < 19 ? Side::First : Side::Second;
}

} // namespace analysis
