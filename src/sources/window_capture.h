#pragma once

#include "analysis/picture_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sources {

// A window of another program, 0 for none.
using WindowHandle = std::uint64_t;

// Reads pixels of another program's window. One implementation per platform
// (window_capture_x11.cpp, window_capture_win32.cpp); makeWindowCapture()
// gives the one this build was made for.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;

    // A top-level window whose class is `className`, or 0 when there is none.
    virtual WindowHandle findWindow(const std::string& className) = 0;

    // Whether `window` still names a window whose class is `className`. Once
    // a window has gone, its handle may be given to a new window of any
    // program, so a handle found earlier is checked before it is read.
    virtual bool isWindowOfClass(WindowHandle window, const std::string& className) = 0;

    // The width x height pixels at (x, y) of `window`, measured from the
    // window's outer top-left corner (frame and title bar included), as a
    // width x height image with the fourth byte of every pixel 0. Pixels of
    // the rectangle that lie outside the window or off the screen are 0.
    // Nothing when the window no longer exists, is not shown, or no pixel of
    // the rectangle can be read.
    virtual std::optional<analysis::Image> capture(WindowHandle window, int x, int y, int width,
                                                   int height) = 0;
};

// The capture of the platform this program was built for.
std::unique_ptr<WindowCapture> makeWindowCapture();

} // namespace sources
