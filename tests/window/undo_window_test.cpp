/*
 * Undo and redo are tested here from the keyboard and from the context menu, on spins entered by
 * hand and on a replayed file. The run number shown in the main window tells how many spins stand
 * after a step, and the entry box shows the number a step has handed back. A text box with typing
 * of its own takes the keys first, so the tests also check which of the two a key press reached.
 */
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <string>

namespace control = window::control;

using testing_support::menuEntry;
using testing_support::WindowFixture;

namespace {

// Read from the box's text and not from the counter, so the state before the first spin is an
// empty string, not "0".
QString runNumber(const WindowFixture& f) {
    return QString::fromStdString(f.window->form().runNumberBox.text());
}
} // namespace

// The keys work wherever the focus is; in the entry box, whose typing "O K"
// has taken, they take back the spin.
TEST(UndoWindow, CtrlZTakesBackTheLastSpinAndCtrlYOrCtrlShiftZPutsItBack) {
    WindowFixture f;
    f.startManual("3");
    f.enterSpins({5, 17, 22, 9});
    ASSERT_TRUE(f.activate());
    QLineEdit* entry = f.get<QLineEdit>(control::entryBox);
    entry->setFocus();

    // Four runs stand, so the first step leaves three and hands back 9, the second leaves two and
    // hands back 22.
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "3");
    EXPECT_EQ(entry->text(), "9") << "the spin taken back waits in the entry box";
    // The 9 now in the box was put there by the undo, not typed. It must not count as typing, or
    // this key press would clear the box instead of taking back run 3.
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "2");
    EXPECT_EQ(entry->text(), "22");

    // The redo keys go to the window instead of the box, and both forms of redo continue the same
    // sequence, from run 2 to 3 and then to 4.
    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "3");
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(runNumber(f), "4");
    // With a rotation length of 3, run 4 is the spin that closes the first rotation, so redo must
    // bring back the summary as well as the number.
    EXPECT_EQ(f.window->form().redBlackSummaryGrid.rows(), 2) << "the rotation closed again";
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(UndoWindow, TheContextMenuOffersWhatCanBeDone) {
    WindowFixture f;
    f.startManual("3");
    {
        std::unique_ptr<QMenu> menu(f.window->createContextMenu());
        // Before any spin, setting the rotation length is itself a step that can be taken back.
        EXPECT_TRUE(menuEntry(menu.get(), "Rückgängig: Rotationslänge 3")->isEnabled());
        EXPECT_FALSE(menuEntry(menu.get(), "Wiederherstellen")->isEnabled());
    }
    f.enterSpins({5, 17});
    std::unique_ptr<QMenu> menu(f.window->createContextMenu());
    menuEntry(menu.get(), "Rückgängig: Wurf 2 (Zahl 17)")->trigger();
    EXPECT_EQ(runNumber(f), "1");
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "17");

    // A new menu is made because the redo entry's text names the step to be put back, which was
    // not there when the first menu was built.
    menu.reset(f.window->createContextMenu());
    QAction* redo = menuEntry(menu.get(), "Wiederherstellen: Wurf 2 (Zahl 17)");
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(runNumber(f), "2");
}

// A text box undoes and redoes its own typing first; only when it has none
// left do the keys take back or put back the last spin.
TEST(UndoWindow, ATextBoxUndoesItsOwnTypingFirst) {
    struct Case {
        const char* box;
        const char* shownBefore; // what the box shows before the typing
    };
    for (const Case& c : {Case{control::entryBox, ""}, Case{control::rotationLengthBox, "3"}}) {
        SCOPED_TRACE(c.box);
        WindowFixture f;
        f.startManual("3");
        f.enterSpins({5, 17});
        ASSERT_TRUE(f.activate());
        QLineEdit* box = f.get<QLineEdit>(c.box);
        // The std::string makes this a comparison of the characters; two plain pointers would be
        // compared by address.
        if (std::string(c.box) == control::entryBox)
            f.click(control::entryBox); // empties the box
        f.type(c.box, "4");
        // The text is kept as the box shows it, so the redo check does not depend on whether
        // typing replaces or extends what was there.
        const QString typed = box->text();

        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.shownBefore) << "the typing undone";
        // The run number staying at 2 proves that the key press stopped at the box and did not
        // reach the spins as well.
        EXPECT_EQ(runNumber(f), "2");
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(box->text(), typed) << "and redone";
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.shownBefore);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(runNumber(f), "1") << "nothing of its own left: the spin taken back";
        // The typing was undone just before the spin was, yet redo must now go to the spin, the
        // last thing taken back, and not retype the 4.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(runNumber(f), "2") << "nothing of its own to redo: the spin put back";
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

// "Datei öffnen", " Bis Ende", "O K" on 999 spins: one Ctrl+Z takes back the
// whole replay and shows the file frame again, one Ctrl+Y replays it again.
TEST(UndoWindow, OneCtrlZTakesBackAWholeReplay) {
    WindowFixture f;
    testing_support::TempFolder folder;
    // The ü is given as the single byte 0xFC, its Latin-1 code, not as the two bytes of UTF-8, and
    // the lines end in CR LF.
    std::string text = "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: 01.02.2025\r\nW\xFC"
                       "rfe:\r\n";
    // The numbers run from 1 to 36 over and over, without zero: i = 35 gives 36, i = 36 gives 1
    // again, and the last, i = 998, gives 27.
    for (int i = 0; i < 999; ++i)
        text += " " + std::to_string(i % 36 + 1) + " \r\n";
    testing_support::writeBytes(folder / "voll.txt", text);
    f.dialogs.answers.push_back({folder / "voll.txt", "voll.txt"});
    f.click(control::openPermanenceButton);
    f.type(control::rotationLengthBox, "5");
    f.click(control::applyRotationLengthButton);
    f.click(control::allAtOnceOption); // " Bis Ende"
    f.click(control::startReplayButton);
    ASSERT_EQ(runNumber(f), "999");
    ASSERT_TRUE(f.activate());
    {
        std::unique_ptr<QMenu> menu(f.window->createContextMenu());
        // The entry names the loading of the file with its 999 spins, not run 999 alone, so the
        // replay stands as one step.
        EXPECT_NE(menuEntry(menu.get(), "Rückgängig: Datei laden (999 Würfe)"), nullptr);
    }

    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Both the counter and the box are checked, since the counter goes back to 0 while the box
    // becomes empty.
    EXPECT_EQ(f.window->form().state.runNumber, 0);
    EXPECT_EQ(runNumber(f), "") << "as before the first spin";
    EXPECT_TRUE(f.get<QWidget>(control::fileFrame)->isVisible());
    // The file stays loaded and the chosen option stays set, so the frame is back as it was just
    // before the replay was started.
    EXPECT_EQ(f.get<QLabel>(control::fileSpinCountLabel)->text(), "999");
    EXPECT_TRUE(f.get<QRadioButton>(control::allAtOnceOption)->isChecked());

    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(runNumber(f), "999");
    EXPECT_FALSE(f.get<QWidget>(control::fileFrame)->isVisible());
}
