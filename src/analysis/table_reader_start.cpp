/*
 * Switches a form into and out of reading spins from the table, and records each switch as an
 * event.
 */
#include "table_reader_start.h"

#include "form_model.h"
#include "manual_start.h"

namespace analysis {

void showTableReaderStarted(FormModel& form) {
    form.state.spinsFromOutside = true;

    form.fileNameHeading.setVisible(false);
    form.numberHeading.setText("BetVo");
    form.captureBox.setVisible(false);
    form.randomNumberLabel.setVisible(false);
    form.recognisedNumberLabel.setVisible(true);
    form.randomNumberLabel.setText("");
    form.captureView.setVisible(true);
    form.evaluateButton.setEnabled(false);

    // The interval is set before the timer is enabled, so a listener told of the enabling already
    // finds the right one.
    form.scanTimer.setInterval(kTableScanInterval);
    form.scanTimer.setEnabled(true);

    showManualEntry(form);
    // Recorded last, because an event log may read the state the command has left.
    recordEvent(form, eventOf(EventKind::TableReaderStarted));
}

void stopTableReader(FormModel& form) {
    form.scanTimer.setEnabled(false);
    recordEvent(form, eventOf(EventKind::TableReaderStopped));
}

} // namespace analysis
