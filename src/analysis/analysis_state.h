#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace analysis {

// Run numbers go from 1 to this; the permanence has one slot more (slot 0
// unused).
inline constexpr int kMaxRunNumber = 1000;

// The state of the analysis that every command shares. Its counters are
// 16-bit signed integers.
struct AnalysisState {
    // The spin evaluated last and its run number.
    std::int16_t currentNumber = 0;
    std::int16_t runNumber = 0;

    // Sum counters over the whole permanence.
    std::int16_t sumRed = 0;
    std::int16_t sumBlack = 0;
    std::int16_t sumEven = 0;
    std::int16_t sumOdd = 0;
    std::int16_t sumManque = 0;
    std::int16_t sumPasse = 0;

    // The rotation: its length, the position of the last spin in it and the
    // number of rotations closed, with the counters of the rotation going on.
    std::int16_t rotationLength = 0;
    std::int16_t rotationPos = 0;
    std::int16_t rotationCount = 0;
    std::int16_t rotRed = 0;
    std::int16_t rotBlack = 0;
    std::int16_t rotEven = 0;
    std::int16_t rotOdd = 0;
    std::int16_t rotManque = 0;
    std::int16_t rotPasse = 0;
    // Set by applying a rotation length: the sequence grids show the run
    // number of each spin.
    bool showRunNumbers = false;

    // Where the spins come from. Spins from a file or the table reader draw
    // no random number of their own.
    bool spinsFromOutside = false;
    // A file is being replayed step by step: after each spin its next one
    // waits in the entry box.
    bool stepwiseLoading = false;
    // The spins read from the opened file.
    std::int16_t fileSpinCount = 0;

    // The temporary counter.
    bool tempCounterOn = false;
    std::int16_t tempCounter = 0;

    // The permanence by run number, slots 0..1000 (slot 0 is never used). A
    // slot holds a spin of the evaluation or an item value of a permanence
    // file, which may carry a fraction.
    std::array<double, kMaxRunNumber + 1> spinList{};

    // The path of the permanence file chosen last.
    std::filesystem::path fileName;

    bool operator==(const AnalysisState&) const = default;
};

} // namespace analysis
