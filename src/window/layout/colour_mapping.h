#pragma once

#include "analysis/colours.h"

#include <QColor>
#include <QPalette>

namespace window {

// Turns a 0x00BBGGRR value into a colour; a system colour 0x800000nn is taken
// from the given palette.
QColor toQColor(analysis::Colour colour, const QPalette& system);

} // namespace window
