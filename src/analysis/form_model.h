#pragma once

#include "analysis_state.h"
#include "control_model.h"
#include "grid_model.h"
#include "platform.h"

namespace analysis {

// What the commands ask of the platform.
struct Services {
    MessageBoxService& messages;
    RandomSource& random;
};

// The window without widgets: the analysis state, the models of every
// control that a command reads or writes, and the platform services. The
// command handlers work on this model only; the window builds the widgets and
// binds them to these models. Members carry the names of their controls.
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

    // Entry box and rotation box.
    ControlModel zahlin{colours::entryEditing};
    ControlModel txtanzahlrs{colours::plainCell};

    // Counters and run number.
    ControlModel Label7{0x00C0FFC0};
    ControlModel Label8{0x00C0FFC0};
    ControlModel Label19{0x00C0FFC0};
    ControlModel Label20{0x00C0FFC0};
    ControlModel Label21{0x00C0FFC0};
    ControlModel Label22{0x00C0FFC0};
    ControlModel lfnanzeige{colours::entryEditing};
    ControlModel Label29{colours::windowGrey};

    // Random number.
    ControlModel labzufall{colours::entryEvaluated};

    // Stepwise load position and file spin count.
    ControlModel Label14{colours::neutralEntry};
    ControlModel Label15{colours::neutralEntry};

    // Sequence grids, summary grids and the number tableau.
    GridModel tabrs{1, 3, colours::plainCell};
    GridModel tabgu{1, 3, colours::plainCell};
    GridModel tabmp{1, 3, colours::plainCell};
    GridModel tabrsgv{1, 3, colours::plainCell};
    GridModel tabgugv{1, 3, colours::plainCell};
    GridModel tabmpgv{1, 3, colours::plainCell};
    GridModel tabpleinin{18, 2, colours::tableauCell};
};

} // namespace analysis
