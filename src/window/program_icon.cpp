#include "program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace window {

QIcon programIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x40, 0x10), 2));
    painter.setBrush(QColor(0x10, 0x80, 0x30));
    painter.drawEllipse(QRectF(1, 1, 30, 30));

    // Twelve pockets, red and black in turn, around a green centre.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(i % 2 ? QColor(0x20, 0x20, 0x20) : QColor(0xD0, 0x10, 0x10));
        painter.drawPie(QRectF(3, 3, 26, 26), i * 30 * 16, 30 * 16);
    }
    painter.setBrush(QColor(0x10, 0x80, 0x30));
    painter.drawEllipse(QRectF(10, 10, 12, 12));
    painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
    painter.drawEllipse(QRectF(21, 6, 4, 4));
    return QIcon(pixmap);
}

} // namespace window
