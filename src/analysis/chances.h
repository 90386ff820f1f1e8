#pragma once

#include "form_model.h"
#include "number_classes.h"

#include <array>
#include <cstdint>

namespace analysis {

// The three even chances, each bound to its grids, counters and labels,
// first side first. The evaluation walks them in this order.
struct Chance {
    Side (*side)(const AnalysisState& state, int n);
    GridModel FormModel::*sequenceGrid;
    GridModel FormModel::*summaryGrid;
    std::int16_t AnalysisState::*rotFirst;
    std::int16_t AnalysisState::*rotSecond;
    std::int16_t AnalysisState::*sumFirst;
    std::int16_t AnalysisState::*sumSecond;
    ControlModel FormModel::*labelFirst;
    ControlModel FormModel::*labelSecond;
};

extern const std::array<Chance, 3> kChances;

} // namespace analysis
