#include "start_choices.h"

#include "analysis/form_model.h"
#include "analysis/text_value.h"

#include <algorithm>
#include <cmath>

namespace window {

void okstartneu_Click(analysis::FormModel& form) {
    form.Framestart.setVisible(false);
    const double x = form.services.random.next();
    form.state.randomNumber = static_cast<std::int16_t>(std::clamp(std::floor(37 * x), 0.0, 36.0));
    form.labzufall.setText(analysis::numberText(form.state.randomNumber));
}

} // namespace window
