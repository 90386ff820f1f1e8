#include "window_doubles.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

using testing_support::menuEntry;
using testing_support::WindowFixture;

namespace {

QString runNumber(const WindowFixture& f) {
    return QString::fromStdString(f.window->form().runNumberBox.text());
}
} // namespace

// The keys work wherever the focus is, the entry box included, whose own
// undo would otherwise take them.
TEST(UndoWindow, CtrlZTakesBackTheLastSpinAndCtrlYOrCtrlShiftZPutsItBack) {
    WindowFixture f;
    f.startManual("3");
    f.enterSpins({5, 17, 22, 9});
    ASSERT_TRUE(f.activate());
    QLineEdit* entry = f.get<QLineEdit>("zahlin");
    entry->setFocus();

    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "3");
    EXPECT_EQ(entry->text(), "9") << "the spin taken back waits in the entry box";
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "2");
    EXPECT_EQ(entry->text(), "22");

    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "3");
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(runNumber(f), "4");
    EXPECT_EQ(f.window->form().redBlackSummaryGrid.rows(), 2) << "the rotation closed again";
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(UndoWindow, TheContextMenuOffersWhatCanBeDone) {
    WindowFixture f;
    f.startManual("3");
    {
        std::unique_ptr<QMenu> menu(f.window->createContextMenu());
        EXPECT_TRUE(menuEntry(menu.get(), "Letzten Wurf zurücknehmen")->isEnabled()) << "the rotation length";
        EXPECT_FALSE(menuEntry(menu.get(), "Wurf wiederholen")->isEnabled());
    }
    f.enterSpins({5, 17});
    std::unique_ptr<QMenu> menu(f.window->createContextMenu());
    menuEntry(menu.get(), "Letzten Wurf zurücknehmen")->trigger();
    EXPECT_EQ(runNumber(f), "1");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "17");

    menu.reset(f.window->createContextMenu());
    QAction* redo = menuEntry(menu.get(), "Wurf wiederholen");
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(runNumber(f), "2");
}
