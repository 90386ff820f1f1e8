#include "form_model.h"

#include "entry_box.h"

namespace analysis {

FormModel::FormModel(Services services) : services(services) {
    zahlin.setChangeRule([this] { zahlin_Change(*this); });
}

} // namespace analysis
