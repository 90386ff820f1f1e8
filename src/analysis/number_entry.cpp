/*
 * Keeps the entry box's text, colour and source in step. A change of text runs the guard, which
 * sets the source to Typed, so code that writes a number from elsewhere names its source
 * afterwards.
 */
#include "number_entry.h"

#include "form_model.h"
#include "text_value.h"

namespace analysis {

bool isEntryCharacter(char16_t character) {
    return (character >= u'0' && character <= u'9') || character == u',' || character == u'\b';
}

void guardEntryBox(FormModel& form) {
    // A new text is typed, unless the command that wrote it says otherwise
    // after writing it.
    form.entrySource = SpinSource::Typed;
    const double value = valueOfText(form.entryBox.text());
    if (value < 1 || value > 36)
        form.entryBox.setText(std::string());
    form.entryBox.setBackground(colours::entryEditing);
}

void clearEntryBox(FormModel& form) {
    form.entryBox.setText(std::string());
    form.entrySource = SpinSource::Typed;
    form.entryBox.setBackground(colours::entryEditing);
}

void takeTableauNumber(FormModel& form) {
    const int row = form.numberTableau.row();
    switch (form.numberTableau.col()) {
    case 0:
        form.entryBox.setText(numberText(row + 1));
        break;
    case 1:
        // Row 4 of this column gives 23.
        form.entryBox.setText(numberText(row + 19));
        break;
    default:
        // Any other column leaves both the box and its source as they were.
        return;
    }
    // Set last, or the guard would turn it back to Typed.
    form.entrySource = SpinSource::Tableau;
}

} // namespace analysis
