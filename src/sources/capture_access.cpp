#include "capture_access.h"

namespace sources {

CaptureAccess captureAccessFor(bool xServerReached, bool waylandSession) {
    if (!xServerReached)
        return {false, std::string(waylandSession ? kWaylandWithoutXText : kNoDisplayText)};
    if (waylandSession)
        return {true, std::string(kXWaylandOnlyText)};
    return {true, {}};
}

} // namespace sources
