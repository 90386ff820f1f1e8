#pragma once

namespace analysis {
class FormModel;
}

namespace window {

// Start-up, run once before the window is first shown: the analysis state's
// start values, the signature and colour tables, the column widths and
// alignments of the six analysis grids and the number tableau 1 to 36. The
// random generator seeds itself from the clock when it is made.
void Form_Load(analysis::FormModel& form);

} // namespace window
