#pragma once

#include <QMargins>
#include <QScrollArea>
#include <QSize>

namespace window {

// Holds the window's controls on a surface of the layout's fixed size. Scroll
// bars show only while the window is smaller than the layout; a larger window
// shows the layout at its top-left corner on the window's colour.
class LayoutScrollArea : public QScrollArea {
    Q_OBJECT
public:
    LayoutScrollArea(QSize layout, QWidget* parent);

    // The surface the controls are placed on.
    QWidget* surface() const { return widget(); }

    // The client size a window holding this area opens with, so that the
    // window and its frame fit into the available area: the layout's size,
    // cut where the area is too small. Where one side is cut, the other
    // takes the width of the scroll bar that then shows, if there is room.
    QSize openingSize(QSize available, QMargins frame) const;

private:
    QSize m_layout;
};

} // namespace window
