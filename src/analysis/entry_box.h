#pragma once

namespace analysis {

class FormModel;

// The entry box's guard, run inside every change of its text: a text whose
// value is below 1 or above 36 is wiped, and the box turns light green.
void zahlin_Change(FormModel& form);

} // namespace analysis
