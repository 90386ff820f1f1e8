#pragma once

namespace analysis {

class FormModel;

// The largest rotation length: a sequence grid is N x 18 window units high,
// and that height must fit a 16-bit integer.
inline constexpr int kMaxRotationLength = 1820;
inline constexpr int kRowHeightUnits = 18;
inline constexpr int kResetColumnWidth = 500; // twips

// Applies the rotation length typed into the rotation box. Always switches the
// run-number column on; a value not above 1 or above the largest length is
// otherwise ignored without a message.
void applyRotationLength(FormModel& form);

// Resets the analysis: empties the rotation box and the six grids and zeroes
// the rotation counters. Run number, sum counters, permanence, the applied
// rotation length and a stepwise load in progress are kept.
void resetAnalysis(FormModel& form);

// Switches the temporary spin counter on or off. Off, it forgets its count.
void toggleTempCounter(FormModel& form);

// True while the player has a rotation length still to give: the rotation
// box is empty (every commit would be refused), or no length was applied
// since the start.
bool rotationLengthWanted(const FormModel& form);

} // namespace analysis
