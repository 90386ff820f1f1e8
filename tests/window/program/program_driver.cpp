// What the drivers of both platforms share.
#include "program_driver.h"

#include <chrono>
#include <thread>

namespace program_testing {

QImage WindowDriver::waitUntilStill(WindowId window) {
    QImage now = grab(window);
    // Still means four equal comparisons in a row, 100 ms apart; a difference restarts the count.
    // After 300 tries the latest picture is returned, even if it is still changing.
    for (int still = 0, tries = 0; still < 4 && tries < 300; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QImage next = grab(window);
        still = next == now ? still + 1 : 0;
        now = std::move(next);
    }
    return now;
}

} // namespace program_testing
