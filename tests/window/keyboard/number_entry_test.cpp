/*
 * Drives the window with simulated clicks, keys and other events, then checks what arrives in the
 * number entry box. Text reaches the box by typing, by a click on the tableau or by copying the
 * random number; pastes, drops and input method commits must leave it unchanged. Several tests
 * read both the line edit and the form model behind it, since the two have to agree after every
 * accepted or refused input. Each test builds its own window, and manual entry is usually started
 * before anything is entered.
 */
#include "analysis/colours.h"
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTableView>

#include <gtest/gtest.h>

namespace control = window::control;

using testing_support::WindowFixture;

// A refused character is dropped and the typing goes on, so "1a2" leaves "12". A number above 36
// empties the box instead: for "37" it shows nothing, not the "3" that was there before the 7. A
// leading "0" or comma is refused, while a comma after a number stays, as in "12,7".
TEST(EntryBox, TypingIsFilteredAndGuarded) {
    struct Case {
        QString keys;
        QString shown;
    };
    const Case cases[] = {
        {"36", "36"},     {"37", ""},    {"40", ""},    {"0", ""},   {",", ""},   {"10", "10"},
        {"12,7", "12,7"}, {"1a2", "12"}, {"1.5", "15"}, {"-3", "3"}, {" 7", "7"}, {"2x", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        // A new window for each case, so that no text left by the case before can mix with these
        // keys.
        WindowFixture f;
        f.click(control::startManualEntryButton);
        f.type(control::entryBox, c.keys);
        EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), c.shown);
        EXPECT_EQ(f.window->form().entryBox.text(), c.shown.toStdString());
    }
}

// Each key goes to the window and from there to the focused entry box, with
// the text the X11 platform gives it. Keys that type no character (Tab,
// Delete) must do their usual work; typed characters other than digits,
// comma and backspace, and the clipboard shortcuts, change nothing. Ctrl+Z
// undoes the typing, as in any text box (no spin to take back yet).
TEST(EntryBox, KeysReachTheBoxOnlyAsTheFilterAllows) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        // Cut, copy and Backspace need a selection to have something to act on; at the start of
        // "12" Backspace has nothing to its left. From that same position Delete removes the "1"
        // and leaves "2", and Ctrl+Delete removes the whole word.
        bool selectAll; // otherwise the cursor stands at the start of "12"
        QString shown;
        const char* focus; // where the focus is afterwards
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"Return", Qt::Key_Return, none, "\r", false, "12", control::entryBox},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", false, "12", control::entryBox},
        {"Escape", Qt::Key_Escape, none, "\x1b", false, "12", control::entryBox},
        {"full stop", Qt::Key_Period, none, ".", false, "12", control::entryBox},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", false, "12", control::entryBox},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", false, "12", control::entryBox},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a", false, "", control::entryBox},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, "\x19", false, "12", control::entryBox},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18", true, "12", control::entryBox},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, "\x7f", true, "12", control::entryBox},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", true, "12", control::entryBox},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, "", true, "12", control::entryBox},
        {"Backspace", Qt::Key_Backspace, none, "\b", true, "", control::entryBox},
        {"Delete", Qt::Key_Delete, none, "\x7f", false, "2", control::entryBox},
        {"Delete on a selection", Qt::Key_Delete, none, "\x7f", true, "", control::entryBox},
        {"keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, "\x7f", false, "2", control::entryBox},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, "\x7f", false, "", control::entryBox},
        {"Tab", Qt::Key_Tab, none, "\t", false, "12", control::runNumberBox},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "\t", false, "12", control::evaluateButton},
        {"Backtab", Qt::Key_Backtab, none, "", false, "12", control::evaluateButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        // Without an active window no widget has the keyboard focus, and the key sent below would
        // not reach the entry box.
        ASSERT_TRUE(f.activate());
        f.click(control::startManualEntryButton);
        f.type(control::entryBox, "12");
        QLineEdit* entry = f.get<QLineEdit>(control::entryBox);
        if (c.selectAll)
            entry->selectAll();
        else
            entry->setCursorPosition(0);
        // Set afresh for each case because the clipboard outlives the window. A paste that got
        // through would change the "12", and a cut or copy would replace this "3" with "12", so
        // either one fails a check below.
        QApplication::clipboard()->setText("3");

        // The cast selects the overload for widgets. With a null widget, Qt Test finds the
        // receiver through the current focus, as a real key press would. The text is passed along
        // because a control character such as "\x16" is part of what the filter has to judge.
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), c.key, c.text, c.modifiers);
        EXPECT_EQ(entry->text(), c.shown);
        EXPECT_EQ(f.window->form().entryBox.text(), c.shown.toStdString());
        EXPECT_EQ(QApplication::clipboard()->text(), "3") << "the clipboard is left alone";
        EXPECT_EQ(QApplication::focusWidget(), f.get(c.focus));
        EXPECT_EQ(f.window->form().state.runNumber, 0) << "no key commits a spin";
    }
}

// Text that arrives other than as a typed key: an input method's commit, a
// drop, a middle click (which pastes the selection where the platform has
// one; the real X11 selection is tried in the X11 window test).
TEST(EntryBox, TextFromOutsideTheKeyboardNeverReachesTheBox) {
    WindowFixture f;
    f.click(control::startManualEntryButton);
    f.type(control::entryBox, "12");
    QLineEdit* entry = f.get<QLineEdit>(control::entryBox);
    QInputMethodQueryEvent query(Qt::ImEnabled); // how the platform asks
    QCoreApplication::sendEvent(entry, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool())
        << "with input methods off, the platform sends plain keys, which the filter sees";

    // "5" is a digit the filter would accept from the keyboard; it is here to show that the route
    // is closed, not just the unsuitable characters.
    for (const QString& commit : {QString("abc"), QString("5"), QString("3,5x")}) {
        SCOPED_TRACE("input method commits " + commit.toStdString());
        QInputMethodEvent event;
        event.setCommitString(commit);
        // Sent straight to the box, so a commit has to be ignored even if it arrives although
        // input methods are reported as off.
        QCoreApplication::sendEvent(entry, &event);
        EXPECT_EQ(entry->text(), QString("12"));
    }

    // The drop event keeps only a pointer to this data, so it has to live until the event has been
    // handled.
    QMimeData dropped;
    dropped.setText("12abc");
    QDropEvent drop(entry->rect().center(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &drop);
    EXPECT_EQ(entry->text(), QString("12")) << "drop";

    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText("7", QClipboard::Selection);
    QTest::mouseClick(entry, Qt::MiddleButton, {}, entry->rect().center());
    EXPECT_EQ(entry->text(), QString("12")) << "middle click";
    // The model is checked once, after all three routes, so a change made by any of them behind
    // the widget's back would show here.
    EXPECT_EQ(f.window->form().entryBox.text(), "12");
}

TEST(EntryBox, ClickEmptiesTheBoxAndMakesItGreen) {
    WindowFixture f;
    f.startManual("5");
    f.enterSpins({17});
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEvaluated);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "17");

    // The evaluated 17 stays in the box until this click, which starts a new entry: the text goes
    // and the colour returns to the editing one.
    f.click(control::entryBox);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "");
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEditing);
    // QPalette::Base is the background a line edit paints, so this checks that the model's colour
    // has reached the widget.
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));
}

// The numbers run down the first column and then down the second: number = 18 * column + row + 1,
// so row 17 of column 1 gives 18 + 17 + 1 = 36. All four clicks go to one window, which also shows
// that a click replaces the earlier number and does not append to it.
TEST(Tableau, CornersGiveOneEighteenNineteenThirtySix) {
    WindowFixture f;
    f.click(control::startManualEntryButton);
    auto* tableau = f.get<QTableView>(control::numberTableau);
    struct Case {
        int row;
        int column;
        QString number;
    };
    for (const Case& c : {Case{0, 0, "1"}, Case{17, 0, "18"}, Case{0, 1, "19"}, Case{17, 1, "36"}}) {
        SCOPED_TRACE(c.number.toStdString());
        // A cell scrolled out of sight has a rectangle outside the viewport, and a click at its
        // centre would miss it.
        tableau->scrollTo(tableau->model()->index(c.row, c.column));
        const QRect cell = tableau->visualRect(tableau->model()->index(c.row, c.column));
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the table view around it.
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), c.number);
        EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEditing);
    }
    EXPECT_EQ(f.window->form().state.runNumber, 0) << "a tableau click commits nothing";
}

TEST(RandomNumber, LabelAndArrowCopyIntoTheEntryBox) {
    WindowFixture f;
    f.click(control::copyRandomNumberButton); // nothing drawn yet: nothing happens
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "");

    // Has to be set before manual entry starts, because starting draws the first number: 37 * 0.5
    // = 18.5, shown as 18.
    f.random.values = {0.5, 0.0};
    f.click(control::startManualEntryButton);
    EXPECT_EQ(f.get<QLabel>(control::randomNumberLabel)->text(), "18"); // floor(37 * 0.5)
    f.click(control::copyRandomNumberButton);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "18");

    // Empties the box first; otherwise the 18 copied by the arrow would still be there and the
    // click on the label would prove nothing.
    f.click(control::entryBox);
    f.click(control::randomNumberLabel);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "18");
}

// A draw of 0.0 gives floor(37 * 0.0) = 0. The label shows it, but the box stays empty and keeps
// its editing colour, just as it refuses a typed "0".
TEST(RandomNumber, ZeroFromTheStartIsNotCopied) {
    WindowFixture f;
    f.random.values = {0.0};
    f.click(control::startManualEntryButton);
    EXPECT_EQ(f.get<QLabel>(control::randomNumberLabel)->text(), "0");
    f.click(control::copyRandomNumberButton);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "");
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEditing);
}
