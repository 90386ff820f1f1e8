#pragma once

#include "analysis/picture_model.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace window {

// A label that reports a click (press and release on it).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A line or a rectangle outline painted on the window surface. It never
// takes the mouse, so it covers nothing.
class DrawingWidget : public QWidget {
    Q_OBJECT
public:
    // A line between two end points in the parent's pixels.
    DrawingWidget(QPoint from, QPoint to, QColor colour, int penWidth, QWidget* parent);
    // A one-pixel outline over the border pixels of box, in the parent's
    // pixels; nothing of it lies outside box.
    DrawingWidget(const QRect& box, QColor colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Shape { Line, Rectangle };

    Shape m_shape;
    QPoint m_from;
    QPoint m_to;
    QColor m_colour;
    int m_penWidth;
};

// A frame: a group box whose caption sits at its top edge, with the border
// running through the middle of the caption's height, so controls placed
// right under the caption leave the border whole.
class FrameWidget : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture box: shows the image of its model, from its top-left corner.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    PictureWidget(analysis::PictureModel& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    analysis::PictureModel& m_model;
};

} // namespace window
