/*
 * Converts a colour value of the models into a Qt colour, either from its own bytes or, for a
 * system colour, by its low byte from the palette handed in.
 */
#include "colour_mapping.h"

#include "system_colours.h"

namespace window {

QColor toQColor(analysis::Colour colour, const QPalette& system) {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    if (!analysis::isSystemColour(colour))
        return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));

    switch (colour & 0xFF) {
    case 3: // inactive title bar
        return inactiveTitleBarColour().value_or(
            system.color(QPalette::Inactive, QPalette::Highlight).lighter(150));
    case 8: // window text
        return system.color(QPalette::WindowText);
    case 13: // selection background
        return system.color(QPalette::Highlight);
    case 14: // selection text
        return system.color(QPalette::HighlightedText);
    case 15: // button face
        return system.color(QPalette::Button);
    case 24: // tooltip background
        return system.color(QPalette::ToolTipBase);
    default:
        return system.color(QPalette::Window);
    }
}

} // namespace window
