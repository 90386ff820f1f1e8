/*
 * Finds the controls that lie wholly under a visible frame and keeps focus and keys from them. The
 * constructor collects the frames and the controls Tab can reach and calls update(), which runs
 * again whenever one of those frames shows or hides. frameOver() is the single test behind the
 * focus policies, the blocked keys and the move of the focus; it stores nothing and works from the
 * current geometry and child order.
 */
#include "covered_controls.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace window {

namespace {

// The control itself, or its ancestor that lies directly on the form.
const QWidget* placedOnForm(const QWidget* control, const QWidget* form) {
    // inFront() compares children of the form, so a button inside a frame is represented by that
    // frame.
    while (control->parentWidget() && control->parentWidget() != form)
        control = control->parentWidget();
    return control;
}

QRect areaOnForm(const QWidget* control, const QWidget* form) {
    return {control->mapTo(form, QPoint(0, 0)), control->size()};
}

} // namespace

// Focus policies must be settled by now: the one read here is the one update() gives back, and a
// control without tab focus is left out.
CoveredControls::CoveredControls(QWidget* form) : QObject(form), m_form(form) {
    for (QGroupBox* frame : form->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        m_frames.emplace_back(frame);
        frame->installEventFilter(this);
    }
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            m_controls.push_back({widget, widget->focusPolicy()});
            widget->installEventFilter(this);
        }
    }
    update();
}

QWidget* CoveredControls::frameOver(const QWidget* control) const {
    const QWidget* placed = placedOnForm(control, m_form);
    const QRect area = areaOnForm(control, m_form);
    QWidget* front = nullptr;
    for (const QPointer<QWidget>& frame : m_frames) {
        // A frame does not cover its own children. isHidden() asks for the frame's own state,
        // which is right even before the window is shown.
        if (!frame || frame == placed || frame->isHidden() || !inFront(frame, placed))
            continue;
        // Partly covered is not covered: a frame at 0,0 of size 100 by 100 hides a 50 by 20
        // control at 10,10, but not one at 80,10, which reaches to 130.
        if (frame->geometry().contains(area) && (!front || inFront(frame, front)))
            front = frame;
    }
    return front;
}

bool CoveredControls::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // These events follow a frame's own show or hide, after its hidden state has changed.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (std::ranges::find(m_frames, watched) != m_frames.end())
            update();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // setFocus() does not ask the focus policy, so a covered control could still hold the
        // focus; its keys are stopped here.
        const auto* control = qobject_cast<const QWidget*>(watched);
        return control && frameOver(control);
    }
    default:
        return false;
    }
}

void CoveredControls::update() {
    for (const Control& control : m_controls) {
        if (control.widget)
            control.widget->setFocusPolicy(frameOver(control.widget) ? Qt::NoFocus : control.focusPolicy);
    }
    moveFocusOffCoveredControl();
}

void CoveredControls::moveFocusOffCoveredControl() {
    // This names the child that gets the focus once the window is active, so it works before the
    // window is shown.
    QWidget* focus = m_form->focusWidget();
    QWidget* frame = nullptr;
    if (focus) {
        frame = frameOver(focus);
    } else {
        // Nothing has the focus yet: it starts in the front-most frame that
        // hides other controls.
        for (const Control& control : m_controls) {
            QWidget* over = control.widget ? frameOver(control.widget) : nullptr;
            if (over && (!frame || inFront(over, frame)))
                frame = over;
        }
    }
    if (!frame)
        return;
    if (QWidget* button = firstButton(frame))
        button->setFocus(Qt::OtherFocusReason);
    else if (focus)
        focus->clearFocus();
}

// The top one of the frame's usable buttons; of two at the same height, the
// left one.
QWidget* CoveredControls::firstButton(const QWidget* frame) const {
    QWidget* first = nullptr;
    std::pair<int, int> firstPlace;
    for (QPushButton* button : frame->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(m_form) || !button->isEnabled())
            continue;
        const QPoint at = button->mapTo(m_form, QPoint(0, 0));
        // The height is compared first: a button at x 200, y 10 comes before one at x 5, y 20.
        const std::pair place{at.y(), at.x()};
        if (!first || place < firstPlace) {
            first = button;
            firstPlace = place;
        }
    }
    return first;
}

bool CoveredControls::inFront(const QWidget* upper, const QWidget* lower) const {
    // Of two siblings, the later child is painted over the earlier one.
    const QObjectList& children = m_form->children();
    // raise() and lower() move a widget within this list, so the answer follows restacking.
    return std::ranges::find(children, upper) > std::ranges::find(children, lower);
}

} // namespace window
