#include "entry_box.h"

#include "form_model.h"
#include "text_value.h"

namespace analysis {

void zahlin_Change(FormModel& form) {
    const double value = valueOfText(form.zahlin.text());
    if (value < 1 || value > 36)
        form.zahlin.setText(std::string());
    form.zahlin.setBackground(colours::entryEditing);
}

} // namespace analysis
