#pragma once

#include "analysis_state.h"
#include "control_model.h"
#include "diagnostics.h"
#include "grid_model.h"
#include "journal_event.h"
#include "picture_model.h"
#include "platform.h"
#include "timer_model.h"

namespace analysis {

// What the commands ask of the platform.
struct Services {
    MessageBoxService& messages;
    RandomSource& random;
    // Where the commands note why something failed; nothing by default.
    Diagnostics& diagnostics = noDiagnostics();
};

// The window without widgets: the analysis state, the models of every
// control that a command reads or writes, and the platform services. The
// commands work on this model only; the window builds the widgets and binds
// them to these models. Made, it is what the window shows at start: the
// grids set up, the tableau filled with the numbers 1 to 36.
class FormModel {
public:
    explicit FormModel(Services services);
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    AnalysisState state;
    Services services;

    // Decimal separator of the regional settings, used where a spin that
    // carries a fraction is written into the entry box.
    char decimalSeparator = ',';

    // Where the commands write their events (none: no journal), the random
    // numbers drawn for the event being made, where the text in the entry
    // box came from, and whether a replay or "Step" is evaluating its spins
    // (their events carry the mark `replayed`).
    EventLog* eventLog = nullptr;
    std::vector<double> pendingDraws;
    SpinSource entrySource = SpinSource::Typed;
    // The name the picture of a read number in the entry box is kept under,
    // for its event; empty for a number from anywhere else.
    std::string entryPicture;
    bool replaying = false;

    // The entry box and its OK button, and the rotation-length box.
    ControlModel entryBox{colours::entryEditing};
    ControlModel evaluateButton;
    ControlModel rotationLengthBox{colours::plainCell};

    // Counters and run number.
    ControlModel redSumLabel{0x00C0FFC0};
    ControlModel blackSumLabel{0x00C0FFC0};
    ControlModel evenSumLabel{0x00C0FFC0};
    ControlModel oddSumLabel{0x00C0FFC0};
    ControlModel manqueSumLabel{0x00C0FFC0};
    ControlModel passeSumLabel{0x00C0FFC0};
    ControlModel runNumberBox{colours::entryEditing};
    ControlModel tempCounterLabel{colours::windowGrey};

    // The random number and the number the table reader recognised, in the
    // same place, with their heading ("Zufall" or "BetVo").
    ControlModel randomNumberLabel{colours::entryEvaluated};
    ControlModel recognisedNumberLabel{colours::entryEvaluated};
    ControlModel numberHeading{colours::windowGrey, "Zufall"};

    // The frames of the right-hand panel that come and go: the start choices
    // and the file options, in front of the entry frame.
    ControlModel startFrame{colours::neutralEntry, " S t a r t "};
    ControlModel fileFrame{colours::neutralEntry, " Datei öffnen "};

    // Permanence files: name, spin count, load options, step length.
    ControlModel fileNameHeading{colours::windowGrey, "Dateiname:"};
    ControlModel fileNameLabel{colours::windowGrey};
    ControlModel fileSpinCountLabel{0x00C0FFC0};
    // How an opened file is replayed: from the start, step by step, or all
    // at once; exactly one is selected.
    ControlModel fromStartOption{colours::neutralEntry, " Ab Anfang"};
    ControlModel allAtOnceOption{colours::neutralEntry, " Bis Ende"};
    ControlModel stepButton;
    ControlModel stepLengthBox{0x0080C0FF, "36"};

    // Stepwise load position and file spin count.
    ControlModel stepPositionLabel{colours::neutralEntry};
    ControlModel stepSpinCountLabel{colours::neutralEntry};

    // The table reader's capture box, its scaled view and its timer.
    PictureModel captureBox;
    PictureModel captureView;
    TimerModel scanTimer;

    // The sequence grid and the summary grid of each even chance (the one
    // list of them is kChances in chances.h), and the number tableau.
    GridModel redBlackGrid{1, 3, colours::plainCell};
    GridModel evenOddGrid{1, 3, colours::plainCell};
    GridModel manquePasseGrid{1, 3, colours::plainCell};
    GridModel redBlackSummaryGrid{1, 3, colours::plainCell};
    GridModel evenOddSummaryGrid{1, 3, colours::plainCell};
    GridModel manquePasseSummaryGrid{1, 3, colours::plainCell};
    GridModel numberTableau{18, 2, colours::tableauCell};
};

} // namespace analysis
