#include "permanence_commands.h"

#include "analysis/colours.h"
#include "analysis/form_model.h"
#include "analysis/manual_start.h"
#include "analysis/messages.h"
#include "analysis/spin_evaluation.h"
#include "analysis/text_value.h"
#include "permanence_writer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace files {

namespace {

// Back to the start choices, with " Bis Ende" selected for the next file.
void showStartChoices(analysis::FormModel& form) {
    form.fileSpinCountLabel.setText(std::string());
    form.fileNameLabel.setText(std::string());
    form.fromStartOption.setChecked(false);
    form.allAtOnceOption.setChecked(true);
    form.fileFrame.setVisible(false);
    form.startFrame.setVisible(true);
}

// The message of a save that failed: whatever the reason, the user is asked
// to check the name and folder chosen. Every reason is listed, so that the
// compiler points here when a new one comes.
const char* saveFailedText(SaveError error) {
    switch (error) {
    case SaveError::NoFileName:
    case SaveError::PathUnusable:
    case SaveError::LinkLoop:
    case SaveError::TargetNotRegularFile:
    case SaveError::TargetNotWritable:
    case SaveError::FolderNotWritable:
    case SaveError::NoTemporaryName:
    case SaveError::WriteFailed:
    case SaveError::ReplaceFailed:
        break;
    }
    return kSaveFailedText;
}

std::string spinText(const analysis::FormModel& form, int slot) {
    return analysis::numberText(form.state.spinList[static_cast<std::size_t>(slot)], form.decimalSeparator);
}

} // namespace

void startReplay(analysis::FormModel& form) {
    analysis::AnalysisState& s = form.state;
    if (!analysis::rotationLengthGiven(form))
        return;
    form.fileSpinCountLabel.setText(std::string());
    form.fileFrame.setVisible(false);
    analysis::startManualEntry(form);

    const int count = std::clamp<int>(s.fileSpinCount, 0, analysis::kMaxRunNumber);
    if (form.allAtOnceOption.checked()) {
        for (int d = 1; d <= count; ++d) {
            form.entryBox.setText(spinText(form, d));
            analysis::evaluateEntry(form);
        }
    } else if (form.fromStartOption.checked()) {
        s.stepwiseLoading = true;
        form.stepButton.setEnabled(true);
        form.entryBox.setBackground(analysis::colours::entryEditing);
        form.entryBox.setText(count > 0 ? spinText(form, 1) : std::string());
        form.stepSpinCountLabel.setText(analysis::numberText(s.fileSpinCount));
        form.stepPositionLabel.setText(analysis::numberText(s.runNumber + 1));
    }
}

void cancelLoading(analysis::FormModel& form) {
    showStartChoices(form);
}

void replayNextStep(analysis::FormModel& form) {
    const double runNumber = form.state.runNumber;
    const double step = analysis::valueOfText(form.stepLengthBox.text());
    // The sum is brought to a whole number, not the step: with run number 3
    // a step of 0.5 reaches 4 (3.5 goes to the even 4).
    const double sum = runNumber + step;
    // The evaluation changes the analysis only by accepting a spin, which it
    // does at most once per run number up to kMaxRunNumber, or by rejecting
    // the entry, which empties the entry box. Every other call leaves all as
    // it was, so the next call does exactly the same. The step length guard
    // keeps the step at 900 or less, so this bound is never reached in use;
    // it only keeps an enormous step from running billions of identical calls
    // (and from overflowing the 16-bit run number).
    constexpr double kMaxCalls = analysis::kMaxRunNumber + 1;
    const double calls = std::isfinite(sum) ? analysis::roundHalfEven(sum) - runNumber : sum;
    if (!(calls >= 1))
        return; // the step ends at or before the current run number
    const int n = static_cast<int>(std::min(calls, kMaxCalls));
    for (int i = 0; i < n; ++i) {
        // A refusal would repeat its message on every further call.
        if (analysis::evaluateEntry(form) == analysis::EvaluationResult::Refused)
            break;
    }
}

void guardStepLength(analysis::FormModel& form) {
    if (analysis::valueOfText(form.stepLengthBox.text()) > kMaxStepLength)
        form.stepLengthBox.setText(kDefaultStepText);
}

void installStepLengthGuard(analysis::FormModel& form) {
    form.stepLengthBox.setChangeRule([&form] { guardStepLength(form); });
}

PermanenceCommands::PermanenceCommands(analysis::FormModel& form, FileDialogService& dialog, DateSource& date,
                                       PermanenceFileReading& reading, SafeFileWriter writer)
    : m_form(form), m_dialog(dialog), m_date(date), m_reading(reading), m_writer(std::move(writer)) {
    installStepLengthGuard(form);
}

DialogChoice PermanenceCommands::chooseFile(DialogMode mode, const char* title) {
    m_form.state.fileName.clear();
    DialogChoice choice = m_dialog.show(mode, title, kFileFilter, kDialogFlags);
    m_form.state.fileName = choice.path;
    return choice;
}

void PermanenceCommands::openPermanence() {
    analysis::FormModel& form = m_form;
    analysis::AnalysisState& s = form.state;

    const DialogChoice choice = chooseFile(DialogMode::Open, kOpenTitle);
    if (choice.cancelled())
        return;
    std::optional<ReadResult> read = m_reading.read(s.fileName);
    if (!read) {
        s.fileName.clear(); // as if the dialog had been cancelled
        return;
    }
    s.fileSpinCount = 0;

    ReadResult& result = *read;
    if (result.headerAccepted)
        s.spinsFromOutside = true;
    switch (result.status) {
    case ReadStatus::InvalidFormat:
        analysis::showError(form.services.messages, kInvalidFormatText);
        showStartChoices(form);
        return;
    case ReadStatus::Unusable:
        analysis::showError(form.services.messages, kUnusableFileText);
        return;
    case ReadStatus::Read:
        break;
    }

    // The reader gives at most 999 spins; slots 1 to k receive them.
    const std::size_t k = std::min(result.spins.size(), kMaxFileSpins);
    std::copy_n(result.spins.begin(), k, s.spinList.begin() + 1);
    form.fileNameLabel.setText(choice.fileTitle);
    s.fileSpinCount = static_cast<std::int16_t>(k);
    form.fileFrame.setVisible(true);
    form.fileSpinCountLabel.setText(analysis::numberText(static_cast<long long>(k)));
}

void PermanenceCommands::savePermanence() {
    analysis::FormModel& form = m_form;
    analysis::AnalysisState& s = form.state;

    const DialogChoice choice = chooseFile(DialogMode::Save, kSaveTitle);
    if (!choice.cancelled()) {
        const int n = std::clamp<int>(s.runNumber, 0, analysis::kMaxRunNumber);
        const std::span<const double> spins(s.spinList.data() + 1, static_cast<std::size_t>(n));
        if (const std::optional<SaveError> error =
                m_writer.write(s.fileName, writePermanence(spins, m_date.shortDate()))) {
            analysis::showError(form.services.messages, saveFailedText(*error));
            return;
        }
    }
    form.fileNameLabel.setText(choice.fileTitle);
}

} // namespace files
