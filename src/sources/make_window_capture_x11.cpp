/*
 * Supplies the X11 implementation of WindowCapture; the caller owns the returned object.
 */
#include "x11_window_capture.h"

namespace sources {

std::unique_ptr<WindowCapture> makeWindowCapture() {
    return std::make_unique<X11WindowCapture>();
}

} // namespace sources
