/*
 * Clicks and types into the window's controls by name and checks what lands in the entry box
 * "zahlin": which characters pass the key filter, which whole entries stay, and which colour the
 * box takes. Each window test builds its own WindowFixture, so no text or random number carries
 * over. Results are read from the Qt widgets and from the window's form, and a run number still at
 * 0 shows that no spin was committed.
 */
#include "analysis/colours.h"
#include "window/commands/number_entry.h"
#include "window_doubles.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>

#include <gtest/gtest.h>

using testing_support::WindowFixture;

TEST(KeyFilter, PassesDigitsCommaAndBackspaceOnly) {
    for (int code = 0; code < 256; ++code) {
        int filtered = code;
        // The filter rewrites its argument in place, a refused code becoming 0, so the loop works
        // on a copy and keeps the original to compare with.
        window::zahlin_KeyPress(filtered);
        const bool passes = (code >= '0' && code <= '9') || code == ',' || code == 8;
        EXPECT_EQ(filtered, passes ? code : 0) << "code " << code;
    }
}

TEST(EntryBox, TypingIsFilteredAndGuarded) {
    struct Case {
        QString keys;
        QString shown;
    };
    // A refused character is dropped and the rest join up, so "1.5" shows "15". An entry above 36
    // empties the whole box: "37" does not fall back to "3".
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
        EXPECT_EQ(f.window->form().zahlin.text(), c.shown.toStdString());
    }
}

TEST(EntryBox, EditingKeysAndShortcutsChangeNothing) {
    WindowFixture f;
    f.click("okstartneu");
    f.type("zahlin", "1");
    QLineEdit* entry = f.get<QLineEdit>("zahlin");
    // The clipboard differs from the box, so a paste that got through would change the "1".
    QApplication::clipboard()->setText("2");
    for (auto [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                  {Qt::Key_Enter, Qt::NoModifier},
                                  {Qt::Key_Escape, Qt::NoModifier},
                                  {Qt::Key_V, Qt::ControlModifier},
                                  {Qt::Key_Insert, Qt::ShiftModifier},
                                  {Qt::Key_Z, Qt::ControlModifier}}) {
        QTest::keyClick(entry, key, modifiers);
        EXPECT_EQ(entry->text(), "1") << "key " << key;
    }
    EXPECT_EQ(f.window->form().state.runNumber, 0) << "Enter commits nothing";

    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_EQ(entry->text(), "");
}

TEST(EntryBox, ClickEmptiesTheBoxAndMakesItGreen) {
    WindowFixture f;
    f.startManual("5");
    f.enterSpins({17});
    // The box must have the evaluated colour first, or the green after the click would prove
    // nothing.
    EXPECT_EQ(f.window->form().zahlin.background(), analysis::colours::entryEvaluated);
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "17");

    f.click("zahlin");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "");
    EXPECT_EQ(f.window->form().zahlin.background(), analysis::colours::entryEditing);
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
    // Numbers run down 18 rows, then across: row + 18 * column + 1, so row 17 of column 1 gives 17
    // + 18 + 1 = 36.
    for (const Case& c : {Case{0, 0, "1"}, Case{17, 0, "18"}, Case{0, 1, "19"}, Case{17, 1, "36"}}) {
        SCOPED_TRACE(c.number.toStdString());
        // visualRect answers in viewport coordinates, so the cell is scrolled into view before its
        // centre is clicked.
        tableau->scrollTo(tableau->model()->index(c.row, c.column));
        const QRect cell = tableau->visualRect(tableau->model()->index(c.row, c.column));
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), c.number);
        EXPECT_EQ(f.window->form().zahlin.background(), analysis::colours::entryEditing);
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

    // Emptying the box again makes the second "18" come from the label's click.
    f.click("zahlin");
    f.click("labzufall");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "18");
}

TEST(RandomNumber, ZeroFromTheStartIsNotCopied) {
    WindowFixture f;
    // floor(37 * 0.0) is 0, which the label shows but the copy leaves out.
    f.random.values = {0.0};
    f.click("okstartneu");
    EXPECT_EQ(f.get<QLabel>("labzufall")->text(), "0");
    f.click("Labduplikat");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "");
    EXPECT_EQ(f.window->form().zahlin.background(), analysis::colours::entryEditing);
}
