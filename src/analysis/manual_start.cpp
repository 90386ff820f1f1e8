/*
 * Only startManualEntry records an event; a draw made through showManualEntry alone stays pending
 * for its caller's event.
 */
#include "manual_start.h"

#include "form_model.h"
#include "text_value.h"

#include <algorithm>
#include <cmath>

namespace analysis {

void showManualEntry(FormModel& form) {
    form.startFrame.setVisible(false);
    const double x = drawRandom(form);
    // A draw of 0.5 gives 18.5, rounded down to 18.
    form.randomNumberLabel.setText(numberText(static_cast<int>(std::clamp(std::floor(37 * x), 0.0, 36.0))));
}

void startManualEntry(FormModel& form) {
    showManualEntry(form);
    recordEvent(form, eventOf(EventKind::ManualStart));
}

} // namespace analysis
