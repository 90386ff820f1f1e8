#include "number_labels.h"

#include "form_model.h"

namespace analysis {

namespace {

void copyIntoEntryBox(FormModel& form, const ControlModel& label) {
    if (label.text().empty())
        return;
    form.entryBox.setText(label.text());
    form.entryBox.setBackground(colours::entryEditing);
}

} // namespace

void copyRandomNumber(FormModel& form) {
    copyIntoEntryBox(form, form.randomNumberLabel);
}

void copyRecognisedNumber(FormModel& form) {
    copyIntoEntryBox(form, form.recognisedNumberLabel);
}

} // namespace analysis
