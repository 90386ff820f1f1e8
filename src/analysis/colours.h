#pragma once

#include <cstdint>

namespace analysis {

// Colours are 0x00BBGGRR values (red in the low byte). A value 0x800000nn
// names the current system colour with index nn.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour plainCell = 0x80000018;        // system colour 24, tooltip background
inline constexpr Colour neutralEntry = 0x80000003;     // system colour 3, inactive title bar
inline constexpr Colour firstSideMarked = 0x008080FF;  // light red
inline constexpr Colour secondSideMarked = 0x00808080; // medium grey
inline constexpr Colour winner = 0x00808080;           // medium grey
inline constexpr Colour entryEditing = 0x0080FF80;     // light green: a number is being entered
inline constexpr Colour entryEvaluated = 0x00C0FFFF;   // light yellow: the number shown was evaluated
inline constexpr Colour windowGrey = 0x00E0E0E0;       // window background, temporary counter off
inline constexpr Colour tempCounterOn = 0x00FFFFC0;    // light cyan
inline constexpr Colour tableauCell = 0x80000003;      // number tableau cells
} // namespace colours

constexpr bool isSystemColour(Colour c) {
    return (c & 0x80000000u) != 0;
}

} // namespace analysis
