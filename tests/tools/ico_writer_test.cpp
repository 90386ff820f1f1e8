// The Windows icon file: a header and directory Windows reads, and each
// picture as PNG data that decodes to the picture given.
#include "ico_writer.h"

#include <QColor>

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Assembles size bytes, at most 4, from the last one down, so that the byte at the lowest address
// ends up as the lowest. The bytes 03 01 give 1 first and then 1 * 256 + 3 = 259.
std::uint32_t readLittleEndian(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

QImage square(int size, QColor colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    // One transparent corner pixel makes the comparison of the decoded picture cover the alpha
    // channel too.
    image.setPixelColor(0, 0, Qt::transparent);
    return image;
}

TEST(IcoWriter, HeaderDirectoryAndPngDataOfEveryPicture) {
    const QList<QImage> images{square(16, Qt::red), square(48, Qt::green), square(256, Qt::blue)};
    const QByteArray ico = tools::icoFile(images);
    // Stops the test here if the directory is cut short, since the reads below index into it
    // without a check.
    ASSERT_GE(ico.size(), 6 + 3 * 16);
    EXPECT_EQ(readLittleEndian(ico, 0, 2), 0u); // reserved
    EXPECT_EQ(readLittleEndian(ico, 2, 2), 1u); // an icon
    EXPECT_EQ(readLittleEndian(ico, 4, 2), 3u);

    // Picture data begins right behind the directory, at byte 54 for three pictures, and each
    // further picture must start where the one before it ended.
    std::uint32_t expectedOffset = 6 + 3 * 16;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const qsizetype entry = 6 + 16 * i;
        const int size = images[i].width();
        // 256 is written as 0: the byte holds no more.
        EXPECT_EQ(static_cast<std::uint8_t>(ico.at(entry)), size == 256 ? 0 : size);
        EXPECT_EQ(static_cast<std::uint8_t>(ico.at(entry + 1)), size == 256 ? 0 : size);
        EXPECT_EQ(readLittleEndian(ico, entry + 4, 2), 1u);  // planes
        EXPECT_EQ(readLittleEndian(ico, entry + 6, 2), 32u); // bits per pixel
        const std::uint32_t length = readLittleEndian(ico, entry + 8, 4);
        const std::uint32_t offset = readLittleEndian(ico, entry + 12, 4);
        EXPECT_EQ(offset, expectedOffset);
        ASSERT_LE(qsizetype(offset + length), ico.size());
        const QByteArray png = ico.mid(offset, length);
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        // QImage compares unequal when the formats differ, so the decoded picture is brought to
        // the format of square().
        const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(decoded, images[i]);
        expectedOffset = offset + length;
    }
    EXPECT_EQ(qsizetype(expectedOffset), ico.size());
}

TEST(IcoWriter, RefusesPicturesAnIconCannotHold) {
    EXPECT_TRUE(tools::icoFile({QImage()}).isEmpty());
    EXPECT_TRUE(tools::icoFile({QImage(16, 32, QImage::Format_ARGB32)}).isEmpty());
    // One picture that is too large refuses the whole file, although the 16 pixel one would fit.
    EXPECT_TRUE(tools::icoFile({square(16, Qt::red), square(512, Qt::red)}).isEmpty());
}

} // namespace
