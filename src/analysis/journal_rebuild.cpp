/*
 * Makes a form again by putting the recorded inputs of an event back into the controls and then
 * running the command that reads them. Events have to come in journal order, as a command works on
 * the state the earlier ones left. Random numbers are taken from the event being run. Some kinds
 * run no command and only put back a box, an option or the file name.
 */
#include "journal_rebuild.h"

#include "file_replay.h"
#include "manual_start.h"
#include "rotation_commands.h"
#include "spin_evaluation.h"
#include "table_reader_start.h"
#include "text_value.h"

namespace analysis {

namespace {

// The tableau's current cell is the one clicked last: the cell of the number
// it wrote into the entry box.
void selectTableauCell(GridModel& tableau, const std::string& numberText) {
    const auto number = roundToInt16(valueOfText(numberText));
    // A text without a number from 1 to 36 leaves the current cell where it was.
    if (!number || *number < 1 || *number > 36)
        return;
    // Counting from 0 gives the cell: 23 becomes 22, which is row 4 of column 1.
    tableau.setRow((*number - 1) % 18);
    tableau.setCol((*number - 1) / 18);
}

} // namespace

// The two services are declared before the form, so they exist when it is given them.
RebuiltForm::RebuiltForm(char decimalSeparator) : m_form(Services{m_messages, m_random}) {
    m_form.decimalSeparator = decimalSeparator;
    installStepLengthGuard(m_form);
}

void RebuiltForm::apply(std::span<const JournalEvent> events) {
    for (const JournalEvent& event : events)
        apply(event);
}

void RebuiltForm::apply(const JournalEvent& event) {
    FormModel& form = m_form;
    // The source keeps a pointer to these draws, not a copy, and starts again at the first, so
    // this comes before any command.
    m_random.use(event.draws);
    switch (event.kind) {
    case EventKind::RotationApplied:
        form.rotationLengthBox.setText(event.text);
        applyRotationLength(form);
        break;
    case EventKind::SpinEntered:
    case EventKind::EntryNotTaken:
        if (event.source == SpinSource::Tableau)
            selectTableauCell(form.numberTableau, event.text);
        form.rotationLengthBox.setText(event.rotationText);
        form.entryBox.setText(event.text);
        // Colour and source follow the text, because the entry box's guard, run by a change of
        // text, sets them to light green and Typed.
        form.entryBox.setBackground(event.entryBackground);
        form.entrySource = event.source;
        form.entryPicture = event.picture;
        evaluateEntry(form);
        break;
    case EventKind::AnalysisReset:
        resetAnalysis(form);
        break;
    case EventKind::TempCounterToggled:
        toggleTempCounter(form);
        break;
    case EventKind::ManualStart:
        startManualEntry(form);
        break;
    case EventKind::PermanenceOpened:
        form.state.fileName = event.path;
        takeOpenedPermanence(form, {.outcome = event.outcome,
                                    .headerAccepted = event.headerAccepted,
                                    .fileTitle = event.text,
                                    .spins = event.spins.values()});
        break;
    case EventKind::ReplayStarted:
        form.allAtOnceOption.setChecked(event.allAtOnce);
        form.fromStartOption.setChecked(!event.allAtOnce);
        form.rotationLengthBox.setText(event.rotationText);
        beginReplay(form);
        break;
    case EventKind::StepReplayed:
        // Only the length is put back: the spins of the step follow as events and would otherwise
        // be entered twice.
        form.stepLengthBox.setText(event.text);
        break;
    case EventKind::LoadingCancelled:
        cancelLoading(form);
        break;
    case EventKind::PermanenceSaved:
        form.state.fileName = event.path;
        showSavedFileName(form, event.text);
        break;
    case EventKind::FileNameLeft:
        form.state.fileName = event.path;
        break;
    case EventKind::TableReaderStarted:
        showTableReaderStarted(form);
        break;
    case EventKind::TableReaderStopped:
        stopTableReader(form);
        break;
    case EventKind::EntryRestored:
        form.entryBox.setText(event.text);
        form.entrySource = SpinSource::Typed;
        break;
    case EventKind::StepLengthRestored:
        form.stepLengthBox.setText(event.text);
        break;
    case EventKind::ReplayChoiceRestored:
        form.allAtOnceOption.setChecked(event.allAtOnce);
        form.fromStartOption.setChecked(!event.allAtOnce);
        break;
    case EventKind::Undone:
    case EventKind::Redone:
        break; // effectiveEvents has taken them out
    }
}

} // namespace analysis
