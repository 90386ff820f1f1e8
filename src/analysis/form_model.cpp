#include "form_model.h"

#include "entry_box.h"

namespace analysis {

FormModel::FormModel(Services services) : services(services) {
    zahlin.setChangeRule([this] { zahlin_Change(*this); });

    // Initial state of the controls that do not start visible, enabled or
    // unselected.
    Framedatei.setVisible(false);
    Labbetvo.setVisible(false);
    Picture1.setVisible(false);
    Picture2.setVisible(false);
    okstep.setEnabled(false);
    Option1[0].setChecked(true);
    Timer2.setEnabled(false);
}

} // namespace analysis
