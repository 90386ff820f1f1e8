#pragma once

#include "analysis/control_model.h"

#include <QObject>

namespace window {

// Makes a widget show its control model: text or caption, background colour,
// visibility, enabled state and selection follow every change of the model.
// Text typed into a text box and a selected option button are written back
// to the model, so the model's change rule runs at once.
void bindControl(analysis::ControlModel& model, QObject* control);

} // namespace window
