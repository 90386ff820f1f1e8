/*
 * Puts one shared event filter on the push buttons that exist under the form at the time of the
 * call; it turns a plain Enter press into a click and keeps the key from going further.
 */
#include "button_enter_key.h"

#include <QKeyEvent>
#include <QPushButton>

namespace window {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that flag is masked out before the test.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

} // namespace

void pressButtonsOnEnter(QWidget* form) {
    auto* filter = new EnterPressesButton(form);
    for (QPushButton* button : form->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

} // namespace window
