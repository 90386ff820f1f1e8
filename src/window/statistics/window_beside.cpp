#include "window_beside.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace window {

namespace {

long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The top of a window of `height` level with `top`, moved onto `area`.
int topWithin(int top, int height, const QRect& area) {
    return std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - height));
}

// A window of `size` whose left edge is at `left`, as level with `top` as a
// screen lets it lie wholly on that screen; empty where none does.
std::optional<QRect> onAScreen(int left, int top, QSize size, const QList<QRect>& screens) {
    for (const QRect& area : screens) {
        const QRect frame(QPoint(left, topWithin(top, size.height(), area)), size);
        if (area.contains(frame))
            return frame;
    }
    return std::nullopt;
}

} // namespace

QRect placeBeside(const QRect& beside, QSize frameSize, const QList<QRect>& screens, const QRect& home) {
    // No larger than the first window's screen.
    const QSize size = frameSize.boundedTo(home.size());
    if (const auto right = onAScreen(beside.right() + 1, beside.top(), size, screens))
        return *right;
    if (const auto left = onAScreen(beside.left() - size.width(), beside.top(), size, screens))
        return *left;

    // On the first window's screen, against its right or left edge,
    // whichever covers less of the first window.
    const int top = topWithin(beside.top(), size.height(), home);
    const QRect atRight(QPoint(home.right() + 1 - size.width(), top), size);
    const QRect atLeft(QPoint(home.left(), top), size);
    return overlap(atLeft, beside) < overlap(atRight, beside) ? atLeft : atRight;
}

void placeWindowBeside(QWidget& window, const QWidget& other) {
    // Before it is shown the frame of the window is not known: it gets the
    // other window's.
    const QRect otherFrame = other.frameGeometry();
    const QRect otherClient = other.geometry();
    const QMargins frame(otherClient.left() - otherFrame.left(), otherClient.top() - otherFrame.top(),
                         otherFrame.right() - otherClient.right(),
                         otherFrame.bottom() - otherClient.bottom());
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* home = other.screen() ? other.screen() : QGuiApplication::primaryScreen();
    const QSize wanted = window.sizeHint().grownBy(frame);
    const QRect placed = placeBeside(otherFrame, wanted, screens, home->availableGeometry());
    window.resize(placed.size().shrunkBy(frame));
    window.move(placed.topLeft());
}

} // namespace window
