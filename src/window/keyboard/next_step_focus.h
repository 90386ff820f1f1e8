#pragma once

#include "window/layout/layout_table.h"

#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;

namespace window {

// Keeps the keys where the player's next step is, so that digits typed for
// the next spin always reach the entry box:
// - after "O K" (clicked or pressed by a key) the entry box takes the focus
//   with its number selected, so that the next digits replace it; when the
//   commit was refused for want of a rotation length, the rotation box does;
// - after a start of the analysis ("Neuanfang", the table reader, the file
//   frame's "O K"), a reset and the rotation's "OK", the rotation box takes
//   it while a rotation length is still wanted, else the entry box;
// - a digit or comma typed on a control that takes no text (a button, an
//   option, a grid such as the number tableau, a read-only box) goes to the
//   entry box and replaces what it shows there.
// Nothing moves while a frame covers the entry box (the start or the file
// frame in front): the next step is one of that frame's buttons.
class NextStepFocus : public QObject {
public:
    // What the focus follows: whether a frame covers the entry box
    // (CoveredControls), and whether a rotation length is still to be given.
    struct Checks {
        std::function<bool()> entryBoxCovered;
        std::function<bool()> rotationWanted;
    };

    // Watches the controls under `surface`.
    NextStepFocus(QWidget* surface, QLineEdit* entryBox, QLineEdit* rotationBox, Checks checks);

    // Called once `command` has run and the widgets show what it left.
    void afterCommand(Command command);
    // The rotation box while a rotation length is wanted, else the entry
    // box (a restored session goes on there); nothing while a frame covers
    // the entry box.
    void toNextStep();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusWithTextSelected(QLineEdit* box);
    bool entryBoxUncovered() const;

    QLineEdit* m_entryBox;
    QLineEdit* m_rotationBox;
    Checks m_checks;
};

} // namespace window
