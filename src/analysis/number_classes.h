#pragma once

#include <array>
#include <cstdint>

namespace analysis {

// Slots 0..37; 1 = red, 2 = black, 0 = no code (zero and slot 37).
using ColourTable = std::array<std::int16_t, 38>;

inline constexpr std::int16_t kRed = 1;
inline constexpr std::int16_t kBlack = 2;

// Fills slots 1..36 with the colours of the wheel; slots 0 and 37 stay empty.
void fillColourTable(ColourTable& table);

// Which side of an even chance a number falls on. The first side is red,
// even or manque; the second black, odd or passe. Only zero falls on neither
// side, and only for red/black.
enum class Side { Neither, First, Second };

Side redBlackSide(const ColourTable& table, int n);
Side evenOddSide(int n);
Side manquePasseSide(int n);

} // namespace analysis
