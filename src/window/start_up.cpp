#include "start_up.h"

#include "analysis/form_model.h"
#include "analysis/text_value.h"
#include "sources/signatures.h"

namespace window {

namespace {

constexpr int kAnalysisColumnWidth = 500; // twips
constexpr int kTableauColumnWidth = 700;
constexpr int kTableauRowHeight = 400;

} // namespace

void Form_Load(analysis::FormModel& form) {
    analysis::AnalysisState& s = form.state;
    s.runNumber = 0;
    s.currentNumber = 0;
    s.randomNumber = 0;
    s.stepLoading = 0;
    s.browserWindow = 0;

    sources::fillSignatureTable(s.signatureTable);

    const std::pair<analysis::GridModel*, analysis::GridModel*> pairs[] = {
        {&form.tabrs, &form.tabrsgv}, {&form.tabgu, &form.tabgugv}, {&form.tabmp, &form.tabmpgv}};
    for (auto [sequence, summary] : pairs) {
        for (analysis::GridModel* grid : {sequence, summary}) {
            for (int column = 0; column < 3; ++column) {
                grid->setRow(0);
                grid->setColWidth(column, kAnalysisColumnWidth);
            }
        }
        sequence->setRow(0);
        sequence->setCol(0);
        sequence->setColAlignment(0, analysis::kAlignCentreCentre);
        summary->setRow(0);
        summary->setCol(2);
        summary->setColAlignment(2, analysis::kAlignCentreCentre);
    }

    analysis::GridModel& tableau = form.tabpleinin;
    for (int row = 0; row < 18; ++row) {
        tableau.setCol(0);
        tableau.setColAlignment(0, analysis::kAlignCentreCentre);
        tableau.setRow(row);
        tableau.setRowHeight(row, kTableauRowHeight);
        tableau.setText(analysis::numberText(row + 1));
    }
    for (int row = 0; row < 18; ++row) {
        tableau.setCol(1);
        tableau.setColAlignment(1, analysis::kAlignCentreCentre);
        tableau.setRow(row);
        tableau.setText(analysis::numberText(row + 19));
    }
    for (int column = 0; column < 2; ++column) {
        tableau.setRow(0);
        tableau.setColWidth(column, kTableauColumnWidth);
    }

    analysis::fillColourTable(s.colourTable);
}

} // namespace window
