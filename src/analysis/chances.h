#pragma once

#include "form_model.h"
#include "number_classes.h"

#include <array>
#include <cstdint>

namespace analysis {

// The three even chances, each bound to its grids, counters and labels,
// first side first: red/black, even/odd, manque/passe. This is the one list
// of the six analysis grids; the evaluation, the reset and the start-up walk
// it in this order.
struct Chance {
    Side (*side)(int n);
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
