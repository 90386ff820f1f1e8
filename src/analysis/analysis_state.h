#pragma once

#include "number_classes.h"

#include <array>
#include <cstdint>
#include <string>

namespace analysis {

// Run numbers go from 1 to this; spinList has one slot more (slot 0 unused).
inline constexpr int kMaxRunNumber = 1000;

// The one record of the window's state that every command shares. Its
// integers are 16-bit signed, its flags hold 0 or 1.
struct AnalysisState {
    // Spin and run number.
    std::int16_t currentNumber = 0;
    std::int16_t runNumber = 0;

    // Sum counters over the whole permanence.
    std::int16_t sumRed = 0;
    std::int16_t sumBlack = 0;
    std::int16_t sumEven = 0;
    std::int16_t sumOdd = 0;
    std::int16_t sumManque = 0;
    std::int16_t sumPasse = 0;

    // Rotation.
    std::int16_t rotationLength = 0;
    std::int16_t rotationPos = 0;
    std::int16_t rotationConfirmed = 0;
    std::int16_t rotationCount = 0;
    std::int16_t rotRed = 0;
    std::int16_t rotBlack = 0;
    std::int16_t rotEven = 0;
    std::int16_t rotOdd = 0;
    std::int16_t rotManque = 0;
    std::int16_t rotPasse = 0;

    // Number sources.
    std::int16_t externalSource = 0;
    std::int16_t stepLoading = 0;
    std::int16_t fileSpinCount = 0;
    std::int16_t randomNumber = 0;

    // Temporary counter.
    std::int16_t tempCounterOn = 0;
    std::int16_t tempCounter = 0;

    // The permanence by run number, slots 0..1000 (slot 0 is never used). A
    // slot holds a spin of the evaluation or an item value of a permanence
    // file, which may carry a fraction.
    std::array<double, kMaxRunNumber + 1> spinList{};

    ColourTable colourTable{};

    // The opened permanence file.
    std::string fileName;
    std::string fileHeader;

    // The table reader.
    std::int16_t scanLatch = 0;
    std::uint64_t browserWindow = 0;
    std::array<std::string, 38> signatureTable{};
};

} // namespace analysis
