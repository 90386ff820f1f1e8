#include "permanence_commands.h"

#include "analysis/colours.h"
#include "analysis/form_model.h"
#include "analysis/platform.h"
#include "analysis/spin_evaluation.h"
#include "analysis/text_value.h"
#include "permanence_writer.h"
#include "window/commands/start_choices.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace files {

namespace {

constexpr int kErrorBox = analysis::msgbox::kOkOnly | analysis::msgbox::kExclamation;

// Back to the start choices, with " Bis Ende" selected for the next file.
void showStartChoices(analysis::FormModel& form) {
    form.labanzahl.setText(std::string());
    form.Label11.setText(std::string());
    form.Option1[0].setChecked(false);
    form.Option1[1].setChecked(true);
    form.Framedatei.setVisible(false);
    form.Framestart.setVisible(true);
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

void okloadok_Click(analysis::FormModel& form) {
    analysis::AnalysisState& s = form.state;
    if (form.txtanzahlrs.text().empty()) {
        form.services.messages.show(analysis::kMissingRotationText, analysis::kMissingRotationTitle,
                                    analysis::msgbox::kOkOnly | analysis::msgbox::kCritical);
        return;
    }
    form.labanzahl.setText(std::string());
    form.Framedatei.setVisible(false);
    window::okstartneu_Click(form);

    const int count = std::clamp<int>(s.fileSpinCount, 0, analysis::kMaxRunNumber);
    if (form.Option1[1].checked()) {
        for (int d = 1; d <= count; ++d) {
            form.zahlin.setText(spinText(form, d));
            analysis::okzahl_Click(form);
        }
    } else if (form.Option1[0].checked()) {
        s.stepLoading = 1;
        form.okstep.setEnabled(true);
        form.zahlin.setBackground(analysis::colours::entryEditing);
        form.zahlin.setText(count > 0 ? spinText(form, 1) : std::string());
        form.Label15.setText(analysis::numberText(s.fileSpinCount));
        form.Label14.setText(analysis::numberText(s.runNumber + 1));
    }
}

void oklloadabbrechen_Click(analysis::FormModel& form) {
    showStartChoices(form);
}

void okstep_Click(analysis::FormModel& form) {
    const double runNumber = form.state.runNumber;
    const double step = analysis::valueOfText(form.Textstep.text());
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
        if (analysis::okzahl_Click(form) == analysis::EvaluationResult::Refused)
            break;
    }
}

void Textstep_Change(analysis::FormModel& form) {
    if (analysis::valueOfText(form.Textstep.text()) > kMaxStepLength)
        form.Textstep.setText(kDefaultStepText);
}

void installStepLengthGuard(analysis::FormModel& form) {
    form.Textstep.setChangeRule([&form] { Textstep_Change(form); });
}

PermanenceCommands::PermanenceCommands(analysis::FormModel& form, FileDialogService& dialog, DateSource& date,
                                       PermanenceFileReading& reading, SafeFileWriter writer)
    : m_form(form), m_dialog(dialog), m_date(date), m_reading(reading), m_writer(std::move(writer)) {
    installStepLengthGuard(form);
}

void PermanenceCommands::okstartfile_Click() {
    analysis::FormModel& form = m_form;
    analysis::AnalysisState& s = form.state;

    s.fileName.clear();
    const DialogChoice choice = m_dialog.show(DialogMode::Open, kOpenTitle, kFileFilter, kDialogFlags);
    s.fileName = choice.path;
    if (choice.cancelled())
        return;
    std::optional<ReadResult> read = m_reading.read(s.fileName);
    if (!read) {
        s.fileName.clear(); // as if the dialog had been cancelled
        return;
    }
    s.fileSpinCount = 0;

    ReadResult& result = *read;
    s.fileHeader = result.header;
    if (result.headerAccepted)
        s.externalSource = 1;
    switch (result.status) {
    case ReadStatus::InvalidFormat:
        form.services.messages.show(kInvalidFormatText, analysis::kErrorTitle, kErrorBox);
        showStartChoices(form);
        return;
    case ReadStatus::Unusable:
        form.services.messages.show(kUnusableFileText, analysis::kErrorTitle, kErrorBox);
        return;
    case ReadStatus::Read:
        break;
    }

    // The reader gives at most 999 spins; slots 1 to k receive them.
    const std::size_t k = std::min(result.spins.size(), kMaxFileSpins);
    std::copy_n(result.spins.begin(), k, s.spinList.begin() + 1);
    form.Label11.setText(choice.fileTitle);
    s.fileSpinCount = static_cast<std::int16_t>(k);
    form.Framedatei.setVisible(true);
    form.labanzahl.setText(analysis::numberText(static_cast<long long>(k)));
}

void PermanenceCommands::oksave_Click() {
    analysis::FormModel& form = m_form;
    analysis::AnalysisState& s = form.state;

    s.fileName.clear();
    const DialogChoice choice = m_dialog.show(DialogMode::Save, kSaveTitle, kFileFilter, kDialogFlags);
    s.fileName = choice.path;
    if (!choice.cancelled()) {
        const int n = std::clamp<int>(s.runNumber, 0, analysis::kMaxRunNumber);
        const std::span<const double> spins(s.spinList.data() + 1, static_cast<std::size_t>(n));
        if (const std::optional<SaveError> error =
                m_writer.write(s.fileName, writePermanence(spins, m_date.shortDate()))) {
            form.services.messages.show(saveFailedText(*error), analysis::kErrorTitle, kErrorBox);
            return;
        }
    }
    form.Label11.setText(choice.fileTitle);
}

} // namespace files
