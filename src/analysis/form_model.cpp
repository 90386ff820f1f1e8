#include "form_model.h"

#include "chances.h"
#include "number_entry.h"
#include "text_value.h"

namespace analysis {

namespace {

constexpr int kAnalysisColumnWidth = 500; // twips
constexpr int kTableauColumnWidth = 700;
constexpr int kTableauRowHeight = 400;
constexpr int kTableauRows = 18;

// Columns of 500 twips; the run number of a sequence grid and the excess of
// a summary grid centred.
void setUpAnalysisGrids(FormModel& form) {
    for (const Chance& chance : kChances) {
        GridModel& sequence = form.*chance.sequenceGrid;
        GridModel& summary = form.*chance.summaryGrid;
        for (GridModel* grid : {&sequence, &summary}) {
            for (int column = 0; column < 3; ++column)
                grid->setColWidth(column, kAnalysisColumnWidth);
        }
        sequence.setColAlignment(0, ColumnAlignment::CentreCentre);
        summary.setRow(0);
        summary.setCol(2);
        summary.setColAlignment(2, ColumnAlignment::CentreCentre);
    }
}

// The numbers 1 to 36, manque in the first column and passe in the second,
// each ascending from the top. The current cell ends on row 0 of column 1.
void fillNumberTableau(GridModel& tableau) {
    for (int column = 0; column < 2; ++column) {
        tableau.setCol(column);
        tableau.setColAlignment(column, ColumnAlignment::CentreCentre);
        tableau.setColWidth(column, kTableauColumnWidth);
        for (int row = 0; row < kTableauRows; ++row) {
            tableau.setRow(row);
            tableau.setRowHeight(row, kTableauRowHeight);
            tableau.setText(numberText(row + 1 + kTableauRows * column));
        }
    }
    tableau.setRow(0);
}

} // namespace

FormModel::FormModel(Services services) : services(services) {
    entryBox.setChangeRule([this] { guardEntryBox(*this); });

    // Initial state of the controls that do not start visible, enabled or
    // unselected.
    fileFrame.setVisible(false);
    recognisedNumberLabel.setVisible(false);
    captureBox.setVisible(false);
    captureView.setVisible(false);
    stepButton.setEnabled(false);
    fromStartOption.setChecked(true);
    scanTimer.setEnabled(false);

    setUpAnalysisGrids(*this);
    fillNumberTableau(numberTableau);
}

} // namespace analysis
