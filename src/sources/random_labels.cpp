/*
 * Click handlers that copy a label's number into the entry box and colour it. An empty label
 * leaves both text and colour of the box unchanged.
 */
#include "random_labels.h"

#include "analysis/form_model.h"

namespace sources {

namespace {

void copyIntoEntryBox(analysis::FormModel& form, const analysis::ControlModel& label) {
    if (label.text().empty())
        return;
    form.zahlin.setText(label.text());
    form.zahlin.setBackground(analysis::colours::entryEditing);
}

} // namespace

void labzufall_Click(analysis::FormModel& form) {
    copyIntoEntryBox(form, form.labzufall);
}

void Labbetvo_Click(analysis::FormModel& form) {
    copyIntoEntryBox(form, form.Labbetvo);
}

// Goes through the random label's own handler, so both behave alike.
void Labduplikat_Click(analysis::FormModel& form) {
    labzufall_Click(form);
}

} // namespace sources
