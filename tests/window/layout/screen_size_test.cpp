// The window on screens of different sizes: the layout keeps its size and
// scrolls inside a window that the screen cannot hold.
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace control = window::control;

using testing_support::WindowFixture;

namespace {

constexpr QSize kLayout(1225, 846);

QScreen* screenOfSize(QSize size) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size() == size)
            return screen;
    }
    ADD_FAILURE() << "no screen of " << size.width() << " x " << size.height();
    return nullptr;
}

QScrollArea* scrollArea(const WindowFixture& f) {
    auto* area = f.window->findChild<QScrollArea*>();
    EXPECT_NE(area, nullptr) << "the layout is not in a scroll area";
    return area;
}

// Where a control shows in the window's client area.
QRect inWindow(const WindowFixture& f, const char* name) {
    QWidget* control = f.get<QWidget>(name);
    return QRect(control->mapTo(f.window.get(), QPoint(0, 0)), control->size());
}

void process() {
    QApplication::processEvents();
}

} // namespace

TEST(ScreenSize, OnA1280x1024ScreenTheWindowHasTheLayoutsSizeAndNoScrollBars) {
    WindowFixture f;
    ASSERT_EQ(f.window->screen(), screenOfSize({1280, 1024}));
    process();
    EXPECT_EQ(f.window->size(), kLayout);
    EXPECT_EQ(f.window->objectName(), control::form);
    QScrollArea* area = scrollArea(f);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(inWindow(f, control::infoButton), QRect(1124, 24, 41, 33));
    EXPECT_EQ(inWindow(f, control::numberTableau), QRect(1002, 280, 96, 492));
}

// 1366 x 768: the window with its frame fits the screen; the layout is
// whole across, so only the vertical scroll bar shows, and scrolling reaches
// the tableau's last row.
TEST(ScreenSize, OnA1366x768ScreenTheWindowFitsAndScrollsDown) {
    QScreen* small = screenOfSize({1366, 768});
    ASSERT_NE(small, nullptr);
    WindowFixture f({}, small);
    process();
    EXPECT_EQ(f.window->screen(), small);
    EXPECT_TRUE(small->availableGeometry().contains(f.window->frameGeometry()))
        << f.window->frameGeometry().width() << " x " << f.window->frameGeometry().height();
    QScrollArea* area = scrollArea(f);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_GE(area->viewport()->width(), kLayout.width());

    f.click(control::startManualEntryButton);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    process();
    EXPECT_EQ(area->widget()->mapTo(f.window.get(), QPoint(0, kLayout.height())).y(),
              area->viewport()->height())
        << "the layout's bottom edge is reached";
    auto* tableau = f.get<QTableView>(control::numberTableau);
    const QPoint lastCell = tableau->visualRect(tableau->model()->index(17, 1)).center();
    QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, lastCell);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "36");
}

// Shrinking the window brings in the scroll bars that its size needs, and
// scrolling reaches the right-hand panel; at the layout's size or larger
// they go, and the layout stays at the window's top-left corner.
TEST(ScreenSize, ScrollBarsShowOnlyWhileTheWindowIsSmallerThanTheLayout) {
    struct Case {
        QSize window;
        bool vertical;
        bool horizontal;
    };
    const Case cases[] = {
        {{800, 600}, true, true},   {{1225, 700}, true, true}, {{1300, 700}, true, false},
        {{1000, 900}, false, true}, {kLayout, false, false},   {{1400, 1000}, false, false},
    };
    WindowFixture f;
    QScrollArea* area = scrollArea(f);
    ASSERT_NE(area, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << " x " << c.window.height());
        f.window->resize(c.window);
        process();
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.vertical);
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.horizontal);
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(0);
        process();
        EXPECT_LE(inWindow(f, control::infoButton).right(), area->viewport()->width() - 1)
            << "the panel is reached";
        area->horizontalScrollBar()->setValue(0);
        process();
        EXPECT_EQ(inWindow(f, control::infoButton).topLeft(), QPoint(1124, 24));
    }
}
