#pragma once

class QWidget;

namespace window {

// Enter (Return or the keypad's Enter) presses the focused button of the form
// as Space does: once per key press, not again while the key is held.
void pressButtonsOnEnter(QWidget* form);

} // namespace window
