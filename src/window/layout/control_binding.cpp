/*
 * Ties widgets to control models in both directions. show() writes a model's state into its
 * widget; bindControl() calls it once directly and then registers it as a view, which the model's
 * listener reports to ViewUpdates on a change. User input goes back to the model through signal
 * connections.
 */
#include "control_binding.h"

#include "colour_mapping.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace window {

namespace {

void setBackground(QWidget* widget, QPalette::ColorRole role, analysis::Colour colour) {
    const QColor wanted = toQColor(colour, QApplication::palette());
    // Setting a palette sends a change event, so an equal colour is left alone.
    if (widget->palette().color(role) == wanted)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, wanted);
    widget->setPalette(palette);
}

// Pushes the model's state into the widget: what model_ownership.h says the
// model owns.
void show(const analysis::ControlModel& model, QWidget* widget) {
    const QString text = QString::fromStdString(model.text());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Typed text comes back from the model through here; setting it again would move the
        // cursor to the end and clear the undo history.
        if (edit->text() != text)
            edit->setText(text);
        setBackground(edit, QPalette::Base, model.background());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text() != text)
            label->setText(text);
        setBackground(label, QPalette::Window, model.background());
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        if (frame->title() != text)
            frame->setTitle(text);
        setBackground(frame, QPalette::Window, model.background());
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        if (option->text() != text)
            option->setText(text);
        setBackground(option, QPalette::Window, model.background());
        if (option->isChecked() != model.checked())
            option->setChecked(model.checked());
    }
    // A widget of a type not named above takes only these two states from its model.
    widget->setEnabled(model.enabled());
    // A hidden parent hides its children anyway; only the control's own
    // visibility is set here.
    widget->setVisible(model.visible());
}

} // namespace

void bindControl(analysis::ControlModel& model, QObject* control, ViewUpdates& updates) {
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return;

    // From here on the model decides what the widget shows.
    show(model, widget);
    // The function holds the model by reference and the widget by pointer, so both must live as
    // long as it can be called.
    const ViewUpdates::View view = updates.addView([&model, widget] { show(model, widget); });
    model.addListener([&updates, view] { updates.modelChanged(view); });

    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // textEdited comes only from the user's edits, so the setText() in show() does not write
        // back.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [&model](const QString& text) { model.setText(text.toStdString()); });
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        // toggled also fires when Qt unchecks an option because a neighbour was selected, so that
        // reaches the model too. After a change made by show(), the model gets the value it
        // already has.
        QObject::connect(option, &QRadioButton::toggled, option,
                         [&model](bool checked) { model.setChecked(checked); });
    }
}

} // namespace window
