#pragma once

#include "layout_table.h"

namespace window {

// A control bound to a control model (a ControlModel or PictureModel of the
// form) starts as its model starts, and the model alone says so: it decides
// whether the control is shown, enabled and (an option button) selected, and
// for a text box, label, frame or option button also its caption and
// background. The table leaves these fields out for such a row, the builder
// does not apply them, and the binding shows the model's. Everything else of
// a bound row stays in the table: place, font, fore colour, tooltip, tab
// index, the centred, border and read-only flags, and a button's caption and
// face. Grids and timers own none of these fields through their models.
struct ModelOwned {
    bool caption = false;
    bool back = false;
    unsigned flags = 0; // of kHidden, kDisabled, kSelected
};

ModelOwned modelOwned(const ControlSpec& spec);

// The control model a row is bound to, in `form`; nullptr for a row bound to
// a grid or timer model or to none.
const analysis::ControlModel* controlModelOf(const ControlSpec& spec, const analysis::FormModel& form);

} // namespace window
