// How the window paints: pixels of the real widgets, taken with grab().
#include "window_doubles.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>
#include <ostream>

void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}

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

// The heading boxes over the three grid pairs are 3600 x 495 twips, 240 x 33
// pixels, and their outline lies inside that rectangle: its bottom edge ends
// just above the grids, which start at 2640 twips, pixel row 176.
TEST(Drawing, HeadingBoxesAreOutlinedInsideTheirRectangle) {
    struct Case {
        const char* name;
        QRect rect;
    };
    const Case cases[] = {
        {"Shape1", {80, 143, 240, 33}},
        {"Shape2", {368, 143, 240, 33}},
        {"Shape3", {656, 143, 240, 33}},
    };
    WindowFixture f;
    const QImage image = picture(f.window.get());
    const QRgb outline = QApplication::palette().color(QPalette::WindowText).rgb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.get<QWidget>(c.name)->geometry(), c.rect);
        int missing = 0;
        for (int x = c.rect.left(); x <= c.rect.right(); ++x)
            missing +=
                (image.pixel(x, c.rect.top()) != outline) + (image.pixel(x, c.rect.bottom()) != outline);
        for (int y = c.rect.top(); y <= c.rect.bottom(); ++y)
            missing +=
                (image.pixel(c.rect.left(), y) != outline) + (image.pixel(c.rect.right(), y) != outline);
        EXPECT_EQ(missing, 0) << "outline pixels missing";
        int outside = 0;
        for (int y = c.rect.top(); y <= c.rect.bottom(); ++y)
            outside += image.pixel(c.rect.right() + 1, y) == outline;
        EXPECT_EQ(outside, 0) << "outline pixels right of the box";
    }
}
