/*
 * Keeps the layout at its own size whatever the window does: the constructor gives the scroll area
 * a surface of that fixed size, and openingSize works out from the same size, kept in m_layout,
 * how large the window may start.
 */
#include "layout_scroll_area.h"

#include <QStyle>

#include <algorithm>

namespace window {

LayoutScrollArea::LayoutScrollArea(QSize layout, QWidget* parent) : QScrollArea(parent), m_layout(layout) {
    setFrameShape(QFrame::NoFrame);
    // The area itself is no stop for Tab or a click; focus stays with the controls on it.
    setFocusPolicy(Qt::NoFocus);
    // Otherwise the scroll area would try to fit the surface to the window instead of scrolling
    // it.
    setWidgetResizable(false);
    auto* surface = new QWidget;
    surface->setFixedSize(layout);
    // Hands the surface over to the scroll area, which deletes it; that is why it is made without
    // a parent.
    setWidget(surface);
}

// With a layout of 1200 by 800, a room of 1390 by 725 left inside the frame and a bar of 16, only
// the height is cut: the result is 1216 by 725. If both sides are too large, the result is the
// room itself.
QSize LayoutScrollArea::openingSize(QSize available, QMargins frame) const {
    const QSize room = available.shrunkBy(frame);
    // The sides work crosswise: too little height brings the vertical bar, which takes width, and
    // too little width brings the horizontal one, which takes height.
    const bool tooHigh = m_layout.height() > room.height();
    const bool tooWide = m_layout.width() > room.width();
    // The thickness of a scroll bar differs between styles, so it is asked for and not assumed.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {std::min(m_layout.width() + (tooHigh ? bar : 0), room.width()),
            std::min(m_layout.height() + (tooWide ? bar : 0), room.height())};
}

} // namespace window
