#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace window {

// Keeps the keyboard away from controls that a frame in front hides. While a
// visible frame lies over a control (the buttons of a frame further back, a
// box or button on the window behind it), the control takes no focus and no
// keys, so Tab passes it by. The hidden set follows every frame that shows or
// hides. A focus that sits on a control when a frame comes over it moves to
// that frame's first button, and so does the first focus of the window.
class CoveredControls : public QObject {
public:
    // Watches the frames placed directly on the form and every control under
    // it that takes the focus.
    explicit CoveredControls(QWidget* form);

    // The front-most visible frame that hides the control; nullptr when the
    // control can be seen.
    QWidget* frameOver(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        QPointer<QWidget> widget;
        Qt::FocusPolicy focusPolicy; // its own, given back when it is uncovered
    };

    void update();
    void moveFocusOffCoveredControl();
    QWidget* firstButton(const QWidget* frame) const;
    bool inFront(const QWidget* upper, const QWidget* lower) const;

    QWidget* m_form;
    std::vector<QPointer<QWidget>> m_frames;
    std::vector<Control> m_controls;
};

} // namespace window
