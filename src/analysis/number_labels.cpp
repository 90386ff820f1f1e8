/*
 * Puts numbers from the labels or the table reader into the entry box. The text is written first
 * and the source after it, since the box's guard resets the source to Typed.
 */
#include "number_labels.h"

#include "form_model.h"

namespace analysis {

namespace {

// False when the label is empty and nothing was copied.
bool copyIntoEntryBox(FormModel& form, const ControlModel& label) {
    if (label.text().empty())
        return false;
    form.entryBox.setText(label.text());
    form.entryBox.setBackground(colours::entryEditing);
    // True even for a label of 0, whose text the guard wipes: the source is then still set.
    return true;
}

} // namespace

void copyRandomNumber(FormModel& form) {
    if (copyIntoEntryBox(form, form.randomNumberLabel))
        form.entrySource = SpinSource::RandomNumber;
}

void copyRecognisedNumber(FormModel& form) {
    if (copyIntoEntryBox(form, form.recognisedNumberLabel))
        form.entrySource = SpinSource::TableReader;
}

void enterReadNumber(FormModel& form, int number, std::string pictureName) {
    form.entryBox.setText(std::to_string(number));
    form.entryBox.setBackground(colours::entryEditing);
    form.entrySource = SpinSource::TableReader;
    form.entryPicture = std::move(pictureName);
}

} // namespace analysis
