#pragma once

// What the tests know of the number table fixture (fixture/
// number_table_fixture_*.cpp): where its result box lies, and the checksum
// by which it tells what its box shows.
//
// The fixture is started with a window class and a title (UTF-8; on X11 a
// third argument "wm-name" keeps the title off _NET_WM_NAME) and prints
// "ready <window>". It answers each command line with one line:
//   "<n>" (0..36)  the next result: n on a new shade, new noise
//   "flash <n>"    the next result n as "<n>", with a band of gold sweeping
//                  over it on the next kNumberTableFlashTicks "tick"s
//   "wait"         the waiting picture, new noise
//   "blank"        the empty box before a result, new noise
//   "tick"         the border's next phase, new noise
//   "glow on|off"  whether the border glows (from the start it does)
//   "move <x> <y>" (of the frame after "reparent"),
//   "resize <width> <height>" (of the inside; new noise),
//   "map"          each answered "ok <checksum>", the checksum (decimal) of
//                  the box's pixels now shown, see boxChecksum()
//   "unmap"        "ok"
//   "extents <left> <right> <top> <bottom>"
//                  (X11) the window's _GTK_FRAME_EXTENTS: so much of it at
//                  each side is shadow; "ok"
//   "reparent"     (X11) into a frame window, 10 pixels left of and 30 above
//                  the window's outer corner, as a reparenting window
//                  manager does; "ok <frame id>"
//   "quit"
// The X11 window has a border of kNumberTableBorderX11 pixels.

#include "analysis/picture_model.h"
#include "sources/crc32.h"

#include <cstdint>

namespace sources_testing {

// The size of the window's inside when the fixture starts.
inline constexpr int kNumberTableWidth = 320;
inline constexpr int kNumberTableHeight = 240;
// The result box, in pixels of the window's inside from its top-left corner
// (whatever the inside's size), border included.
inline constexpr int kNumberBoxX = 124;
inline constexpr int kNumberBoxY = 84;
inline constexpr int kNumberBoxSide = 72;
inline constexpr int kNumberTableBorderX11 = 3;
// The "tick"s a flash of "flash <n>" sweeps over the box.
inline constexpr int kNumberTableFlashTicks = 10;

// The CRC-32 of a box's pixels (kNumberBoxSide square, blue, green, red and
// a 0 per pixel, as a capture gives them).
inline std::uint32_t boxChecksum(const analysis::Image& box) {
    return static_cast<std::uint32_t>(sources::Crc32().checksum(box.bgrx));
}

} // namespace sources_testing
