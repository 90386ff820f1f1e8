/*
 * Finds a new corner for a window that lies over the table's box and moves the window there.
 * keepOffBox() brings the box from device pixels into Qt's coordinates with logicalRectOf(),
 * collects the available areas of the screens and lets placeAwayFrom() choose among them, which is
 * plain geometry without state. A box without a size, or a window already clear of it, leads to no
 * move.
 */
#include "screen_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace window {

namespace {

// The room left between a window and the box.
constexpr int kRoom = 8;

long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// `frame` moved onto `area` as far as it fits.
QRect within(QRect frame, const QRect& area) {
    // right() is left + width - 1, hence the 1 added back: on an area from 0 to 1919 a frame 720
    // wide starts at 1200 at most. std::max keeps the bounds of std::clamp in order when the frame
    // is wider than the area; it then starts at the area's left edge.
    frame.moveLeft(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

} // namespace

QRect logicalRectOf(const sources::ScreenRect& rect) {
    const QPoint corner(rect.x, rect.y);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QPoint origin = screen->geometry().topLeft();
        const qreal ratio = screen->devicePixelRatio();
        // Only the size is scaled, the origin counts the same in both systems. At ratio 1.5 on a
        // screen at 0, a box at x 300 and 101 wide comes out at 200 and 68 wide, rounded up so
        // that none of it is cut off.
        const QRect inDevicePixels(origin, screen->geometry().size() * ratio);
        if (!inDevicePixels.contains(corner))
            continue;
        const QPoint topLeft = origin + (corner - origin) / ratio;
        return {topLeft, QSize(static_cast<int>(std::ceil(rect.width / ratio)),
                               static_cast<int>(std::ceil(rect.height / ratio)))};
    }
    return {corner, QSize(rect.width, rect.height)};
}

QPoint placeAwayFrom(const QRect& frame, const QRect& avoid, const QList<QRect>& screens) {
    if (avoid.isEmpty() || !frame.intersects(avoid))
        return frame.topLeft();
    // Beside the box, level with where the window is, nearest first.
    std::vector<QRect> beside = {
        frame.translated(avoid.right() + 1 + kRoom - frame.left(), 0),
        frame.translated(avoid.left() - kRoom - frame.right() - 1, 0),
        frame.translated(0, avoid.bottom() + 1 + kRoom - frame.top()),
        frame.translated(0, avoid.top() - kRoom - frame.bottom() - 1),
    };
    const auto distance = [&](const QRect& place) {
        return (place.topLeft() - frame.topLeft()).manhattanLength();
    };
    // Stable, so that places equally far away keep the order right, left, below, above.
    std::stable_sort(beside.begin(), beside.end(),
                     [&](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
    for (const QRect& place : beside) {
        for (const QRect& area : screens) {
            const QRect moved = within(place, area);
            // Fitting a place onto an area can push it back over the box, so it is tested again
            // after the move.
            if (area.contains(moved) && !moved.intersects(avoid))
                return moved.topLeft();
        }
    }
    // No room beside it: on the window's screen, where it covers least.
    QRect home = screens.isEmpty() ? frame : screens.front();
    for (const QRect& area : screens) {
        if (area.intersects(frame)) {
            home = area;
            break;
        }
    }
    QRect best = within(frame, home);
    for (const QRect& place : beside) {
        const QRect moved = within(place, home);
        // Strictly less: on a tie the earlier candidate stays, first of all the window's own
        // place.
        if (overlap(moved, avoid) < overlap(best, avoid))
            best = moved;
    }
    return best.topLeft();
}

void keepOffBox(QWidget& window, const sources::ScreenRect& box) {
    if (box.width <= 0 || box.height <= 0)
        return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QPoint corner = placeAwayFrom(frame, logicalRectOf(box), screens);
    if (corner != frame.topLeft())
        window.move(window.pos() + (corner - frame.topLeft()));
}

} // namespace window
