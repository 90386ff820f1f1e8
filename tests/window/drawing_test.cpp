// How the window paints: pixels of the real widgets, taken with grab().
#include "window_doubles.h"

#include <QImage>

#include <gtest/gtest.h>

using testing_support::WindowFixture;

namespace {

QImage picture(QWidget* widget) {
    return widget->grab().toImage();
}

// The pixels of the top row, the bottom row and the right-hand column of a
// rectangle: the edges that a control's caption never reaches.
std::vector<QPoint> freeEdges(const QRect& rect) {
    std::vector<QPoint> points;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        points.emplace_back(x, rect.top());
        points.emplace_back(x, rect.bottom());
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        points.emplace_back(rect.right(), y);
    return points;
}

} // namespace

// The option buttons and labels inside a frame carry the frame's colour; each
// must show it over its whole rectangle, not the button face.
TEST(Drawing, ControlsInAFrameShowTheFramesColour) {
    struct Case {
        const char* frame;
        const char* child;
    };
    const Case cases[] = {
        {"Framedatei", "Option1(0)"}, {"Framedatei", "Option1(1)"}, {"Framedatei", "Label12"},
        {"frameeingabe", "Label14"},  {"frameeingabe", "Label6"},   {"frameeingabe", "Label15"},
    };
    WindowFixture f;
    f.get<QWidget>("Framedatei")->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        QWidget* frame = f.get<QWidget>(c.frame);
        const QImage image = picture(frame);
        const QRgb frameColour = image.pixel(0, 0); // outside the border
        int wrong = 0;
        for (const QPoint& point : freeEdges(f.get<QWidget>(c.child)->geometry()))
            wrong += image.pixel(point) != frameColour;
        EXPECT_EQ(wrong, 0) << "pixels not in the frame's colour";
    }
}
