#pragma once

#include "window_capture.h"

#include <string>

struct _XDisplay;

namespace sources {

// WindowCapture on an X server through Xlib. Top-level windows are the
// children of the root window; with a window manager that reparents, the
// class is found on the child one level down and the top-level frame counts
// as the window, so that its corner is the outer top-left corner. X errors
// (a window that has gone away meanwhile) are caught around every call and
// make the call find or capture nothing; they never end the program.
class X11WindowCapture : public WindowCapture {
public:
    // Connects to the named display, or to $DISPLAY when the name is empty.
    explicit X11WindowCapture(const std::string& displayName = {});
    ~X11WindowCapture() override;
    X11WindowCapture(const X11WindowCapture&) = delete;
    X11WindowCapture& operator=(const X11WindowCapture&) = delete;

    // False when no X server could be reached; then nothing is ever found.
    bool connected() const { return m_display != nullptr; }

    WindowHandle findWindow(const std::string& className) override;
    bool isWindowOfClass(WindowHandle window, const std::string& className) override;
    std::optional<analysis::Image> capture(WindowHandle window, int x, int y, int width, int height) override;

private:
    _XDisplay* m_display = nullptr;
};

} // namespace sources
