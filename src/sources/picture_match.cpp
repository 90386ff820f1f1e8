/*
 * Turns a captured box into a small grey fingerprint and decides by distance which taught picture
 * it is. Teaching compares a new fingerprint with the stored ones and lowers m_pairThreshold when
 * pictures of different meanings lie close; recognising ranks the stored pictures by distance and
 * holds the nearest against the threshold. Teaching never raises m_pairThreshold, so forgetting a
 * picture means rebuilding it from those that stay. The blank test works on raw pixels, apart from
 * the fingerprints.
 */
#include "picture_match.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sources {

namespace {

constexpr int kCells = PictureFingerprint::kSide * PictureFingerprint::kSide;

// The grey level of pixel (x, y), 0 to 1, weighted as the eye weighs the
// colours.
float greyAt(const analysis::Image& image, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
        4;
    const int blue = image.bgrx[at], green = image.bgrx[at + 1], red = image.bgrx[at + 2];
    // The weights add up to 1000, so white gives 255 * 1000 / 255000 = 1.
    return static_cast<float>(red * 299 + green * 587 + blue * 114) / (1000.0f * 255.0f);
}

// The first pixel of cell `cell` along a side of `length` pixels; a side
// shorter than the cells gives each pixel to several cells.
int cellStart(int cell, int length) {
    return cell * length / PictureFingerprint::kSide;
}

// One past the cell's last pixel, and at least one past its first, so that no cell is averaged
// over 0 pixels: of 8 pixels, cells 2 and 3 both cover just pixel 1.
int cellEnd(int cell, int length) {
    return std::max(cellStart(cell + 1, length), cellStart(cell, length) + 1);
}

} // namespace

PictureFingerprint fingerprintOf(const analysis::Image& image) {
    PictureFingerprint fingerprint;
    if (image.empty() || image.bgrx.size() < static_cast<std::size_t>(image.width) *
                                                 static_cast<std::size_t>(image.height) * 4)
        return fingerprint;
    constexpr int side = PictureFingerprint::kSide;
    for (int cy = 0; cy < side; ++cy) {
        const int top = cellStart(cy, image.height), bottom = cellEnd(cy, image.height);
        for (int cx = 0; cx < side; ++cx) {
            const int left = cellStart(cx, image.width), right = cellEnd(cx, image.width);
            float sum = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x)
                    sum += greyAt(image, x, y);
            }
            fingerprint.cells[static_cast<std::size_t>(cy * side + cx)] =
                sum / static_cast<float>((bottom - top) * (right - left));
        }
    }
    float mean = 0;
    for (const float cell : fingerprint.cells)
        mean += cell;
    mean /= kCells;
    float spread = 0;
    for (const float cell : fingerprint.cells)
        spread += (cell - mean) * (cell - mean);
    spread = std::sqrt(spread / kCells);
    // Kept before the cells are shifted, which removes the mean from them.
    fingerprint.tone = mean;
    // A faint picture (a thin bar on a plain box) is not stretched to a
    // number's contrast, which would make a speck on it a large difference;
    // a plain box keeps cells of 0, and only its tone tells it apart.
    constexpr float kLeastSpread = 0.2f;
    // The floor also keeps a plain box from dividing by 0. At a spread of 0.05, a cell 0.1 above
    // the mean becomes 0.5, not 2.
    spread = std::max(spread, kLeastSpread);
    for (float& cell : fingerprint.cells)
        cell = (cell - mean) / spread;
    return fingerprint;
}

bool isBlank(const analysis::Image& image) {
    const std::size_t pixels = static_cast<std::size_t>(std::max(image.width, 0)) *
                               static_cast<std::size_t>(std::max(image.height, 0));
    if (pixels == 0 || image.bgrx.size() < pixels * 4)
        return true;
    std::uint8_t lowest[3] = {255, 255, 255}, highest[3] = {0, 0, 0};
    for (std::size_t at = 0; at < pixels * 4; at += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const std::uint8_t value = image.bgrx[at + channel];
            lowest[channel] = std::min(lowest[channel], value);
            highest[channel] = std::max(highest[channel], value);
        }
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Channels are judged one by one, so a strongly coloured plain box is blank too; values
        // from 10 to 14 pass, 10 to 15 do not.
        if (highest[channel] - lowest[channel] > kBlankSpread)
            return false;
    }
    return true;
}

float distanceBetween(const PictureFingerprint& a, const PictureFingerprint& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const float difference = a.cells[i] - b.cells[i];
        sum += difference * difference;
    }
    // The tone counts a quarter: a capture a shade brighter is the same
    // picture, while plain boxes of different colours still differ.
    const float tone = (a.tone - b.tone) / 4;
    // Two plain boxes with tones 0.2 and 0.6 have equal cells and lie 0.4 / 4 = 0.1 apart, beyond
    // kSamePicture.
    return std::sqrt(sum / kCells + tone * tone);
}

TaughtPictures::Teaching TaughtPictures::teach(const PictureFingerprint& picture, int meaning) {
    float nearestOther = std::numeric_limits<float>::infinity();
    for (const TaughtPicture& taught : m_taught) {
        const float distance = distanceBetween(taught.picture, picture);
        // Returning here leaves list and threshold untouched, so stored pictures always lie at
        // least kSamePicture apart.
        if (distance < kSamePicture)
            return taught.meaning == meaning ? Teaching::AlreadyKnown : Teaching::Conflicts;
        if (taught.meaning != meaning)
            nearestOther = std::min(nearestOther, distance);
    }
    m_taught.push_back({picture, meaning});
    // A nearest other meaning at 0.6 lowers the threshold to 0.2; without one, infinity leaves it
    // as it is.
    m_pairThreshold = std::min(m_pairThreshold, nearestOther / 3);
    return Teaching::Taught;
}

std::size_t TaughtPictures::numbersTaught() const {
    std::array<bool, 37> taught{};
    for (const TaughtPicture& picture : m_taught) {
        if (picture.meaning >= 0 && picture.meaning <= 36)
            taught[static_cast<std::size_t>(picture.meaning)] = true;
    }
    return static_cast<std::size_t>(std::count(taught.begin(), taught.end(), true));
}

float TaughtPictures::threshold() const {
    // A pair threshold of 0.2 counts as 0.07 with 35 numbers taught and in full from 36.
    if (numbersTaught() < kNumbersForThreshold)
        return std::min(m_pairThreshold, kFewTaughtThreshold);
    return m_pairThreshold;
}

void TaughtPictures::relearn(const PictureFingerprint& picture, int meaning) {
    std::erase_if(m_taught, [&](const TaughtPicture& taught) {
        return taught.meaning != meaning && distanceBetween(taught.picture, picture) < kSamePicture;
    });
    // The threshold comes from the pictures that stay.
    std::vector<TaughtPicture> kept = std::move(m_taught);
    m_taught.clear();
    m_pairThreshold = kLargestThreshold;
    // Teaching them again in their old order loses none, since they were already far enough apart
    // to be stored.
    for (const TaughtPicture& taught : kept)
        teach(taught.picture, taught.meaning);
    // Adds nothing when a picture this close already stands with the same meaning.
    teach(picture, meaning);
}

Recognition TaughtPictures::recognise(const PictureFingerprint& picture) const {
    std::vector<std::pair<float, int>> byDistance;
    byDistance.reserve(m_taught.size());
    for (const TaughtPicture& taught : m_taught)
        byDistance.emplace_back(distanceBetween(taught.picture, picture), taught.meaning);
    // At equal distances the smaller meaning comes first, as pairs compare their second part then.
    std::sort(byDistance.begin(), byDistance.end());
    Recognition recognition;
    for (const auto& [distance, meaning] : byDistance) {
        if (recognition.nearest.size() == 3)
            break;
        if (std::find(recognition.nearest.begin(), recognition.nearest.end(), meaning) ==
            recognition.nearest.end())
            recognition.nearest.push_back(meaning);
    }
    if (byDistance.empty())
        return recognition;
    const float threshold = this->threshold();
    recognition.meaning = byDistance.front().second;
    recognition.distance = byDistance.front().first;
    recognition.threshold = threshold;
    recognition.recognised = recognition.distance <= threshold;
    // Distance 0.05 against threshold 0.2 gives 0.75; exactly at the threshold the box is
    // recognised with confidence 0. The threshold cannot be 0, because pictures of different
    // meanings are stored only from kSamePicture apart.
    recognition.confidence = std::max(0.0f, 1.0f - recognition.distance / threshold);
    return recognition;
}

} // namespace sources
