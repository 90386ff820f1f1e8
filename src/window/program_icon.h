#pragma once

#include <QIcon>
#include <QImage>

namespace window {

// The program's icon: a small roulette wheel, drawn in code. The window shows
// it, and the icon files of the installed program are made from the same
// drawing at the usual sizes.
QIcon programIcon();

// The icon drawn at `size` x `size` pixels on a transparent ground.
QImage programIconImage(int size);

} // namespace window
