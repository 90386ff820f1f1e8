#pragma once

#include <functional>

class QLineEdit;

namespace window {

// Routes the entry box's key presses through the character filter and its
// left clicks to the click handler. Pasting (also with the middle button),
// dropping, input methods and the context menu are closed as well, so only
// typed characters reach the box; Tab, Delete and the arrow keys keep their
// usual work.
void installEntryKeyFilter(QLineEdit* edit, std::function<void()> onClick);

} // namespace window
