#pragma once

#include <QPointer>

class QWidget;

namespace window {

// The window a dialog of the program's services opens over: the window the
// player is working in when the dialog is asked for (the main window, a
// window beside it such as the system tester or the library, or a dialog of
// one of them), else `fallback`, the main window. The dialog is that
// window's own, so the window manager keeps it in front; once the dialog
// has closed, the window is made the active one again. Over the main window
// instead, closing a dialog of a side window brought the main window in
// front of it.
class DialogOwner {
public:
    explicit DialogOwner(QWidget* fallback);
    ~DialogOwner();
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

    QWidget* window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
};

} // namespace window
