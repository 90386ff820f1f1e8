// What the X11 capture tells the player about reading other windows, for
// every situation it can find itself in.
#include "sources/capture_access.h"

#include <gtest/gtest.h>
#include <string>

using namespace sources;

TEST(CaptureAccess, SaysWhetherWindowsCanBeReadAndWhy) {
    struct Case {
        bool xServerReached;
        bool waylandSession;
        bool canRead;
        std::string_view explanation;
    };
    const Case cases[] = {
        {true, false, true, ""},                    // an X session: nothing to say
        {true, true, true, kXWaylandOnlyText},      // Wayland with XWayland
        {false, true, false, kWaylandWithoutXText}, // Wayland without XWayland
        {false, false, false, kNoDisplayText},      // no display at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "X server " << c.xServerReached << ", Wayland " << c.waylandSession);
        const CaptureAccess access = captureAccessFor(c.xServerReached, c.waylandSession);
        EXPECT_EQ(access.canRead, c.canRead);
        EXPECT_EQ(access.explanation, c.explanation);
    }
}
