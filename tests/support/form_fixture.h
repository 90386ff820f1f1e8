#pragma once

#include "analysis/form_model.h"
#include "analysis/number_classes.h"
#include "analysis/rotation_commands.h"
#include "analysis/spin_evaluation.h"
#include "test_doubles.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// A form model with recording doubles and the colour table filled, as after
// start-up.
struct FormFixture {
    RecordingMessageBoxes messages;
    SequenceRandom random;
    analysis::FormModel form{analysis::Services{messages, random}};

    FormFixture() { analysis::fillColourTable(form.state.colourTable); }

    // Types a rotation length and presses its OK button.
    void applyRotation(const std::string& text) {
        form.txtanzahlrs.setText(text);
        analysis::okanzahlrs_Click(form);
    }

    // Writes each spin into the entry box and commits it.
    void enter(std::initializer_list<int> spins) {
        for (int spin : spins)
            enter(std::to_string(spin));
    }
    void enter(const std::string& text) {
        form.zahlin.setText(text);
        analysis::okzahl_Click(form);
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
