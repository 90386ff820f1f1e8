#include "file_replay.h"

#include "colours.h"
#include "form_model.h"
#include "manual_start.h"
#include "spin_evaluation.h"
#include "text_value.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

// The permanence file reader gives at most this many items.
constexpr std::size_t kMaxTakenSpins = kMaxRunNumber - 1;

// Back to the start choices, with " Bis Ende" selected for the next file.
void showStartChoices(FormModel& form) {
    form.fileSpinCountLabel.setText(std::string());
    form.fileNameLabel.setText(std::string());
    form.fromStartOption.setChecked(false);
    form.allAtOnceOption.setChecked(true);
    form.fileFrame.setVisible(false);
    form.startFrame.setVisible(true);
}

// While it lives, the events of the spins evaluated are marked as the
// replay's or the step's.
class Replaying {
public:
    explicit Replaying(FormModel& form) : m_form(form) { m_form.replaying = true; }
    ~Replaying() { m_form.replaying = false; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    FormModel& m_form;
};

std::string spinText(const FormModel& form, int slot) {
    return numberText(form.state.spinList[static_cast<std::size_t>(slot)], form.decimalSeparator);
}

} // namespace

void takeOpenedPermanence(FormModel& form, const OpenedPermanence& opened) {
    AnalysisState& s = form.state;
    s.fileSpinCount = 0;
    if (opened.headerAccepted)
        s.spinsFromOutside = true;
    JournalEvent event = eventOf(EventKind::PermanenceOpened, opened.fileTitle);
    event.outcome = opened.outcome;
    event.headerAccepted = opened.headerAccepted;
    event.path = s.fileName;
    switch (opened.outcome) {
    case OpenOutcome::InvalidFormat:
        showStartChoices(form);
        recordEvent(form, std::move(event));
        return;
    case OpenOutcome::Unusable:
        recordEvent(form, std::move(event));
        return;
    case OpenOutcome::Read:
        break;
    }

    const std::size_t k = std::min(opened.spins.size(), kMaxTakenSpins);
    std::copy_n(opened.spins.begin(), k, s.spinList.begin() + 1);
    form.fileNameLabel.setText(opened.fileTitle);
    s.fileSpinCount = static_cast<std::int16_t>(k);
    form.fileFrame.setVisible(true);
    form.fileSpinCountLabel.setText(numberText(static_cast<long long>(k)));
    event.spins = FileItems(
        std::vector<double>(opened.spins.begin(), opened.spins.begin() + static_cast<std::ptrdiff_t>(k)));
    recordEvent(form, std::move(event));
}

int beginReplay(FormModel& form) {
    AnalysisState& s = form.state;
    JournalEvent event = eventOf(EventKind::ReplayStarted);
    event.allAtOnce = form.allAtOnceOption.checked();
    event.rotationText = form.rotationLengthBox.text();
    if (!rotationLengthGiven(form)) {
        recordEvent(form, std::move(event));
        return -1;
    }
    form.fileSpinCountLabel.setText(std::string());
    form.fileFrame.setVisible(false);
    showManualEntry(form);

    const int count = std::clamp<int>(s.fileSpinCount, 0, kMaxRunNumber);
    const bool allAtOnce = event.allAtOnce;
    if (!allAtOnce && form.fromStartOption.checked()) {
        s.stepwiseLoading = true;
        form.stepButton.setEnabled(true);
        form.entryBox.setBackground(colours::entryEditing);
        form.entryBox.setText(count > 0 ? spinText(form, 1) : std::string());
        form.entrySource = SpinSource::File;
        form.stepSpinCountLabel.setText(numberText(s.fileSpinCount));
        form.stepPositionLabel.setText(numberText(s.runNumber + 1));
    }
    recordEvent(form, std::move(event));
    return allAtOnce ? count : 0;
}

void startReplay(FormModel& form) {
    const int count = beginReplay(form);
    const Replaying replaying(form);
    for (int d = 1; d <= count; ++d) {
        form.entryBox.setText(spinText(form, d));
        form.entrySource = SpinSource::File;
        // Each spin is written into the entry box as if typed: what the box
        // held is an event even where it committed nothing.
        commitEntry(form);
    }
}

void cancelLoading(FormModel& form) {
    showStartChoices(form);
    recordEvent(form, eventOf(EventKind::LoadingCancelled));
}

void replayNextStep(FormModel& form) {
    recordEvent(form, eventOf(EventKind::StepReplayed, form.stepLengthBox.text()));
    const double runNumber = form.state.runNumber;
    const double step = valueOfText(form.stepLengthBox.text());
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
    constexpr double kMaxCalls = kMaxRunNumber + 1;
    const double calls = std::isfinite(sum) ? roundHalfEven(sum) - runNumber : sum;
    if (!(calls >= 1))
        return; // the step ends at or before the current run number
    const int n = static_cast<int>(std::min(calls, kMaxCalls));
    const Replaying replaying(form);
    for (int i = 0; i < n; ++i) {
        // A refusal would repeat its message on every further call.
        if (evaluateEntry(form) == EvaluationResult::Refused)
            break;
    }
}

void guardStepLength(FormModel& form) {
    if (valueOfText(form.stepLengthBox.text()) > kMaxStepLength)
        form.stepLengthBox.setText(kDefaultStepText);
}

void installStepLengthGuard(FormModel& form) {
    form.stepLengthBox.setChangeRule([&form] { guardStepLength(form); });
}

void showSavedFileName(FormModel& form, const std::string& fileTitle) {
    form.fileNameLabel.setText(fileTitle);
    JournalEvent event = eventOf(EventKind::PermanenceSaved, fileTitle);
    event.path = form.state.fileName;
    recordEvent(form, std::move(event));
}

void leaveFileName(FormModel& form, const std::filesystem::path& fileName) {
    form.state.fileName = fileName;
    JournalEvent event = eventOf(EventKind::FileNameLeft);
    event.path = fileName;
    recordEvent(form, std::move(event));
}

} // namespace analysis
