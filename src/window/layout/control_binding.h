#pragma once

#include "analysis/control_model.h"
#include "view_updates.h"

#include <QObject>

namespace window {

// Makes a widget show its control model: text or caption, background colour,
// visibility, enabled state and selection follow the model's changes, through
// `updates`. Text typed into a text box and a selected option button are
// written back to the model, so the model's change rule runs at once.
void bindControl(analysis::ControlModel& model, QObject* control, ViewUpdates& updates);

} // namespace window
