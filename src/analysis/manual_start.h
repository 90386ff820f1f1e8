#pragma once

namespace analysis {

class FormModel;

// Hides the start frame and draws the first random number, 0 to 36. The file
// loader and the table reader run it as part of their own start.
void showManualEntry(FormModel& form);

// "Neuanfang": showManualEntry as a command of its own, with its event.
void startManualEntry(FormModel& form);

} // namespace analysis
