#pragma once

namespace analysis {

class FormModel;

// "Neuanfang": hides the start frame and draws the first random number, 0 to
// 36. The file loader and the table reader run it as part of their own start.
void startManualEntry(FormModel& form);

} // namespace analysis
