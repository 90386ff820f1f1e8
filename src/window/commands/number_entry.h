#pragma once

namespace analysis {
class FormModel;
}

namespace window {

// Filters a character typed into the entry box before it is inserted: digits,
// the comma and backspace pass; every other code becomes 0 and is swallowed.
void zahlin_KeyPress(int& keyAscii);

// A click into the entry box empties it and colours it light green.
void zahlin_Click(analysis::FormModel& form);

// A click on the number tableau writes the number of its current cell into
// the entry box: column 0 holds 1 to 18, column 1 holds 19 to 36.
void tabpleinin_Click(analysis::FormModel& form);

} // namespace window
