#pragma once

namespace analysis {
class FormModel;
}

namespace sources {

// A click on the random number copies it into the entry box (the entry box's
// guard wipes a 0) and colours the box light green. Nothing when the label is
// empty.
void labzufall_Click(analysis::FormModel& form);

// The same for the number the table reader recognised.
void Labbetvo_Click(analysis::FormModel& form);

// The arrow button: always copies the random number, even while its label is
// hidden.
void Labduplikat_Click(analysis::FormModel& form);

} // namespace sources
