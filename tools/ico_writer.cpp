/*
 * Builds the icon file in memory in two passes. The first encodes every picture as PNG, because a
 * directory entry states the length and position of data that comes later in the file. The second
 * writes the header and the entries with a running offset, then appends the PNGs in the same
 * order.
 */
#include "ico_writer.h"

#include <QBuffer>

#include <cstdint>

namespace tools {

namespace {

// Emits the lowest byte first on any machine: 38 with size 4 becomes 26 00 00 00 in hexadecimal.
void appendLittleEndian(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray icoFile(const QList<QImage>& images) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() != image.height() || image.width() > 256)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The conversion gives each picture the 32 bits per pixel that its directory entry states.
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return {};
        pngs.append(png);
    }

    constexpr int kHeaderSize = 6;
    constexpr int kEntrySize = 16;
    QByteArray file;
    appendLittleEndian(file, 0, 2); // reserved
    appendLittleEndian(file, 1, 2); // an icon, not a cursor
    appendLittleEndian(file, static_cast<std::uint32_t>(images.size()), 2);
    // Picture data starts right behind the directory: two images give 6 + 16 * 2 = 38, and a first
    // PNG of 500 bytes puts the second at 538.
    std::uint32_t offset = kHeaderSize + kEntrySize * static_cast<std::uint32_t>(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        file.append(static_cast<char>(size == 256 ? 0 : size)); // width
        file.append(static_cast<char>(size == 256 ? 0 : size)); // height
        file.append('\0');                                      // colours in a palette: none
        file.append('\0');                                      // reserved
        appendLittleEndian(file, 1, 2);                         // colour planes
        appendLittleEndian(file, 32, 2);                        // bits per pixel
        appendLittleEndian(file, static_cast<std::uint32_t>(pngs[i].size()), 4);
        appendLittleEndian(file, offset, 4);
        offset += static_cast<std::uint32_t>(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        file.append(png);
    return file;
}

} // namespace tools
