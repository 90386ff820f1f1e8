#pragma once

#include "analysis/picture_model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sources {

// Where and what the table reader captures, and how the capture becomes the
// bytes that are checksummed.
namespace capture {

inline constexpr const char* kBrowserClass = "IEFrame";

// The square copied from the browser window, from its outer top-left corner.
inline constexpr int kOriginX = 941;
inline constexpr int kOriginY = 120;
inline constexpr int kCopySize = 65;

// The capture box is 68 x 68 pixels with a 2-pixel border: its image holds
// 64 x 64 pixels, so the copied square is cut to that.
inline constexpr int kImageWidth = 64;
inline constexpr int kImageHeight = 64;

// Raw image data: 4 bytes per pixel, blue, green, red and an unused byte that
// is always 0; rows top to bottom without padding.
inline constexpr int kBytesPerPixel = 4;
inline constexpr int kBlue = 0;
inline constexpr int kGreen = 1;
inline constexpr int kRed = 2;
inline constexpr int kUnused = 3;

// The checksum covers 3 x w x h bytes: the first 3 x w x h - 1 bytes of the raw
// data followed by one zero byte.
inline constexpr std::size_t checksumByteCount(int width, int height) {
    return 3u * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The scaled view: this source rectangle of the captured image is drawn
// stretched into the view rectangle at (0, 0).
inline constexpr int kViewSourceSize = 100;
inline constexpr int kViewSize = 60;

inline constexpr int kLastRunNumberRead = 998;

} // namespace capture

// The top-left width x height pixels of `image` (0 where it has none), with
// the unused byte of every pixel set to 0.
analysis::Image cropImage(const analysis::Image& image, int width, int height);

// The bytes checksummed for a captured image.
std::vector<std::uint8_t> checksumBytes(const analysis::Image& image);

// The last four characters of the signed decimal text of a checksum; a
// shorter text is taken whole.
std::string checksumTail(std::int32_t checksum);

// What the scaled view shows: the view source rectangle of `image` stretched
// into kViewSize x kViewSize pixels; where the source rectangle reaches
// beyond the image the view shows `background` (0x00BBGGRR).
analysis::Image scaledView(const analysis::Image& image, std::uint32_t background);

} // namespace sources
