#include "permanence_commands.h"

#include "analysis/form_model.h"
#include "analysis/messages.h"
#include "permanence_writer.h"

#include <algorithm>
#include <span>

namespace files {

namespace {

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
    case SaveError::DiskFull:
    case SaveError::ReplaceFailed:
    case SaveError::TargetNotReadable:
    case SaveError::RewriteFailed:
        break;
    }
    return kSaveFailedText;
}

} // namespace

PermanenceCommands::PermanenceCommands(analysis::FormModel& form, FileDialogService& dialog, DateSource& date,
                                       PermanenceFileReading& reading, SafeFileWriter writer)
    : m_form(form), m_dialog(dialog), m_date(date), m_reading(reading), m_writer(std::move(writer)) {
    analysis::installStepLengthGuard(form);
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
    if (choice.cancelled()) {
        analysis::leaveFileName(form, choice.path);
        return;
    }
    std::optional<ReadResult> read = m_reading.read(s.fileName);
    if (!read) {
        analysis::leaveFileName(form, {}); // as if the dialog had been cancelled
        return;
    }
    const ReadResult& result = *read;
    analysis::OpenedPermanence opened{
        .headerAccepted = result.headerAccepted, .fileTitle = choice.fileTitle, .spins = result.spins};
    switch (result.status) {
    case ReadStatus::InvalidFormat:
        analysis::showError(form.services.messages, kInvalidFormatText);
        opened.outcome = analysis::OpenOutcome::InvalidFormat;
        break;
    case ReadStatus::Unusable:
        analysis::showError(form.services.messages, kUnusableFileText);
        opened.outcome = analysis::OpenOutcome::Unusable;
        break;
    case ReadStatus::Read:
        opened.outcome = analysis::OpenOutcome::Read;
        break;
    }
    analysis::takeOpenedPermanence(form, opened);
}

void PermanenceCommands::savePermanence() {
    analysis::FormModel& form = m_form;
    analysis::AnalysisState& s = form.state;

    const DialogChoice choice = chooseFile(DialogMode::Save, kSaveTitle);
    if (!choice.cancelled()) {
        const int n = std::clamp<int>(s.runNumber, 0, analysis::kMaxRunNumber);
        const std::span<const double> spins(s.spinList.data() + 1, static_cast<std::size_t>(n));
        std::string systemText;
        if (const std::optional<SaveError> error =
                m_writer.write(s.fileName, writePermanence(spins, m_date.shortDate()), &systemText)) {
            form.services.diagnostics.failure(analysis::DiagnosticTopic::Save,
                                              saveFailureText(s.fileName, *error, systemText));
            analysis::leaveFileName(form, choice.path);
            analysis::showError(form.services.messages, saveFailedText(*error));
            return;
        }
    }
    analysis::showSavedFileName(form, choice.fileTitle);
}

} // namespace files
