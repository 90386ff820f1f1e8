#include "chances.h"

namespace analysis {

const std::array<Chance, 3> kChances{{
    {[](const AnalysisState& s, int n) { return redBlackSide(s.colourTable, n); }, &FormModel::tabrs,
     &FormModel::tabrsgv, &AnalysisState::rotRed, &AnalysisState::rotBlack, &AnalysisState::sumRed,
     &AnalysisState::sumBlack, &FormModel::Label7, &FormModel::Label8},
    {[](const AnalysisState&, int n) { return evenOddSide(n); }, &FormModel::tabgu, &FormModel::tabgugv,
     &AnalysisState::rotEven, &AnalysisState::rotOdd, &AnalysisState::sumEven, &AnalysisState::sumOdd,
     &FormModel::Label19, &FormModel::Label20},
    {[](const AnalysisState&, int n) { return manquePasseSide(n); }, &FormModel::tabmp, &FormModel::tabmpgv,
     &AnalysisState::rotManque, &AnalysisState::rotPasse, &AnalysisState::sumManque, &AnalysisState::sumPasse,
     &FormModel::Label21, &FormModel::Label22},
}};

} // namespace analysis
