#include "number_entry.h"

#include "analysis/form_model.h"
#include "analysis/text_value.h"

namespace window {

void zahlin_KeyPress(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!(digit || keyAscii == 8 || keyAscii == ','))
        keyAscii = 0;
}

void zahlin_Click(analysis::FormModel& form) {
    form.zahlin.setText(std::string());
    form.zahlin.setBackground(analysis::colours::entryEditing);
}

void tabpleinin_Click(analysis::FormModel& form) {
    const int row = form.tabpleinin.row();
    switch (form.tabpleinin.col()) {
    case 0:
        form.zahlin.setText(analysis::numberText(row + 1));
        break;
    case 1:
        form.zahlin.setText(analysis::numberText(row + 19));
        break;
    default:
        break;
    }
}

} // namespace window
