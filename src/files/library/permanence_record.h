#pragma once

// A permanence as the library keeps it: the spins of one day at one table in
// the order they fell, with what is known of where they come from. Unlike the
// window, the library keeps zero (and the American double zero).

#include "analysis/permanence_statistics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace files {

// The double zero "00" of an American wheel, as a spin value.
inline constexpr std::uint8_t kDoubleZero = 37;

enum class Wheel : std::uint8_t {
    WithoutZero, // numbers 1 to 36 only (the program's own permanences)
    SingleZero,  // European: 0 to 36
    DoubleZero,  // American: 0, 00 and 1 to 36
};

// Where a permanence comes from. Texts are UTF-8; a field not known is empty.
struct PermanenceInfo {
    std::string casino;
    std::string table;
    std::string date; // the day played, "YYYY-MM-DD"
    Wheel wheel = Wheel::WithoutZero;
    std::string sourceFile; // the imported file's name, without its folder
    std::string importDate; // "YYYY-MM-DD"
    bool operator==(const PermanenceInfo&) const = default;
};

struct Permanence {
    PermanenceInfo info;
    // Oldest first: 0 to 36, or kDoubleZero.
    std::vector<std::uint8_t> spins;
    bool operator==(const Permanence&) const = default;
};

// The wheel as the statistics and the system tester count its pockets.
analysis::ZeroPockets zeroPocketsOf(Wheel wheel);

// A permanence's name as the windows show it: casino, table and day played,
// as far as known ("Hamburg Tisch 3 2026-12-17", a table's bare number after
// "Tisch"), else the imported file's name, else "Permanenz".
std::string permanenceTitle(const PermanenceInfo& info);

} // namespace files
