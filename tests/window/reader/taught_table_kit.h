#pragma once

// What the tests of the taught tables share: profiles taught from made-up
// result boxes, and a folder of the test's own.

#include "number_pictures.h"
#include "sources/picture_match.h"
#include "sources/table_profile.h"
#include "window/reader/box_marking_page.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace testing_support {

// The result box of the made-up table at the top-left corner of its
// window's inside, `side` pixels square.
inline sources::TableProfile madeUpProfile(const std::string& name, std::initializer_list<int> taught,
                                           int side = 100) {
    sources::TableProfile profile;
    profile.name = name;
    profile.windowClass = "RouletteTable";
    profile.titlePattern = "Roulette*";
    profile.box = {0, 0, side, side};
    profile.insideWidth = 800;
    profile.insideHeight = 600;
    sources_testing::BoxLook look;
    look.side = side;
    for (int meaning : taught) {
        const analysis::Image box = meaning == sources::kNoNumber ? sources_testing::waitingBox(look)
                                                                  : sources_testing::numberBox(meaning, look);
        profile.pictures.teach(sources::fingerprintOf(box), meaning);
    }
    return profile;
}

// Drags the mouse over the marking view from one point of the window's
// inside to another.
inline void dragOver(window::BoxMarkingView* view, QPoint from, QPoint to) {
    const QRect area = view->pictureArea();
    const double scale = double(area.width()) / view->picture().width();
    const auto widgetPoint = [&](QPoint inside) {
        return area.topLeft() + QPoint(int(inside.x() * scale + 0.5), int(inside.y() * scale + 0.5));
    };
    QTest::mousePress(view, Qt::LeftButton, {}, widgetPoint(from));
    QTest::mouseMove(view, (widgetPoint(from) + widgetPoint(to)) / 2);
    QTest::mouseRelease(view, Qt::LeftButton, {}, widgetPoint(to));
}

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A temporary folder, removed at the end.
struct TemporaryFolder {
    QTemporaryDir dir;
    std::filesystem::path path() const { return dir.path().toStdU16String(); }
};

} // namespace testing_support
