#include "window_beside.h"

#include <algorithm>

namespace window {

namespace {

bool onOneScreen(const QRect& frame, const QList<QRect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& area) { return area.contains(frame); });
}

long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The top of a window of `height` level with `top`, moved onto `area`.
int topWithin(int top, int height, const QRect& area) {
    return std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - height));
}

} // namespace

QRect placeBeside(const QRect& beside, QSize frameSize, const QList<QRect>& screens, const QRect& home) {
    const QRect right(QPoint(beside.right() + 1, beside.top()), frameSize);
    if (onOneScreen(right, screens))
        return right;
    const QRect left(QPoint(beside.left() - frameSize.width(), beside.top()), frameSize);
    if (onOneScreen(left, screens))
        return left;

    // On the first window's screen, against its right or left edge,
    // whichever covers less of the first window.
    const QSize size = frameSize.boundedTo(home.size());
    const int top = topWithin(beside.top(), size.height(), home);
    const QRect atRight(QPoint(home.right() + 1 - size.width(), top), size);
    const QRect atLeft(QPoint(home.left(), top), size);
    return overlap(atLeft, beside) < overlap(atRight, beside) ? atLeft : atRight;
}

} // namespace window
