#include "analysis/colours.h"
#include "window_doubles.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTableView>

#include <gtest/gtest.h>

using testing_support::WindowFixture;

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
        WindowFixture f;
        f.click("okstartneu");
        f.type("zahlin", c.keys);
        EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), c.shown);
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
        bool selectAll; // otherwise the cursor stands at the start of "12"
        QString shown;
        const char* focus; // where the focus is afterwards
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"Return", Qt::Key_Return, none, "\r", false, "12", "zahlin"},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", false, "12", "zahlin"},
        {"Escape", Qt::Key_Escape, none, "\x1b", false, "12", "zahlin"},
        {"full stop", Qt::Key_Period, none, ".", false, "12", "zahlin"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", false, "12", "zahlin"},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", false, "12", "zahlin"},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a", false, "", "zahlin"},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, "\x19", false, "12", "zahlin"},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18", true, "12", "zahlin"},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, "\x7f", true, "12", "zahlin"},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", true, "12", "zahlin"},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, "", true, "12", "zahlin"},
        {"Backspace", Qt::Key_Backspace, none, "\b", true, "", "zahlin"},
        {"Delete", Qt::Key_Delete, none, "\x7f", false, "2", "zahlin"},
        {"Delete on a selection", Qt::Key_Delete, none, "\x7f", true, "", "zahlin"},
        {"keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, "\x7f", false, "2", "zahlin"},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, "\x7f", false, "", "zahlin"},
        {"Tab", Qt::Key_Tab, none, "\t", false, "12", "lfnanzeige"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "\t", false, "12", "okzahl"},
        {"Backtab", Qt::Key_Backtab, none, "", false, "12", "okzahl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        f.click("okstartneu");
        f.type("zahlin", "12");
        QLineEdit* entry = f.get<QLineEdit>("zahlin");
        if (c.selectAll)
            entry->selectAll();
        else
            entry->setCursorPosition(0);
        QApplication::clipboard()->setText("3");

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
    f.click("okstartneu");
    f.type("zahlin", "12");
    QLineEdit* entry = f.get<QLineEdit>("zahlin");
    QInputMethodQueryEvent query(Qt::ImEnabled); // how the platform asks
    QCoreApplication::sendEvent(entry, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool())
        << "with input methods off, the platform sends plain keys, which the filter sees";

    for (const QString& commit : {QString("abc"), QString("5"), QString("3,5x")}) {
        SCOPED_TRACE("input method commits " + commit.toStdString());
        QInputMethodEvent event;
        event.setCommitString(commit);
        QCoreApplication::sendEvent(entry, &event);
        EXPECT_EQ(entry->text(), QString("12"));
    }

    QMimeData dropped;
    dropped.setText("12abc");
    QDropEvent drop(entry->rect().center(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(entry, &drop);
    EXPECT_EQ(entry->text(), QString("12")) << "drop";

    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText("7", QClipboard::Selection);
    QTest::mouseClick(entry, Qt::MiddleButton, {}, entry->rect().center());
    EXPECT_EQ(entry->text(), QString("12")) << "middle click";
    EXPECT_EQ(f.window->form().entryBox.text(), "12");
}

TEST(EntryBox, ClickEmptiesTheBoxAndMakesItGreen) {
    WindowFixture f;
    f.startManual("5");
    f.enterSpins({17});
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEvaluated);
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "17");

    f.click("zahlin");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "");
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEditing);
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));
}

TEST(Tableau, CornersGiveOneEighteenNineteenThirtySix) {
    WindowFixture f;
    f.click("okstartneu");
    auto* tableau = f.get<QTableView>("tabpleinin");
    struct Case {
        int row;
        int column;
        QString number;
    };
    for (const Case& c : {Case{0, 0, "1"}, Case{17, 0, "18"}, Case{0, 1, "19"}, Case{17, 1, "36"}}) {
        SCOPED_TRACE(c.number.toStdString());
        tableau->scrollTo(tableau->model()->index(c.row, c.column));
        const QRect cell = tableau->visualRect(tableau->model()->index(c.row, c.column));
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), c.number);
        EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEditing);
    }
    EXPECT_EQ(f.window->form().state.runNumber, 0) << "a tableau click commits nothing";
}

TEST(RandomNumber, LabelAndArrowCopyIntoTheEntryBox) {
    WindowFixture f;
    f.click("Labduplikat"); // nothing drawn yet: nothing happens
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "");

    f.random.values = {0.5, 0.0};
    f.click("okstartneu");
    EXPECT_EQ(f.get<QLabel>("labzufall")->text(), "18"); // floor(37 * 0.5)
    f.click("Labduplikat");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "18");

    f.click("zahlin");
    f.click("labzufall");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "18");
}

TEST(RandomNumber, ZeroFromTheStartIsNotCopied) {
    WindowFixture f;
    f.random.values = {0.0};
    f.click("okstartneu");
    EXPECT_EQ(f.get<QLabel>("labzufall")->text(), "0");
    f.click("Labduplikat");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "");
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEditing);
}
