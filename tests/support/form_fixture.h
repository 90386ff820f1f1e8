#pragma once

#include "analysis/form_model.h"
#include "analysis/rotation_commands.h"
#include "analysis/spin_evaluation.h"
#include "test_doubles.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// A form model over recording doubles, as the window has it at start.
struct FormFixture {
    RecordingMessageBoxes messages;
    SequenceRandom random;
    RecordingDiagnostics diagnostics;
    analysis::FormModel form{analysis::Services{messages, random, diagnostics}};

    // Types a rotation length and presses its OK button.
    void applyRotation(const std::string& text) {
        form.rotationLengthBox.setText(text);
        analysis::applyRotationLength(form);
    }

    // Writes each spin into the entry box and commits it.
    void enter(std::initializer_list<int> spins) {
        for (int spin : spins)
            enter(std::to_string(spin));
    }
    void enter(const std::string& text) {
        form.entryBox.setText(text);
        analysis::evaluateEntry(form);
    }
};

// The spins of the permanence, run numbers 1 to the last.
inline std::vector<int> committedSpins(const analysis::FormModel& form) {
    std::vector<int> spins;
    for (int run = 1; run <= form.state.runNumber; ++run)
        spins.push_back(static_cast<int>(form.state.spinList[static_cast<std::size_t>(run)]));
    return spins;
}

} // namespace testing_support
