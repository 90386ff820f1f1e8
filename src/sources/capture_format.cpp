#include "capture_format.h"

#include <algorithm>

namespace sources {

analysis::Image cropImage(const analysis::Image& image, int width, int height) {
    using namespace capture;
    analysis::Image out{width, height,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * kBytesPerPixel)};
    const int rows = std::min(height, image.height);
    const int columns = std::min(width, image.width);
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* from =
            image.bgrx.data() + static_cast<std::size_t>(y) * image.width * kBytesPerPixel;
        std::uint8_t* to = out.bgrx.data() + static_cast<std::size_t>(y) * width * kBytesPerPixel;
        for (int x = 0; x < columns; ++x, from += kBytesPerPixel, to += kBytesPerPixel) {
            to[kBlue] = from[kBlue];
            to[kGreen] = from[kGreen];
            to[kRed] = from[kRed];
            to[kUnused] = 0;
        }
    }
    return out;
}

std::vector<std::uint8_t> checksumBytes(const analysis::Image& image) {
    const std::size_t count = capture::checksumByteCount(image.width, image.height);
    std::vector<std::uint8_t> bytes(count, 0);
    if (count > 0) {
        const std::size_t copied = std::min(count - 1, image.bgrx.size());
        std::copy_n(image.bgrx.begin(), copied, bytes.begin());
    }
    return bytes;
}

std::string checksumTail(std::int32_t checksum) {
    const std::string text = std::to_string(checksum);
    return text.size() <= 4 ? text : text.substr(text.size() - 4);
}

analysis::Image scaledView(const analysis::Image& image, std::uint32_t background) {
    using namespace capture;
    analysis::Image view{
        kViewSize, kViewSize,
        std::vector<std::uint8_t>(static_cast<std::size_t>(kViewSize) * kViewSize * kBytesPerPixel)};
    const auto blue = static_cast<std::uint8_t>(background >> 16);
    const auto green = static_cast<std::uint8_t>(background >> 8);
    const auto red = static_cast<std::uint8_t>(background);
    for (int y = 0; y < kViewSize; ++y) {
        // Each view pixel takes the source pixel under its centre.
        const int sy = (2 * y + 1) * kViewSourceSize / (2 * kViewSize);
        for (int x = 0; x < kViewSize; ++x) {
            const int sx = (2 * x + 1) * kViewSourceSize / (2 * kViewSize);
            std::uint8_t* to =
                view.bgrx.data() + (static_cast<std::size_t>(y) * kViewSize + x) * kBytesPerPixel;
            if (sx < image.width && sy < image.height) {
                const std::uint8_t* from =
                    image.bgrx.data() + (static_cast<std::size_t>(sy) * image.width + sx) * kBytesPerPixel;
                to[kBlue] = from[kBlue];
                to[kGreen] = from[kGreen];
                to[kRed] = from[kRed];
            } else {
                to[kBlue] = blue;
                to[kGreen] = green;
                to[kRed] = red;
            }
            to[kUnused] = 0;
        }
    }
    return view;
}

} // namespace sources
