/*
 * Holds the table that lets one loop treat the three chances alike, since each row's member
 * pointers can be applied to whichever FormModel or AnalysisState is at hand.
 */
#include "chances.h"

namespace analysis {

// Rows are filled by position in the field order of Chance; swapping rotRed and rotBlack would
// still compile, as both pointers have the same type.
const std::array<Chance, 3> kChances{{
    {redBlackSide, &FormModel::redBlackGrid, &FormModel::redBlackSummaryGrid, &AnalysisState::rotRed,
     &AnalysisState::rotBlack, &AnalysisState::sumRed, &AnalysisState::sumBlack, &FormModel::redSumLabel,
     &FormModel::blackSumLabel},
    {evenOddSide, &FormModel::evenOddGrid, &FormModel::evenOddSummaryGrid, &AnalysisState::rotEven,
     &AnalysisState::rotOdd, &AnalysisState::sumEven, &AnalysisState::sumOdd, &FormModel::evenSumLabel,
     &FormModel::oddSumLabel},
    {manquePasseSide, &FormModel::manquePasseGrid, &FormModel::manquePasseSummaryGrid,
     &AnalysisState::rotManque, &AnalysisState::rotPasse, &AnalysisState::sumManque, &AnalysisState::sumPasse,
     &FormModel::manqueSumLabel, &FormModel::passeSumLabel},
}};

} // namespace analysis
