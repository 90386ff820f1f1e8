#pragma once

// What the X11 capture offers beyond makeWindowCapture(): a capture of a
// chosen X display, for the tests and benchmarks that start their own server.

#include "window_capture.h"

#include <memory>
#include <string>

namespace sources {

// A capture of the named display; null when no X server answers there.
std::unique_ptr<WindowCapture> makeX11WindowCapture(const std::string& displayName);

} // namespace sources
