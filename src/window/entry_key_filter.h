#pragma once

#include <functional>

class QLineEdit;

namespace window {

// Routes the entry box's key presses through the character filter and its
// mouse clicks to the click handler. Pasting, dropping and the context menu
// are closed as well, so only typed characters reach the box.
void installEntryKeyFilter(QLineEdit* edit, std::function<void()> onClick);

} // namespace window
