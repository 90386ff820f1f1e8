#include "widgets.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace window {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

DrawingWidget::DrawingWidget(QPoint from, QPoint to, QColor colour, int penWidth, QWidget* parent)
    : QWidget(parent), m_shape(Shape::Line), m_colour(colour), m_penWidth(std::max(penWidth, 1)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int margin = m_penWidth;
    const QRect box = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
    setGeometry(box);
    m_from = from - box.topLeft();
    m_to = to - box.topLeft();
}

DrawingWidget::DrawingWidget(const QRect& box, QColor colour, QWidget* parent)
    : QWidget(parent), m_shape(Shape::Rectangle), m_colour(colour), m_penWidth(1) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(box);
}

void DrawingWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(m_colour, m_penWidth));
    if (m_shape == Shape::Line)
        painter.drawLine(m_from, m_to);
    else
        // A one-pixel pen draws a rectangle one pixel wider and higher than
        // the rectangle given.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrameWidget::paintEvent(QPaintEvent*) {
    // The caption starts a little in from the left edge; the border is not
    // drawn behind it.
    constexpr int captionIndent = 7;
    const QFontMetrics metrics(font());
    const QRect caption(captionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
    const int borderTop = metrics.height() / 2;

    QPainter painter(this);
    painter.save();
    painter.setClipRegion(QRegion(rect()) - caption);
    // An etched line: a dark line with a light one inside it on the top and
    // left, and outside it on the right and bottom.
    const QRect outer(0, borderTop, width() - 1, height() - borderTop - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(outer.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.restore();

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

PictureWidget::PictureWidget(analysis::PictureModel& model, QWidget* parent)
    : QWidget(parent), m_model(model) {
    m_model.addListener([this] { update(); });
}

void PictureWidget::paintEvent(QPaintEvent*) {
    const analysis::Image& image = m_model.image();
    if (image.empty() || image.bgrx.size() < static_cast<std::size_t>(image.width * image.height * 4))
        return;
    // Blue, green, red, unused in memory is QImage's RGB32 on little-endian
    // machines.
    const QImage view(image.bgrx.data(), image.width, image.height, image.width * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), view);
}

} // namespace window
