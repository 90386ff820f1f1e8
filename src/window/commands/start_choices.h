#pragma once

namespace analysis {
class FormModel;
}

namespace window {

// "Neuanfang": hides the start frame and draws the first random number, 0 to
// 36. The file loader and the table reader run it as part of their own start.
void okstartneu_Click(analysis::FormModel& form);

} // namespace window
