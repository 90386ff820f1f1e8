#pragma once

#include "analysis_state.h"
#include "control_model.h"
#include "grid_model.h"
#include "picture_model.h"
#include "platform.h"
#include "timer_model.h"

#include <array>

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

    // Random number and recognised number, with their heading.
    ControlModel labzufall{colours::entryEvaluated};
    ControlModel Labbetvo{colours::entryEvaluated};
    ControlModel Label13{colours::windowGrey, "Zufall"};

    // The three frames of the right-hand panel and the OK button of the
    // entry box.
    ControlModel Framestart{colours::neutralEntry, " S t a r t "};
    ControlModel Framedatei{colours::neutralEntry, " Datei öffnen "};
    ControlModel okzahl;

    // Permanence files: name, spin count, load options, step length.
    ControlModel Label10{colours::windowGrey, "Dateiname:"};
    ControlModel Label11{colours::windowGrey};
    ControlModel labanzahl{0x00C0FFC0};
    std::array<ControlModel, 2> Option1{ControlModel{colours::neutralEntry, " Ab Anfang"},
                                        ControlModel{colours::neutralEntry, " Bis Ende"}};
    ControlModel okstep;
    ControlModel Textstep{0x0080C0FF, "36"};

    // Stepwise load position and file spin count.
    ControlModel Label14{colours::neutralEntry};
    ControlModel Label15{colours::neutralEntry};

    // The table reader's capture box, its scaled view and its timer.
    PictureModel Picture1;
    PictureModel Picture2;
    TimerModel Timer2;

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
