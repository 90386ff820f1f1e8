/*
 * Takes the text of the entry box through to a counted, marked and stored spin. evaluateEntry
 * checks the preconditions, advances run number and rotation position, closes a full rotation,
 * reads the number and then updates grids, counters and permanence. The helpers share the form's
 * state and rely on that order, since rows are derived from the position already advanced. A copy
 * of the entry is taken early because the box may hold other text by the time the event is
 * recorded.
 */
#include "spin_evaluation.h"

#include "chances.h"
#include "form_model.h"
#include "messages.h"
#include "text_value.h"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

// The sequence grids grow to hold a row they are asked to write: after a
// reset they have one row while the old rotation length stays in force.
void ensureRow(GridModel& grid, int row) {
    if (row >= grid.rows())
        grid.setRows(row + 1);
}

// Runs once the position has passed the rotation length, and before the new spin is marked, so the
// counters still hold just the old rotation. The steps are to add a summary row, clear the
// sequence grids, write the results and start again at position 1 for the spin being evaluated.
void closeRotation(FormModel& form) {
    AnalysisState& s = form.state;
    for (const Chance& chance : kChances) {
        GridModel& summary = form.*chance.summaryGrid;
        summary.setRows(summary.rows() + 1);
    }
    ++s.rotationCount;

    for (const Chance& chance : kChances) {
        GridModel& sequence = form.*chance.sequenceGrid;
        // After a reset a grid can have fewer rows than the rotation length, and rows it lacks
        // must not be written.
        const int lastRow = std::min<int>(s.rotationLength, sequence.rows());
        for (int row = 0; row < lastRow; ++row) {
            sequence.setCellText(row, 0, std::string());
            sequence.setCellBackground(row, 1, colours::plainCell);
            sequence.setCellBackground(row, 2, colours::plainCell);
        }
    }

    // Rows count from 0, so the first rotation fills row 0. As the grids grew by one row
    // beforehand, a one-row grid keeps a spare row below the result.
    const int summaryRow = s.rotationCount - 1;
    for (const Chance& chance : kChances) {
        GridModel& summary = form.*chance.summaryGrid;
        const int first = s.*chance.rotFirst;
        const int second = s.*chance.rotSecond;
        // Seven hits against five colour column 0 and write 2 into column 2. A tie colours both
        // sides as neutral and writes no number.
        if (first > second) {
            summary.setCellBackground(summaryRow, 0, colours::winner);
            summary.setCellText(summaryRow, 2, numberText(first - second));
        } else if (second > first) {
            summary.setCellBackground(summaryRow, 1, colours::winner);
            summary.setCellText(summaryRow, 2, numberText(second - first));
        } else {
            summary.setCellBackground(summaryRow, 0, colours::neutralEntry);
            summary.setCellBackground(summaryRow, 1, colours::neutralEntry);
        }
    }

    s.rotationPos = 1;
    for (const Chance& chance : kChances) {
        s.*chance.rotFirst = 0;
        s.*chance.rotSecond = 0;
    }
}

// Needs the position and currentNumber already set for this spin. The sum counters run on across
// rotations, while the rotation counters are zeroed by closeRotation.
void markSpin(FormModel& form) {
    AnalysisState& s = form.state;
    const int row = s.rotationPos - 1;
    for (const Chance& chance : kChances) {
        GridModel& sequence = form.*chance.sequenceGrid;
        switch (chance.side(s.currentNumber)) {
        case Side::First:
            ++(s.*chance.sumFirst);
            ++(s.*chance.rotFirst);
            ensureRow(sequence, row);
            sequence.setCellBackground(row, 1, colours::firstSideMarked);
            break;
        case Side::Second:
            ++(s.*chance.sumSecond);
            ++(s.*chance.rotSecond);
            ensureRow(sequence, row);
            sequence.setCellBackground(row, 2, colours::secondSideMarked);
            break;
        // The spin still uses up its row, which stays unmarked in this grid.
        case Side::Neither:
            break;
        }
    }
}

void showCounters(FormModel& form) {
    const AnalysisState& s = form.state;
    for (const Chance& chance : kChances) {
        (form.*chance.labelFirst).setText(numberText(s.*chance.sumFirst));
        (form.*chance.labelSecond).setText(numberText(s.*chance.sumSecond));
    }
    form.runNumberBox.setText(numberText(s.runNumber));
}

// The last step of an evaluation during a stepwise load: the next spin of the
// file waits in the entry box, or the load ends.
void feedNextFileSpin(FormModel& form) {
    AnalysisState& s = form.state;
    // Run numbers start at 1 and index spinList directly. In a file of five spins, the evaluation
    // of run 5 gives 6 here and ends the load. The run number itself is raised by the next
    // evaluation, not here.
    const int next = s.runNumber + 1;
    if (next > s.fileSpinCount) {
        s.stepwiseLoading = false;
        form.entryBox.setText(std::string());
        form.entryBox.setBackground(colours::entryEvaluated);
        form.stepPositionLabel.setText(std::string());
        form.stepSpinCountLabel.setText(std::string());
    } else {
        form.entryBox.setText(numberText(s.spinList[static_cast<std::size_t>(next)], form.decimalSeparator));
        // evaluateEntry has already set the source back to Typed, so a spin from the file must be
        // marked again each time.
        form.entrySource = SpinSource::File;
        form.stepPositionLabel.setText(numberText(next));
    }
}

// The entry box, and the rotation box it is taken under, as an evaluation
// found them.
struct Entry {
    std::string text;
    Colour background;
    SpinSource source;
    std::string rotationText;
    std::string picture;
};

Entry entryOf(const FormModel& form) {
    return {form.entryBox.text(), form.entryBox.background(), form.entrySource, form.rotationLengthBox.text(),
            form.entryPicture};
}

// The event of an evaluation, with the entry as it was evaluated.
void recordSpin(FormModel& form, EventKind kind, const Entry& entry) {
    JournalEvent event = eventOf(kind, entry.text);
    event.source = entry.source;
    event.entryBackground = entry.background;
    event.rotationText = entry.rotationText;
    event.picture = entry.picture;
    event.replayed = form.replaying;
    recordEvent(form, std::move(event));
}

} // namespace

bool rotationLengthGiven(FormModel& form) {
    // Tests just for text, not for a usable number. Rotations are closed by the length last
    // applied to the state, not by what stands in the box.
    if (!form.rotationLengthBox.text().empty())
        return true;
    form.services.messages.show(kMissingRotationText, kMissingRotationTitle, MessageButtons::Ok,
                                MessageIcon::Stop);
    return false;
}

EvaluationResult evaluateEntry(FormModel& form) {
    AnalysisState& s = form.state;

    if (!rotationLengthGiven(form))
        return EvaluationResult::Refused;
    if (form.entryBox.text().empty())
        return EvaluationResult::Skipped;
    // The permanence has no slot beyond run number 1000: refuse the entry
    // before anything changes.
    if (s.runNumber >= kMaxRunNumber) {
        showError(form.services.messages, kPermanenceFullText);
        return EvaluationResult::Refused;
    }

    // The next entry is taken as typed unless its writer says otherwise.
    const Entry entry = entryOf(form);
    form.entrySource = SpinSource::Typed;
    form.entryPicture.clear();
    ++s.runNumber;
    ++s.rotationPos;

    // With a length of 10 the eleventh spin arrives at position 11, closes the rotation and
    // becomes position 1 of the next.
    if (s.rotationPos > s.rotationLength)
        closeRotation(form);

    if (s.showRunNumbers) {
        const int row = s.rotationPos - 1;
        for (const Chance& chance : kChances) {
            GridModel& sequence = form.*chance.sequenceGrid;
            ensureRow(sequence, row);
            sequence.setCellText(row, 0, numberText(s.runNumber));
        }
    }

    // Drawn before the entry is read, so an entry that turns out to be no spin also uses up a
    // random value.
    if (!s.spinsFromOutside) {
        // A random number 1 to 36 for the user's own use.
        const double r = drawRandom(form);
        // An r of 0 gives 1, 0.5 gives 19 and 0.99 gives 36. The clamp holds the result in range
        // should r lie outside 0 to 1.
        form.randomNumberLabel.setText(
            numberText(static_cast<int>(std::clamp(std::floor(r * 36 + 1), 1.0, 36.0))));
    }

    const auto number = roundToInt16(valueOfText(form.entryBox.text()));
    // The range is checked after rounding, so a value of 36.4 passes as 36. Zero is accepted as a
    // spin.
    if (!number || *number < 0 || *number > 36) {
        form.entryBox.setText("??");
        // Both counters go back, so the next entry gets the same run number and row. A rotation
        // closed above stays closed: its position returns to 0 and the next entry opens the new
        // rotation.
        --s.runNumber;
        --s.rotationPos;
        recordSpin(form, EventKind::EntryNotTaken, entry);
        return EvaluationResult::Skipped;
    }
    s.currentNumber = *number;

    // During a stepwise load the box keeps its colour until feedNextFileSpin ends the load.
    if (!s.stepwiseLoading)
        form.entryBox.setBackground(colours::entryEvaluated);

    if (s.tempCounterOn) {
        ++s.tempCounter;
        form.tempCounterLabel.setText(numberText(s.tempCounter));
    }

    markSpin(form);
    showCounters(form);
    // The check against kMaxRunNumber at the start keeps this index within the permanence.
    s.spinList[static_cast<std::size_t>(s.runNumber)] = s.currentNumber;

    if (s.stepwiseLoading)
        feedNextFileSpin(form);
    // Comes last and uses the copy, because in a stepwise load the box already shows the following
    // spin.
    recordSpin(form, EventKind::SpinEntered, entry);
    return EvaluationResult::Evaluated;
}

EvaluationResult commitEntry(FormModel& form) {
    const Entry entry = entryOf(form);
    const std::size_t before = form.eventLog ? form.eventLog->size() : 0;
    const EvaluationResult result = evaluateEntry(form);
    // evaluateEntry records taken spins and unreadable entries itself, but returns without an
    // event when the box is empty or the entry is refused. An unchanged log size tells these cases
    // apart and prevents a second event.
    if (form.eventLog && form.eventLog->size() == before)
        recordSpin(form, EventKind::EntryNotTaken, entry);
    return result;
}

} // namespace analysis
