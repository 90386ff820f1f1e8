// Linux and the like: the desktops name no colour for an inactive title bar.
#include "system_colours.h"

namespace window {

std::optional<QColor> inactiveTitleBarColour() {
    return std::nullopt;
}

} // namespace window
