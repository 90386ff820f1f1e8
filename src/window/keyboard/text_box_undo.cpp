/*
 * Steers the undo and redo keys of text boxes between the box and the window. Qt first offers such
 * a key as a ShortcutOverride; accepted, it returns to the box as a key press, where the filter
 * itself undoes or redoes. forgetTyping() empties a box's history, so that its next undo key goes
 * to the window.
 */
#include "text_box_undo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace window {

namespace {

enum class EditKeys { None, Undo, Redo };

// The whole combination must match, so Ctrl+Alt+Z is none of these.
EditKeys editKeysOf(const QKeyEvent* key) {
    const QKeyCombination combination = key->keyCombination();
    if (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Z))
        return EditKeys::Undo;
    if (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return EditKeys::Redo;
    return EditKeys::None;
}

class TypingUndoFilter : public QObject {
public:
    explicit TypingUndoFilter(QLineEdit* box) : QObject(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const EditKeys keys = editKeysOf(key);
        if (keys == EditKeys::None)
            return false;
        auto* box = static_cast<QLineEdit*>(watched);
        const bool own = keys == EditKeys::Undo ? box->isUndoAvailable() : box->isRedoAvailable();
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepted, the keys come to the box as a key press; left
            // unaccepted, they reach the window's shortcuts.
            if (own)
                key->accept();
            // The event stops here in both cases, because QLineEdit itself would accept the undo
            // keys even with nothing to undo.
            return true;
        }
        if (own) {
            if (keys == EditKeys::Undo)
                box->undo();
            else
                box->redo();
        }
        return true; // the box types no control character
    }
};

} // namespace

void undoTypingFirst(QWidget* surface) {
    for (QLineEdit* box : surface->findChildren<QLineEdit*>())
        box->installEventFilter(new TypingUndoFilter(box));
}

void forgetTyping(QWidget* surface) {
    for (QLineEdit* box : surface->findChildren<QLineEdit*>()) {
        // Setting the text clears the box's undo history.
        if (box->isUndoAvailable() || box->isRedoAvailable()) {
            // setText() moves the cursor to the end, so its place is kept. It does not emit
            // textEdited, so nothing is written to a bound model.
            const int cursor = box->cursorPosition();
            box->setText(box->text());
            box->setCursorPosition(cursor);
        }
    }
}

} // namespace window
