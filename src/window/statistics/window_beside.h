#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace window {

// Where a second window of `frameSize` (its frame included) opens beside a
// window whose frame is `beside`: right of it where that lies wholly on the
// available area of a screen, else left of it, else on `home` (the available
// area of the first window's screen) against its right or left edge,
// whichever covers less of the first window; never larger than `home`, and
// level with the first window where it can be. `screens` are the available
// areas of all screens. Gives the frame's rectangle.
QRect placeBeside(const QRect& beside, QSize frameSize, const QList<QRect>& screens, const QRect& home);

// Before `window` is first shown: opens it at the size it asks for (no larger
// than the screen) beside `other`, as placeBeside above chooses; its frame
// is taken to be that of `other`.
void placeWindowBeside(QWidget& window, const QWidget& other);

} // namespace window
