#include "program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace window {

QImage programIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a grid of 32 x 32 units, scaled to the size asked for.
    painter.scale(size / 32.0, size / 32.0);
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
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

} // namespace window
