#include "next_step_focus.h"

#include "analysis/number_entry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace window {

namespace {

// A digit or comma typed without Ctrl, Alt or Meta (Shift and the keypad
// are how some keyboards type them). Backspace is left to the control.
bool typesAnEntryDigit(const QKeyEvent* key) {
    const Qt::KeyboardModifiers allowed = Qt::ShiftModifier | Qt::KeypadModifier;
    if ((key->modifiers() & ~allowed) != Qt::NoModifier || key->text().size() != 1)
        return false;
    const char16_t character = key->text().at(0).unicode();
    return character != u'\b' && analysis::isEntryCharacter(character);
}

// A control that takes the focus but no typed text.
bool takesNoText(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->isReadOnly();
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QAbstractItemView*>(control);
}

} // namespace

NextStepFocus::NextStepFocus(QWidget* surface, QLineEdit* entryBox, QLineEdit* rotationBox, Checks checks)
    : QObject(surface), m_entryBox(entryBox), m_rotationBox(rotationBox), m_checks(std::move(checks)) {
    for (QWidget* control : surface->findChildren<QWidget*>()) {
        if (takesNoText(control))
            control->installEventFilter(this);
    }
}

void NextStepFocus::afterCommand(Command command) {
    switch (command) {
    case Command::EvaluateEntry:
        if (!entryBoxUncovered())
            return;
        // Refused for want of a rotation length, the commit took nothing:
        // the length is what the player must give next.
        if (m_rotationBox->text().isEmpty())
            focusWithTextSelected(m_rotationBox);
        else
            focusWithTextSelected(m_entryBox);
        return;
    case Command::ApplyRotationLength:
    case Command::ResetAnalysis:
    case Command::StartManualEntry:
    case Command::StartTableReader:
    case Command::StartReplay:
        toNextStep();
        return;
    case Command::None:
    case Command::ToggleTempCounter:
    case Command::Quit:
    case Command::ShowInformation:
    case Command::CopyRandomNumber:
    case Command::CopyRecognisedNumber:
    case Command::ScanTable:
    case Command::OpenPermanence:
    case Command::CancelLoading:
    case Command::ReplayNextStep:
    case Command::SavePermanence:
    case Command::UndoLastStep:
    case Command::RedoStep:
        return;
    }
}

void NextStepFocus::toNextStep() {
    if (!entryBoxUncovered())
        return;
    focusWithTextSelected(m_checks.rotationWanted() ? m_rotationBox : m_entryBox);
}

void NextStepFocus::focusWithTextSelected(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool NextStepFocus::entryBoxUncovered() const {
    return m_entryBox->isVisible() && m_entryBox->isEnabled() && !m_checks.entryBoxCovered();
}

bool NextStepFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched == m_entryBox)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!typesAnEntryDigit(key) || !entryBoxUncovered())
        return false;
    // The first digit replaces the number shown; the ones after it follow
    // in the entry box itself, which now has the focus.
    focusWithTextSelected(m_entryBox);
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                    static_cast<quint16>(key->count()));
    QApplication::sendEvent(m_entryBox, &typed);
    return true;
}

} // namespace window
