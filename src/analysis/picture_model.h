#pragma once

#include "control_model.h"

#include <cstdint>
#include <vector>

namespace analysis {

// A picture box's image: width x height pixels, 4 bytes each in the order
// blue, green, red, unused; rows top to bottom without padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgrx;

    bool empty() const { return width <= 0 || height <= 0; }
};

// A picture box: a control that also shows an image; the window paints it.
class PictureModel : public ControlModel {
public:
    const Image& image() const { return m_image; }
    void setImage(Image image) {
        m_image = std::move(image);
        notify();
    }

private:
    Image m_image;
};

} // namespace analysis
