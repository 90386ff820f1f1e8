#pragma once

namespace analysis {

class FormModel;

// A click on the random number, or on the arrow beside it, copies it into
// the entry box (the entry box's guard wipes a 0) and colours the box light
// green. Nothing when the label is empty. The arrow copies even while the
// label is hidden.
void copyRandomNumber(FormModel& form);

// The same for the number the table reader recognised.
void copyRecognisedNumber(FormModel& form);

} // namespace analysis
