#include "rotation_commands.h"

#include "form_model.h"
#include "text_value.h"

namespace analysis {

void okanzahlrs_Click(FormModel& form) {
    AnalysisState& s = form.state;
    s.rotationConfirmed = 1;

    const double value = valueOfText(form.txtanzahlrs.text());
    if (!(value > 1))
        return;
    const auto length = roundToInt16(value);
    if (!length || *length > kMaxRotationLength)
        return;

    s.rotationLength = *length;
    for (GridModel* grid : {&form.tabrs, &form.tabgu, &form.tabmp}) {
        grid->setHeight(s.rotationLength * kRowHeightUnits);
        grid->setRows(s.rotationLength);
    }
    s.rotationPos = 0;
}

void okneuanfang_Click(FormModel& form) {
    AnalysisState& s = form.state;
    form.txtanzahlrs.setText(std::string());

    for (GridModel* grid :
         {&form.tabrs, &form.tabrsgv, &form.tabgu, &form.tabgugv, &form.tabmp, &form.tabmpgv}) {
        grid->setRows(1);
        grid->setCols(3);
    }
    for (GridModel* grid :
         {&form.tabrs, &form.tabgu, &form.tabmp, &form.tabrsgv, &form.tabgugv, &form.tabmpgv}) {
        for (int column = 0; column < 3; ++column) {
            grid->setColWidth(column, kResetColumnWidth);
            grid->setCellText(0, column, std::string());
            grid->setCellBackground(0, column, colours::plainCell);
        }
    }
    form.tabrs.setColAlignment(0, kAlignCentreTop);
    form.tabrsgv.setColAlignment(2, kAlignCentreTop);

    s.rotationCount = 0;
    s.rotationConfirmed = 0;
    s.rotRed = s.rotBlack = s.rotEven = s.rotOdd = s.rotManque = s.rotPasse = 0;
    s.rotationPos = 0;
}

void Label29_Click(FormModel& form) {
    AnalysisState& s = form.state;
    if (form.Label29.background() == colours::windowGrey) {
        form.Label29.setBackground(colours::tempCounterOn);
        s.tempCounterOn = 1;
    } else {
        form.Label29.setBackground(colours::windowGrey);
        s.tempCounterOn = 0;
        s.tempCounter = 0;
        form.Label29.setText(std::string());
    }
}

} // namespace analysis
