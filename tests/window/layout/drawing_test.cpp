// How the window paints and where its controls sit: geometry and pixels of
// the real widgets, taken with grab().
#include "window/layout/layout_table.h"
#include "window/layout/twips.h"
#include "window_doubles.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTableView>

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace control = window::control;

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
        {control::fileFrame, control::fromStartOption},
        {control::fileFrame, control::allAtOnceOption},
        {control::fileFrame, control::fileSpinCountHeading},
        {control::entryFrame, control::stepPositionLabel},
        {control::entryFrame, control::stepBlankLabel},
        {control::entryFrame, control::stepSpinCountLabel},
    };
    WindowFixture f;
    f.get<QWidget>(control::fileFrame)->show();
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

// A frame's border runs through the middle of its caption, as on the
// platform the layout comes from, and nothing inside the frame paints over
// it: the entry frame's step labels sit at 240 twips, 16 pixels, right under
// the caption. The frame's inside is the frame's colour throughout.
TEST(Drawing, FrameBorderRunsThroughTheCaptionAndStaysWhole) {
    WindowFixture f;
    for (const char* name : {control::startFrame, control::entryFrame, control::fileFrame}) {
        SCOPED_TRACE(name);
        auto* frame = f.get<QGroupBox>(name);
        frame->show();
        const QImage shown = picture(frame);
        const QList<QWidget*> children = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            child->hide();
        const QImage bare = picture(frame);
        for (QWidget* child : children)
            child->show();

        // The frame's colour shows above the border and all over the inside.
        const QRgb colour = bare.pixel(0, 0);
        EXPECT_EQ(bare.pixel(4, frame->height() / 2), colour);
        EXPECT_EQ(bare.pixel(frame->width() / 2, frame->height() - 4), colour);

        int border = 0;
        while (border < frame->height() && bare.pixel(frame->width() - 3, border) == colour)
            ++border;
        EXPECT_EQ(border, QFontMetrics(frame->font()).height() / 2) << "border row not mid-caption";
        const QRgb line = shown.pixel(frame->width() - 3, border);
        // Along the border row the line is broken only once, by the caption.
        int breaks = 0;
        for (int x = 3; x < frame->width() - 2; ++x)
            breaks += shown.pixel(x, border) != line && shown.pixel(x - 1, border) == line;
        EXPECT_LE(breaks, 1);
        // The caption is white; its letters' edges, or whole thin strokes
        // where the font is smoothed more (Windows), are blended into the
        // frame's colour. A pixel nearer to white than to that colour is
        // the caption's.
        const auto distance = [](QRgb a, QRgb b) {
            const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
            return red * red + green * green + blue * blue;
        };
        const auto isCaption = [&](QRgb pixel) {
            return distance(pixel, QColor(Qt::white).rgb()) < distance(pixel, colour);
        };
        int above = 0;
        int below = 0;
        for (int x = 0; x < frame->width(); ++x) {
            above += isCaption(shown.pixel(x, border - 2));
            below += isCaption(shown.pixel(x, border + 2));
        }
        EXPECT_GT(above, 0) << "caption above the border";
        EXPECT_GT(below, 0) << "caption below the border";
        int covered = 0;
        for (int y = 0; y <= border + 1; ++y) {
            for (int x = 0; x < frame->width(); ++x)
                covered += shown.pixel(x, y) != bare.pixel(x, y);
        }
        EXPECT_EQ(covered, 0) << "pixels of the border and caption painted over by controls";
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
        {control::redBlackOutline, {80, 143, 240, 33}},
        {control::evenOddOutline, {368, 143, 240, 33}},
        {control::manquePasseOutline, {656, 143, 240, 33}},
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

// Twips become pixels as on a 96-dpi screen: each edge is rounded to the
// nearest pixel, so controls that meet in twips meet in pixels.
TEST(Geometry, NeighboursMeetInPixels) {
    for (int left = 0; left < 45; ++left) {
        for (int width = 1; width < 60; ++width) {
            const QRect first = window::pixelRect(left, 0, width, 15);
            const QRect second = window::pixelRect(left + width, 0, 15, 15);
            ASSERT_EQ(first.right() + 1, second.left()) << "left " << left << ", width " << width;
        }
    }
}

TEST(Geometry, ControlEdgesRoundToTheNearestPixel) {
    // Worked out by hand from the layout: entryBox is 1215 x 443 twips at
    // (15120, 720), so its bottom edge at 1163 twips is pixel 77.53, rounded
    // 78; the heading's top at 478 twips is pixel 31.87, rounded 32, and its
    // bottom at 733 twips pixel 48.87, rounded 49.
    WindowFixture f;
    EXPECT_EQ(f.get<QWidget>(control::entryBox)->geometry(), QRect(1008, 48, 81, 30));
    EXPECT_EQ(f.get<QWidget>(control::fileSpinCountHeading)->geometry(), QRect(27, 32, 81, 17));
}

// Widths and heights set at run time round the same way: the tableau's
// 700-twip columns are 47 pixels (46.7), its 400-twip rows 27 (26.7); the
// 18 rows end at pixel 486 of the 492-pixel grid and the grid's own grey
// (the area outside the cells) fills the rest.
TEST(Geometry, GridSizesSetAtRunTimeRoundToTheNearestPixel) {
    WindowFixture f;
    auto* tableau = f.get<QTableView>(control::numberTableau);
    EXPECT_EQ((std::vector{tableau->columnWidth(0), tableau->columnWidth(1)}), (std::vector{47, 47}));
    std::vector<int> heights;
    for (int row = 0; row < 18; ++row)
        heights.push_back(tableau->rowHeight(row));
    EXPECT_EQ(heights, std::vector<int>(18, 27));
    for (const char* grid :
         {control::redBlackGrid, control::redBlackSummaryGrid, control::evenOddGrid,
          control::evenOddSummaryGrid, control::manquePasseGrid, control::manquePasseSummaryGrid})
        EXPECT_EQ(f.get<QTableView>(grid)->columnWidth(0), 33) << grid;

    const QImage image = picture(tableau);
    ASSERT_EQ(image.height(), 492);
    const int x = 4; // left of the numbers
    const QRgb cell = image.pixel(x, 10);
    EXPECT_EQ(image.pixel(x, 484), cell) << "the last row reaches down to pixel 485";
    for (int y = 486; y < 492; ++y)
        EXPECT_EQ(QColor(image.pixel(x, y)), QColor(0xE0, 0xE0, 0xE0)) << "pixel row " << y;
}
