#pragma once

// Where the reader's windows go so that they never cover the table's box:
// a covered box is not read.

#include "sources/window_capture.h"

#include <QList>
#include <QRect>

class QWidget;

namespace window {

// A rectangle of the screen in the screen's device pixels, as the capture
// gives it, in Qt's coordinates: each screen is scaled about its own
// top-left corner (see devicePixelsOf()).
QRect logicalRectOf(const sources::ScreenRect& rect);

// Where a window whose frame is `frame` goes so that it does not cover
// `avoid`: where it is when it covers nothing of it; else beside it (right,
// left, below or above, the nearest first) wholly on one of the `screens`
// (their available areas) where that can be, else where it covers least
// of it, on the screen it was on. Gives the frame's top-left corner.
QPoint placeAwayFrom(const QRect& frame, const QRect& avoid, const QList<QRect>& screens);

// Moves `window` (shown or not) off the box at `box`; nothing when the box
// has no place yet.
void keepOffBox(QWidget& window, const sources::ScreenRect& box);

} // namespace window
