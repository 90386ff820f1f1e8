#pragma once

namespace analysis {

class FormModel;

// The table reader scans every this many milliseconds.
inline constexpr int kTableScanInterval = 100;

// What the form shows once the table reader has found the table: the spins
// come from outside, the recognised number replaces the random number under
// the heading "BetVo", the scaled capture shows, "O K" is disabled, the scan
// timer runs, and the start frame goes as after "Neuanfang".
void showTableReaderStarted(FormModel& form);

// The table reader stops for good: its scan timer is switched off.
void stopTableReader(FormModel& form);

} // namespace analysis
