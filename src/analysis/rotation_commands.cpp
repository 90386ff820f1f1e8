#include "rotation_commands.h"

#include "chances.h"
#include "form_model.h"
#include "text_value.h"

namespace analysis {

void applyRotationLength(FormModel& form) {
    AnalysisState& s = form.state;
    s.showRunNumbers = true;
    recordEvent(form, eventOf(EventKind::RotationApplied, form.rotationLengthBox.text()));

    const double value = valueOfText(form.rotationLengthBox.text());
    if (!(value > 1))
        return;
    const auto length = roundToInt16(value);
    if (!length || *length > kMaxRotationLength)
        return;

    s.rotationLength = *length;
    for (const Chance& chance : kChances) {
        GridModel& sequence = form.*chance.sequenceGrid;
        sequence.setHeight(s.rotationLength * kRowHeightUnits);
        sequence.setRows(s.rotationLength);
    }
    s.rotationPos = 0;
}

void resetAnalysis(FormModel& form) {
    AnalysisState& s = form.state;
    recordEvent(form, eventOf(EventKind::AnalysisReset));
    form.rotationLengthBox.setText(std::string());

    for (const Chance& chance : kChances) {
        for (GridModel* grid : {&(form.*chance.sequenceGrid), &(form.*chance.summaryGrid)}) {
            grid->setRows(1);
            grid->setCols(3);
            for (int column = 0; column < 3; ++column) {
                grid->setColWidth(column, kResetColumnWidth);
                grid->setCellText(0, column, std::string());
                grid->setCellBackground(0, column, colours::plainCell);
            }
        }
    }
    // Only the red/black pair has its alignment set back; the other grids
    // keep theirs.
    form.redBlackGrid.setColAlignment(0, ColumnAlignment::CentreTop);
    form.redBlackSummaryGrid.setColAlignment(2, ColumnAlignment::CentreTop);

    s.rotationCount = 0;
    s.showRunNumbers = false;
    s.rotRed = s.rotBlack = s.rotEven = s.rotOdd = s.rotManque = s.rotPasse = 0;
    s.rotationPos = 0;
}

void toggleTempCounter(FormModel& form) {
    AnalysisState& s = form.state;
    recordEvent(form, eventOf(EventKind::TempCounterToggled));
    s.tempCounterOn = !s.tempCounterOn;
    form.tempCounterLabel.setBackground(s.tempCounterOn ? colours::tempCounterOn : colours::windowGrey);
    if (!s.tempCounterOn) {
        s.tempCounter = 0;
        form.tempCounterLabel.setText(std::string());
    }
}

bool rotationLengthWanted(const FormModel& form) {
    return form.rotationLengthBox.text().empty() || form.state.rotationLength == 0;
}

} // namespace analysis
