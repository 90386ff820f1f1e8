// The keyboard in the real window: where the focus starts, where Tab takes
// it while a frame covers controls, and what Space and Enter press.
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace control = window::control;

using testing_support::WindowFixture;

namespace {

// A key as the keyboard sends it: to the window, which passes it to the
// focused control.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The null widget makes Qt Test pick the receiver when the key is sent, from the window that
    // has the focus at that moment. That is why the tests activate the window first. The cast
    // chooses between the overloads for QWidget and QWindow, which a bare nullptr would leave
    // ambiguous.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// Gives a readable placeholder when nothing has the focus, so a failed comparison prints "(none)"
// instead of reading through a null pointer.
std::string focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
}

// The names of the controls that Tab, and then Shift+Tab, visit in two rounds
// of the window's tab order.
std::set<std::string> tabbedThrough() {
    // The control that has the focus before the first key counts as visited too; without this
    // entry it would be found only if the walk came round to it again.
    std::set<std::string> visited{focusName()};
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The backward walk begins wherever the
    // forward walk ended, and the set absorbs the names that both of them meet.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int step = 0; step < 80; ++step) {
            pressKey(key);
            visited.insert(focusName());
        }
    }
    return visited;
}

// Lets the open dialog answer with a permanence of three spins.
void answerWithAFile(WindowFixture& f, const testing_support::TempFolder& folder) {
    const auto path = folder / "drei.txt";
    // The byte FC is the single-byte u umlaut, not its UTF-8 form. The hex escape ends there
    // because the "r" after it is no hex digit; a letter from a to f in that place would be read
    // as part of the escape.
    testing_support::writeBytes(path,
                                "Spielbank Betvoyager\r\nTisch unbekannt\r\n"
                                "Erzeugt von Zintu am: 01.02.2025\r\nW\xFCrfe:\r\n 5 \r\n 17 \r\n 30 \r\n");
    // This only queues the answer. The file is read when a later press of the open button asks for
    // one, so the call has to come before that press.
    f.dialogs.answers.push_back({path, "drei.txt"});
}

// Opens that file: the file frame comes up in front of the start frame.
void openFile(WindowFixture& f, const testing_support::TempFolder& folder) {
    answerWithAFile(f, folder);
    f.click(control::openPermanenceButton);
    // A fatal assertion leaves only this helper, not the test that called it; the caller goes on
    // with its own expectations.
    ASSERT_TRUE(f.get(control::fileFrame)->isVisible());
}

} // namespace

TEST(Focus, StartsOnTheStartFramesFirstButton) {
    WindowFixture f;
    ASSERT_TRUE(f.activate());
    EXPECT_EQ(focusName(), control::startManualEntryButton);

    // The key goes to whichever control has the focus, and the two expectations tell the receivers
    // apart: a message box would point to the covered button, while a hidden start frame shows
    // that the focused one was pressed.
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(f.messages.shown.empty()) << "Space pressed the hidden O K";
    EXPECT_FALSE(f.get(control::startFrame)->isVisible()) << "Space pressed Neuanfang";
}

TEST(Focus, TabNeverEntersAControlThatAFrameCovers) {
    const std::vector<std::string> entryControls{control::entryBox, control::evaluateButton,
                                                 control::saveButton, control::entryFrameQuitButton};
    const std::vector<std::string> startButtons{control::startManualEntryButton,
                                                control::startTableReaderButton,
                                                control::openPermanenceButton, control::startFrameQuitButton};
    // Of the two options, Tab stops at the selected one; the arrow keys move
    // between them.
    const std::vector<std::string> fileControls{control::startReplayButton, control::cancelLoadingButton,
                                                control::fromStartOption};
    // Each case names a state of the window, the controls that the walk must not meet there and
    // those that it must. The second list also keeps the first check from passing merely because
    // the focus never moved.
    struct Case {
        const char* state;
        std::vector<std::string> covered;
        std::vector<std::string> reached;
    };
    // The file frame comes up while the start frame is still showing, so the controls of both
    // other frames are out of reach and the list is the union of the two.
    std::vector<std::string> coveredByFileFrame = entryControls;
    coveredByFileFrame.insert(coveredByFileFrame.end(), startButtons.begin(), startButtons.end());
    const Case cases[] = {
        {"start frame in front", entryControls, startButtons},
        {"file frame in front", coveredByFileFrame, fileControls},
        {"file cancelled", entryControls, startButtons},
        {"entry frame uncovered", {}, entryControls},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case gets a new window, so neither the focus nor a frame left open carries over
        // from the case before.
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        // A std::string makes the comparisons below compare text; comparing the const char
        // pointers would compare addresses.
        const std::string state = c.state;
        // The cancelled case runs through this branch and the next one: the file frame is opened
        // first and then dismissed, after which the same controls are expected as at the start.
        if (state == "file frame in front" || state == "file cancelled")
            openFile(f, folder);
        if (state == "file cancelled")
            f.click(control::cancelLoadingButton);
        if (state == "entry frame uncovered")
            f.click(control::startManualEntryButton);

        // The walk presses nothing but Tab and Shift+Tab, so it does not itself change which frame
        // is in front while the names are collected.
        const std::set<std::string> visited = tabbedThrough();
        for (const std::string& name : c.covered)
            EXPECT_FALSE(visited.contains(name)) << "Tab reached the covered " << name;
        for (const std::string& name : c.reached)
            EXPECT_TRUE(visited.contains(name)) << "Tab never reached " << name;
        EXPECT_TRUE(visited.contains(control::rotationLengthBox))
            << "controls outside the frames stay in the tab order";
    }
}

TEST(Focus, CoveredControlsTakeNoKeys) {
    WindowFixture f;
    ASSERT_TRUE(f.activate());
    for (const char* name : {control::evaluateButton, control::saveButton, control::entryFrameQuitButton}) {
        SCOPED_TRACE(name);
        // Return on the main keyboard and Enter on the keypad are different keys in Qt, so both
        // are tried. They are sent straight to the covered button, past the focus, which shows
        // that being covered stops the key even without the tab order's help.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(f.get(name), key);
    }
    QTest::keyClicks(f.get(control::entryBox), "7");
    // No message, no file request, an empty entry box and a start frame still in front: together
    // these say that neither the buttons nor the box acted on the keys.
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_TRUE(f.dialogs.requests.empty());
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "");
    EXPECT_TRUE(f.get(control::startFrame)->isVisible());
}

TEST(Focus, MovesToTheFileFrameWhenItCoversTheFocusedButton) {
    testing_support::TempFolder folder;
    WindowFixture f;
    ASSERT_TRUE(f.activate());
    // Only the answer is prepared here. Using openFile would click the button with the mouse, and
    // this test needs the keyboard focus to be on that button when the frame covers it.
    answerWithAFile(f, folder);
    // The walk stops as soon as the button has the focus. The limit of 80 steps keeps a broken tab
    // order from looping forever, and the assertion after it reports that case.
    for (int step = 0; step < 80 && focusName() != control::openPermanenceButton; ++step)
        pressKey(Qt::Key_Backtab);
    ASSERT_EQ(focusName(), control::openPermanenceButton);

    // One key does it all: Space presses the open button, the queued answer supplies the file, and
    // the file frame appears over the button that had the focus. The focus must then be inside the
    // new frame.
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(f.get(control::fileFrame)->isVisible());
    EXPECT_EQ(focusName(), control::startReplayButton);

    // Cancelled: the start frame's buttons can be reached again.
    f.click(control::cancelLoadingButton);
    EXPECT_FALSE(f.get(control::fileFrame)->isVisible());
    EXPECT_TRUE(tabbedThrough().contains(control::openPermanenceButton));
}

namespace {

// A key held down: its press, one repeat of the press, its release.
void holdKey(QWidget* control, Qt::Key key, const QString& text) {
    // The first pass sends the real press and the second the same press flagged as auto-repeat.
    // sendEvent delivers at once and does not take ownership, so events on the stack are fine
    // here.
    for (bool repeat : {false, true}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(control, &press);
    }
    // The repeat flag is left at its default of false, which marks the key as really let go. Qt's
    // buttons click on such a release of Space, so a release flagged as a repeat would not finish
    // the press.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(control, &release);
}

} // namespace

// Enter presses the focused button as Space does: once per key press, on
// every button of the window, each tried where it can be seen.
TEST(Enter, PressesTheFocusedButtonAsSpaceDoes) {
    // This window only supplies the list of buttons and their names. It has to outlive the loops,
    // because the pointers in the list belong to its widgets.
    WindowFixture probe;
    const QList<QPushButton*> buttons = probe.window->findChildren<QPushButton*>();
    // The exact count makes a new or removed button show up here, so that someone checks whether
    // the frame logic below can still bring every button into view.
    ASSERT_EQ(buttons.size(), 14);
    enum class Press { Space, Return, KeypadEnter, HeldSpace, HeldReturn };
    const std::pair<Press, const char*> presses[] = {{Press::Space, "Space"},
                                                     {Press::Return, "Return"},
                                                     {Press::KeypadEnter, "keypad Enter"},
                                                     {Press::HeldSpace, "Space held down"},
                                                     {Press::HeldReturn, "Return held down"}};
    for (QPushButton* probed : buttons) {
        const std::string name = probed->objectName().toStdString();
        for (auto [press, pressName] : presses) {
            SCOPED_TRACE(name + ", " + pressName);
            // A press may hide frames or change the state, so every pair of button and key gets
            // its own window, and the button is looked up there again by name.
            WindowFixture f;
            ASSERT_TRUE(f.activate());
            auto* button = f.get<QPushButton>(name.c_str());
            analysis::FormModel& form = f.window->form();
            // A disabled button takes neither focus nor clicks, so the step button is enabled up
            // front; for the other buttons this makes no difference to the check.
            form.stepButton.setEnabled(true);
            // Three situations: a button in the file frame needs that frame shown, one in the
            // start frame is visible already, and any other, inside the entry frame or outside the
            // frames, is tried with the start frame hidden.
            if (f.get(control::fileFrame)->isAncestorOf(button))
                form.fileFrame.setVisible(true);
            else if (!f.get(control::startFrame)->isAncestorOf(button))
                form.startFrame.setVisible(false);
            button->setFocus();
            // If the focus had gone elsewhere, the keys sent through the window would press
            // another control and the count below would mean nothing, so the test stops here.
            ASSERT_EQ(focusName(), name);

            // The spy is set up after the preparation, so it counts only the clicks that the key
            // causes.
            QSignalSpy pressed(button, &QAbstractButton::clicked);
            switch (press) {
            case Press::Space:
                pressKey(Qt::Key_Space);
                break;
            case Press::Return:
                pressKey(Qt::Key_Return);
                break;
            case Press::KeypadEnter:
                pressKey(Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Press::HeldSpace:
                // The held keys go directly to the button, unlike the single presses, because the
                // helper has to build the repeat flag into the events itself.
                holdKey(button, Qt::Key_Space, " ");
                break;
            case Press::HeldReturn:
                holdKey(button, Qt::Key_Return, "\r");
                break;
            }
            // Zero would mean that the key was ignored. Two in a held case would mean that the
            // repeat counted as a second press.
            EXPECT_EQ(pressed.size(), 1);
        }
    }
}

TEST(Enter, EntersASpinWithTheKeyboardAlone) {
    WindowFixture f;
    ASSERT_TRUE(f.activate());
    // No button is focused by hand: the key lands on the start frame's first button, where the
    // focus begins.
    pressKey(Qt::Key_Return); // Neuanfang
    EXPECT_FALSE(f.get(control::startFrame)->isVisible());
    f.type(control::rotationLengthBox, "5");
    pressKey(Qt::Key_Tab); // to the rotation's OK
    ASSERT_EQ(focusName(), control::applyRotationLengthButton);
    pressKey(Qt::Key_Return);

    f.type(control::entryBox, "17");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(f.window->form().state.runNumber, 0) << "Enter in the entry box commits nothing";
    // Return left the focus in the entry box, and one step back from there is the button that
    // commits the number.
    pressKey(Qt::Key_Backtab); // to O K
    ASSERT_EQ(focusName(), control::evaluateButton);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.window->form().state.runNumber, 1);
    // Spins are stored from index 1, so after one spin runNumber is 1 and is also the index of the
    // latest entry.
    EXPECT_EQ(f.window->form().state.spinList[1], 17);
}

namespace {

// Keys typed on the keyboard: each goes to whatever control has the focus.
void typeKeys(const QString& keys) {
    // The receiver is looked up again for each character, so a key that moves the focus sends the
    // rest elsewhere. Characters outside Latin-1 cannot be typed this way, which is enough for
    // digits.
    for (const QChar c : keys)
        QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
}

// A mouse click on a cell of the number tableau.
void clickTableau(WindowFixture& f, int number) {
    auto* tableau = f.get<QTableView>(control::numberTableau);
    // The numbers run down two columns of 18 rows: 17 is row 16 of column 0, 19 is row 0 of column
    // 1 and 36 is row 17 of column 1. Zero has no cell, since it would give row -1.
    const QModelIndex cell = tableau->model()->index((number - 1) % 18, (number - 1) / 18);
    // visualRect is in viewport coordinates, so a cell scrolled out of view would have its centre
    // outside the area that can be clicked. The click goes to the viewport because that is where a
    // table view receives the mouse.
    tableau->scrollTo(cell);
    QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, tableau->visualRect(cell).center());
}

// "Datei öffnen" on a permanence of these spins, then its rotation length.
void openSpins(WindowFixture& f, const testing_support::TempFolder& folder, const std::string& spins) {
    // The spins are appended right after the header, so the caller passes whole lines with their
    // line ends. The helper stops with the length applied and the file frame unanswered; the
    // caller chooses the option and presses its button.
    const auto path = folder / "datei.txt";
    testing_support::writeBytes(path, "Spielbank Betvoyager\r\nTisch unbekannt\r\n"
                                      "Erzeugt von Zintu am: 01.02.2025\r\nW\xFCrfe:\r\n" +
                                          spins);
    f.dialogs.answers.push_back({path, "datei.txt"});
    f.click(control::openPermanenceButton);
    f.type(control::rotationLengthBox, "5");
    f.click(control::applyRotationLengthButton);
}

} // namespace

// The road of every number source: whatever put a number into the entry box
// and wherever the focus is then, the digits the player types next replace
// it, and "O K" records what the player typed, never the number before.
TEST(Focus, TypedDigitsAfterEveryNumberSourceAreWhatOKRecords) {
    struct Case {
        const char* name;
        std::function<void(WindowFixture&, const testing_support::TempFolder&)> before;
        const char* focus; // where the focus is before the player types
    };
    const auto evaluateByMouse = [](WindowFixture& f) { f.click(control::evaluateButton); };
    // The key is captured by value because the returned function runs much later, when this call
    // and its parameter are gone.
    const auto evaluateByKey = [](Qt::Key key) {
        return [key](WindowFixture& f) {
            f.get(control::evaluateButton)->setFocus();
            pressKey(key);
        };
    };
    // Turns a way of pressing O K into a complete preparation: 17 is entered and recorded, so the
    // box still holds an old number when the player types. The folder is ignored, since no file is
    // involved.
    const auto afterSpin = [](std::function<void(WindowFixture&)> evaluate) {
        return [evaluate](WindowFixture& f, const testing_support::TempFolder&) {
            f.startManual("5");
            f.type(control::entryBox, "17");
            evaluate(f);
            ASSERT_EQ(f.window->form().state.runNumber, 1);
        };
    };
    // In two cases, the tableau and the random number's arrow, the focus stays on the clicked
    // control instead of moving to the entry box. The digits typed there must still end up in the
    // box.
    const Case cases[] = {
        {"O K clicked", afterSpin(evaluateByMouse), control::entryBox},
        {"O K by Space", afterSpin(evaluateByKey(Qt::Key_Space)), control::entryBox},
        {"O K by Return", afterSpin(evaluateByKey(Qt::Key_Return)), control::entryBox},
        {"the tableau clicked",
         [](WindowFixture& f, const testing_support::TempFolder&) {
             f.startManual("5");
             clickTableau(f, 17);
             ASSERT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "17");
         },
         control::numberTableau},
        {"the random number's arrow clicked",
         [](WindowFixture& f, const testing_support::TempFolder&) {
             // The prepared value makes the random number predictable: 0.5 comes out as 18, so the
             // text copied into the box can be checked exactly.
             f.random.values = {0.5};
             f.startManual("5");
             f.click(control::copyRandomNumberButton);
             ASSERT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "18");
         },
         control::copyRandomNumberButton},
        {"the rotation's OK clicked",
         [](WindowFixture& f, const testing_support::TempFolder&) {
             f.click(control::startManualEntryButton);
             // Typing without choosing a box works because the start has already put the focus
             // into the rotation box. The steps are spelled out so that the click on the
             // rotation's OK is the last thing before the player types.
             typeKeys("5");
             f.click(control::applyRotationLengthButton);
             ASSERT_EQ(f.window->form().state.rotationLength, 5);
         },
         control::entryBox},
        {"a stepwise load's O K",
         [](WindowFixture& f, const testing_support::TempFolder& folder) {
             // Three spins leave the load unfinished: the start offers 17, O K records it and
             // offers 30. The player's 5 must then be recorded as spin 2 in place of the 30.
             openSpins(f, folder, " 17 \r\n 30 \r\n 12 \r\n");
             f.click(control::startReplayButton); // " Ab Anfang"
             f.click(control::evaluateButton);
             ASSERT_EQ(f.window->form().state.runNumber, 1);
             ASSERT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "30");
         },
         control::entryBox},
        {"the file frame's O K, step by step",
         [](WindowFixture& f, const testing_support::TempFolder& folder) {
             // Here nothing is recorded yet and 17 is merely offered, so the typed 5 becomes spin
             // 1.
             openSpins(f, folder, " 17 \r\n 30 \r\n");
             f.click(control::startReplayButton);
             ASSERT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "17");
         },
         control::entryBox},
        {"the file frame's O K, all at once",
         [](WindowFixture& f, const testing_support::TempFolder& folder) {
             openSpins(f, folder, " 17 \r\n 30 \r\n");
             // The option has to be chosen before the start button is pressed. Both spins are then
             // recorded at once, and the typed 5 becomes spin 3.
             f.click(control::allAtOnceOption);
             f.click(control::startReplayButton);
             ASSERT_EQ(f.window->form().state.runNumber, 2);
         },
         control::entryBox},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        c.before(f, folder);
        EXPECT_EQ(focusName(), c.focus);
        // Taken after the preparation, because the cases leave different counts: 1 after a
        // recorded spin, 0 where a number is only offered, 2 after the full load.
        const int before = f.window->form().state.runNumber;

        typeKeys("5");
        pressKey(Qt::Key_Return);
        EXPECT_EQ(f.window->form().state.runNumber, before) << "Enter commits nothing";
        // With 17 in the box, digits added to the end would give "175"; exactly "5" shows that the
        // old number was replaced.
        EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "5");
        f.click(control::evaluateButton);
        EXPECT_EQ(f.window->form().state.runNumber, before + 1);
        // The new spin sits at the old count plus one: after the full load the count goes from 2
        // to 3 and the 5 is read from index 3.
        EXPECT_EQ(f.window->form().state.spinList[before + 1], 5);
        // The message text is evaluated only when the expectation fails, that is when the list has
        // an entry, so index 0 exists whenever it is read.
        EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown[0];
    }
}

// After a start, the keys go to where the next step is: the rotation box
// while no rotation length is applied, then the entry box with its number
// selected, so that the next digits replace it.
TEST(Focus, GoesWhereTheNextStepIs) {
    testing_support::TempFolder folder;
    {
        SCOPED_TRACE("Neuanfang");
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        pressKey(Qt::Key_Space); // Neuanfang
        EXPECT_EQ(focusName(), control::rotationLengthBox);
        typeKeys("1");
        // Tab moves from the rotation box to its OK button, so the Space that follows applies the
        // length instead of typing a blank.
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Space); // 1 is no rotation length
        EXPECT_EQ(focusName(), control::rotationLengthBox) << "a length refused";
        // This tells a selected text from one that merely has the cursor: without the selection
        // the box would read "14" or "41".
        typeKeys("4");
        EXPECT_EQ(f.get<QLineEdit>(control::rotationLengthBox)->text(), "4") << "the refused 1 was selected";
        f.click(control::applyRotationLengthButton);
        EXPECT_EQ(focusName(), control::entryBox);
        EXPECT_EQ(f.get<QLineEdit>(control::stepLengthBox)->text(), "36");
    }
    {
        SCOPED_TRACE("O K without a rotation length");
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        f.click(control::startManualEntryButton);
        f.type(control::entryBox, "17");
        // The spin cannot be taken without a rotation length, so one message appears and the focus
        // moves to the missing value, while the 17 stays ready for a second try.
        f.click(control::evaluateButton);
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(focusName(), control::rotationLengthBox);
        EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "17") << "the entry stays";
    }
    {
        SCOPED_TRACE("Neu");
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        f.startManual("5");
        f.enterSpins({17});
        // Applying the length had sent the focus on to the entry box; the reset removes that
        // length, so the rotation box is the next step again.
        f.click(control::resetButton);
        EXPECT_EQ(focusName(), control::rotationLengthBox) << "the reset emptied the rotation box";
    }
    {
        SCOPED_TRACE("O K selects the number it took");
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        f.startManual("5");
        f.enterSpins({17});
        EXPECT_EQ(focusName(), control::entryBox);
        // The selection is what lets the next digits replace a number that has just been recorded,
        // without the player clearing the box first.
        EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->selectedText(), "17");
    }
    {
        SCOPED_TRACE("the file frame's O K refused");
        WindowFixture f;
        ASSERT_TRUE(f.activate());
        const auto path = folder / "eine.txt";
        // The header is cut short but still has four lines before the first spin, and the file
        // frame opens on it all the same.
        testing_support::writeBytes(path, "Spielbank Betvoyager\r\nTisch unbekannt\r\nam\r\nW\r\n 17 \r\n");
        f.dialogs.answers.push_back({path, "eine.txt"});
        f.click(control::openPermanenceButton);
        f.click(control::startReplayButton); // no rotation length yet
        // Exactly one message shows that the press was refused. The frame stays open with its
        // button focused, so the load can be tried again once a length is applied.
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_TRUE(f.get(control::fileFrame)->isVisible());
        EXPECT_EQ(focusName(), control::startReplayButton) << "the file frame stays in front";
    }
}
