#pragma once

#include "form_model.h"

#include <array>

namespace analysis {

// Every model of the form by name, for code that goes over all of them: the
// rebuild that brings a form up to another, and the tests that compare two.
template <typename Model> struct FormMember {
    const char* name;
    Model FormModel::*member;
};

inline constexpr auto kControlMembers = std::to_array<FormMember<ControlModel>>({
    {"entryBox", &FormModel::entryBox},
    {"evaluateButton", &FormModel::evaluateButton},
    {"rotationLengthBox", &FormModel::rotationLengthBox},
    {"redSumLabel", &FormModel::redSumLabel},
    {"blackSumLabel", &FormModel::blackSumLabel},
    {"evenSumLabel", &FormModel::evenSumLabel},
    {"oddSumLabel", &FormModel::oddSumLabel},
    {"manqueSumLabel", &FormModel::manqueSumLabel},
    {"passeSumLabel", &FormModel::passeSumLabel},
    {"runNumberBox", &FormModel::runNumberBox},
    {"tempCounterLabel", &FormModel::tempCounterLabel},
    {"randomNumberLabel", &FormModel::randomNumberLabel},
    {"recognisedNumberLabel", &FormModel::recognisedNumberLabel},
    {"numberHeading", &FormModel::numberHeading},
    {"startFrame", &FormModel::startFrame},
    {"fileFrame", &FormModel::fileFrame},
    {"fileNameHeading", &FormModel::fileNameHeading},
    {"fileNameLabel", &FormModel::fileNameLabel},
    {"fileSpinCountLabel", &FormModel::fileSpinCountLabel},
    {"fromStartOption", &FormModel::fromStartOption},
    {"allAtOnceOption", &FormModel::allAtOnceOption},
    {"stepButton", &FormModel::stepButton},
    {"stepLengthBox", &FormModel::stepLengthBox},
    {"stepPositionLabel", &FormModel::stepPositionLabel},
    {"stepSpinCountLabel", &FormModel::stepSpinCountLabel},
});

inline constexpr auto kPictureMembers = std::to_array<FormMember<PictureModel>>({
    {"captureBox", &FormModel::captureBox},
    {"captureView", &FormModel::captureView},
});

inline constexpr auto kGridMembers = std::to_array<FormMember<GridModel>>({
    {"redBlackGrid", &FormModel::redBlackGrid},
    {"evenOddGrid", &FormModel::evenOddGrid},
    {"manquePasseGrid", &FormModel::manquePasseGrid},
    {"redBlackSummaryGrid", &FormModel::redBlackSummaryGrid},
    {"evenOddSummaryGrid", &FormModel::evenOddSummaryGrid},
    {"manquePasseSummaryGrid", &FormModel::manquePasseSummaryGrid},
    {"numberTableau", &FormModel::numberTableau},
});

} // namespace analysis
