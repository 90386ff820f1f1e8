#pragma once

namespace analysis {

class FormModel;

// What the entry box takes as typed characters: the digits, the comma and
// backspace. Every other character is swallowed before it is inserted.
bool isEntryCharacter(char16_t character);

// The entry box's guard, run inside every change of its text: a text whose
// value is below 1 or above 36 is wiped, and the box turns light green.
void guardEntryBox(FormModel& form);

// A click into the entry box empties it and colours it light green.
void clearEntryBox(FormModel& form);

// A click on the number tableau writes the number of its current cell into
// the entry box: column 0 holds 1 to 18, column 1 holds 19 to 36.
void takeTableauNumber(FormModel& form);

} // namespace analysis
