#pragma once

// A permanence of the library as the main window takes it, as "Datei öffnen"
// takes a file: the window holds only 1 to 36, so zeros (and 00) are left
// out, and at most the first files::kMaxFileSpins of its spins are taken.

#include "files/library/permanence_record.h"

#include <cstddef>
#include <string>
#include <vector>

namespace window {

struct MainWindowSpins {
    // The spins 1 to 36, oldest first, at most files::kMaxFileSpins.
    std::vector<double> spins;
    // The zeros (0 and 00) left out before the last spin taken.
    std::size_t skippedZeros = 0;
    // The spins after the last one taken, zeros included.
    std::size_t leftOver = 0;
};

MainWindowSpins spinsForMainWindow(const std::vector<std::uint8_t>& spins);

// What the player is told after loading: the zeros left out ("3 Nullen
// wurden übersprungen.") and the spins not taken; empty when all were taken.
std::string leftOutText(const MainWindowSpins& taken);

} // namespace window
