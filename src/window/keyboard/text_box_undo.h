#pragma once

class QWidget;

namespace window {

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in a text box of `surface` undo and redo
// the box's own typing first, as in any text box; a box with nothing of its
// own to undo (or redo) leaves the keys to the window's shortcuts, which take
// back (or put back) the last step.
void undoTypingFirst(QWidget* surface);

// Forgets the typing the text boxes of `surface` could undo: a command has
// taken what they show.
void forgetTyping(QWidget* surface);

} // namespace window
