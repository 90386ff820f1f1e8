#pragma once

#include <string>

namespace analysis {

class FormModel;

// A click on the random number, or on the arrow beside it, copies it into
// the entry box (the entry box's guard wipes a 0) and colours the box light
// green. Nothing when the label is empty. The arrow copies even while the
// label is hidden.
void copyRandomNumber(FormModel& form);

// The same for the number the table reader recognised.
void copyRecognisedNumber(FormModel& form);

// A number the reader of a table the player taught has read, into the entry
// box as the table reader puts its number there, with the name its picture
// is kept under for the spin's event.
void enterReadNumber(FormModel& form, int number, std::string pictureName);

} // namespace analysis
