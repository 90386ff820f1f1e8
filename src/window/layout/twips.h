#pragma once

#include "layout_table.h"

#include <QRect>

namespace window {

// Twips to pixels as a screen of 96 dots per inch turns them: to the nearest
// pixel. A whole number of twips is never exactly half a pixel off.
constexpr int px(int twips) {
    constexpr int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((half - twips) / kTwipsPerPixel);
}

// A control's rectangle in pixels from its place and size in twips. Each
// edge is the rounded position of that side, so that controls that meet in
// twips still meet in pixels.
inline QRect pixelRect(int left, int top, int width, int height) {
    const int x = px(left);
    const int y = px(top);
    return QRect(x, y, px(left + width) - x, px(top + height) - y);
}

} // namespace window
