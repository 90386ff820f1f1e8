#pragma once

#include "analysis/colours.h"

#include <QColor>
#include <QPalette>

namespace window {

// Turns a 0x00BBGGRR value into a colour; a system colour 0x800000nn is taken
// from the given palette, the inactive title bar's from the system where it
// has one (system_colours.h).
QColor toQColor(analysis::Colour colour, const QPalette& system);

} // namespace window
