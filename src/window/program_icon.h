#pragma once

#include <QIcon>

namespace window {

// The program's icon, drawn at start: a small roulette wheel.
QIcon programIcon();

} // namespace window
