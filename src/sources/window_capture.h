#pragma once

#include "analysis/picture_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sources {

// A window of another program, 0 for none.
using WindowHandle = std::uint64_t;

// A top-level window as the list of windows to read from shows it.
struct WindowSummary {
    WindowHandle handle = 0;
    std::string title; // UTF-8
    std::string className;
};

// Where a window's inside (its client area, without frame and title bar)
// lies, measured from the window's outer top-left corner, and its size.
struct ClientArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ClientArea&) const = default;
};

// A rectangle on the screen, in the screen's own (device) pixels, which
// windowAt() takes too.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// How a rectangle of a window lies on the screen.
enum class Sight {
    Seen,      // wholly on the screen, and no other window lies over it
    Covered,   // another window lies over a part of it
    OffScreen, // a part of it lies off the screen
    NotShown,  // the window is not shown: minimised, hidden or on another desktop
    Gone,      // the window no longer exists
};

// A rectangle of a window captured only where the screen shows it as it is.
struct SeenCapture {
    Sight sight = Sight::Gone;
    // Where the rectangle lies on the screen; empty when the window is not
    // shown or has gone.
    ScreenRect onScreen;
    // The title of the window over it, when it is covered (empty when that
    // window has none).
    std::string coveredBy;
    // Its pixels as capture() gives them, only when it is seen.
    std::optional<analysis::Image> image;
};

// Whether this capture can read other programs' windows at all, and what
// the user must know: a German text saying why it cannot (a Wayland session
// without XWayland) or which windows it sees (XWayland's only); empty when
// there is nothing to say.
struct CaptureAccess {
    bool canRead = true;
    std::string explanation;
};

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

    // What the reader a player teaches needs beyond that: which windows there
    // are, which one lies under a point of the screen, and where a window's
    // inside lies. A handle they give is one capture() and clientArea()
    // take; the class is the one findWindow() compares.

    // Whether other windows can be read here at all.
    virtual CaptureAccess access() = 0;

    // The top-level windows that are shown, topmost first, this program's
    // own included.
    virtual std::vector<WindowSummary> visibleWindows() = 0;

    // The title and class of `window`; nothing when it no longer exists.
    virtual std::optional<WindowSummary> describe(WindowHandle window) = 0;

    // The shown top-level window under the point (screen pixels), 0 when
    // there is none.
    virtual WindowHandle windowAt(int screenX, int screenY) = 0;

    // The inside of `window`; nothing when it no longer exists or is not
    // shown.
    virtual std::optional<ClientArea> clientArea(WindowHandle window) = 0;

    // The rectangle of `window` as capture() takes it, captured only when
    // all of it is seen: where another window lies over it, the screen ends
    // or the window is not shown, a capture gives black or the other
    // window's pixels rather than the table's, so it says why and captures
    // nothing. The stacking of the windows tells, not the pixels.
    virtual SeenCapture captureSeen(WindowHandle window, int x, int y, int width, int height) = 0;
};

// The capture of the platform this program was built for.
std::unique_ptr<WindowCapture> makeWindowCapture();

} // namespace sources
