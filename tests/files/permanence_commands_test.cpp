/*
 * Drives the open, replay, step and save commands on a test form and checks its labels, messages,
 * files and journal afterwards. A test queues the file dialog's answer; opening puts the file's
 * spins into form.state, and startReplay then evaluates them at once or sets the first into the
 * entry box, from where step carries on. state.runNumber counts the evaluated spins, and saving
 * writes those. Evaluating needs a rotation length, so applyRotation comes before startReplay
 * except where its absence is tested. Dialog, messages, date and diagnostics are doubles held by
 * FileCommands, while the files are real ones in its folder.
 */
#include "analysis/colours.h"
#include "analysis/journal_rebuild.h"
#include "analysis/spin_evaluation.h"
#include "file_commands_fixture.h"
#include "file_test_doubles.h"
#include "files/path_text.h"
#include "files/permanence_commands.h"
#include "files/permanence_writer.h"
#include "form_comparison.h"
#include "form_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using namespace analysis;
using files::DialogChoice;
using files::DialogMode;
using testing_support::FileCommands;
using testing_support::FixedDate;
using testing_support::FormFixture;
using testing_support::readBytes;
using testing_support::ScriptedFileDialog;
using testing_support::ShownMessage;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Builds a file with the real writer, so these tests follow its format. The date differs from the
// 15.12.2024 expected in saved files, so a date carried over from an opened file would show. An
// empty list gives the head of a file without spins, to which a test can add raw lines.
std::string permanenceBytes(const std::vector<double>& spins) {
    return files::writePermanence(spins, "01.01.2024");
}

} // namespace

TEST(OpenFile, ShowsTheFileFrameWithNameAndCount) {
    FileCommands f;
    f.open(permanenceBytes({17, 5, 32}));

    ASSERT_EQ(f.dialog.requests.size(), 1u);
    EXPECT_EQ(f.dialog.requests[0].mode, DialogMode::Open);
    EXPECT_EQ(f.dialog.requests[0].title, "Datei Öffnen");
    EXPECT_EQ(f.dialog.requests[0].filter, "Dateien (*.txt)|*.txt");
    EXPECT_EQ(f.dialog.requests[0].flags, 2);

    const auto& s = f.form.state;
    EXPECT_EQ(s.fileName, f.folder / "perm.txt");
    EXPECT_EQ(s.fileSpinCount, 3);
    // spinList counts from 1: the first spin of the file lies at index 1, the third at 3.
    EXPECT_EQ(s.spinList[1], 17);
    EXPECT_EQ(s.spinList[3], 32);
    EXPECT_TRUE(s.spinsFromOutside);
    // Opening only loads: the three spins are in the list, but none is evaluated until the replay
    // starts.
    EXPECT_EQ(s.runNumber, 0);
    EXPECT_EQ(f.form.fileNameLabel.text(), "perm.txt");
    EXPECT_EQ(f.form.fileSpinCountLabel.text(), "3");
    EXPECT_TRUE(f.form.fileFrame.visible());
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(OpenFile, ReplayAllAtOnceLeavesTheLastSpinOnLightYellow) {
    FileCommands f;
    f.applyRotation("5");
    f.open(permanenceBytes({17, 5, 32, 32, 8, 1, 36}));
    f.selectAllAtOnce();
    f.commands.startReplay();

    EXPECT_EQ(f.permanence(), (std::vector<double>{17, 5, 32, 32, 8, 1, 36}));
    EXPECT_EQ(f.form.state.rotationCount, 1);
    EXPECT_EQ(f.form.entryBox.text(), "36");
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEvaluated);
    EXPECT_FALSE(f.form.fileFrame.visible());
    EXPECT_FALSE(f.form.startFrame.visible());
    // After the replay the count of the file's spins is cleared, while its name stays on the form.
    EXPECT_EQ(f.form.fileSpinCountLabel.text(), "");
    EXPECT_EQ(f.form.fileNameLabel.text(), "perm.txt");
    EXPECT_EQ(f.random.draws, 1) << "only the new start draws; file spins draw no random number";
    EXPECT_FALSE(f.form.state.stepwiseLoading);
}

TEST(OpenFile, StepwiseLoadWithStepLengthFour) {
    FileCommands f;
    f.applyRotation("5");
    f.open(permanenceBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The replay mode hangs on this option, and the test sets none itself. Were the other one
    // selected, startReplay would evaluate the ten spins at once and leave nothing to step
    // through.
    ASSERT_TRUE(f.form.fromStartOption.checked()) << "\" Ab Anfang\" is selected at start";
    f.commands.startReplay();

    const auto& s = f.form.state;
    EXPECT_TRUE(s.stepwiseLoading);
    EXPECT_TRUE(f.form.stepButton.enabled());
    // The box holds the next spin, not the last one: "1" waits here though no spin has been
    // evaluated yet, and the position label names its place in the file.
    EXPECT_EQ(f.form.entryBox.text(), "1");
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEditing);
    EXPECT_EQ(f.form.stepSpinCountLabel.text(), "10");
    EXPECT_EQ(f.form.stepPositionLabel.text(), "1");

    // State after one press: the spins evaluated so far, and the spin then waiting with its place
    // in the file, which is runNumber + 1. Both texts are empty once the file is used up.
    struct Press {
        int runNumber;
        std::string waiting;
        std::string label14;
    };
    // Ten spins in steps of four: 0 + 4 = 4 with spin 5 waiting, 4 + 4 = 8 with spin 9 waiting,
    // then 12 is cut to the 10 there are. The fourth press comes after the end and must change
    // nothing.
    const Press presses[] = {{4, "5", "5"}, {8, "9", "9"}, {10, "", ""}, {10, "", ""}};
    for (const Press& p : presses) {
        SCOPED_TRACE("press to run number " + std::to_string(p.runNumber));
        f.step("4");
        EXPECT_EQ(s.runNumber, p.runNumber);
        EXPECT_EQ(f.form.entryBox.text(), p.waiting);
        EXPECT_EQ(f.form.stepPositionLabel.text(), p.label14);
    }
    EXPECT_EQ(f.permanence(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(s.stepwiseLoading);
    EXPECT_EQ(f.form.entryBox.background(), colours::entryEvaluated);
    EXPECT_EQ(f.form.stepSpinCountLabel.text(), "");
    EXPECT_TRUE(f.form.stepButton.enabled());
}

TEST(OpenFile, SpinOutsideTheRangeIsSkippedInBothModes) {
    {
        SCOPED_TRACE("all at once");
        FileCommands f;
        f.applyRotation("5");
        f.open(permanenceBytes({5, 40, 7}));
        f.selectAllAtOnce();
        f.commands.startReplay();
        EXPECT_EQ(f.permanence(), (std::vector<double>{5, 7}));
        EXPECT_TRUE(f.messages.shown.empty());
    }
    {
        SCOPED_TRACE("stepwise");
        FileCommands f;
        f.applyRotation("5");
        f.open(permanenceBytes({5, 40, 7}));
        f.commands.startReplay();
        // 36 is more than the file holds, so the step would reach the end if 40 did not stop it
        // after the first spin.
        f.step("36");
        EXPECT_EQ(f.permanence(), (std::vector<double>{5}));
        EXPECT_EQ(f.form.entryBox.text(), "") << "the box empties itself when 40 comes in";
        EXPECT_TRUE(f.form.state.stepwiseLoading);

        // With nothing in the box there is no spin to evaluate, so the load waits for an entry
        // instead of passing over the gap.
        f.step("36");
        EXPECT_EQ(f.form.state.runNumber, 1) << "steps do nothing while the box is empty";

        // The typed 12 is evaluated as the second spin, and the load then goes on by itself: 7,
        // the third spin of the file, moves into the box. Thus 12 replaces 40 and no spin of the
        // file is lost.
        f.enter("12"); // typed in the place of 40
        EXPECT_EQ(f.form.entryBox.text(), "7");
        EXPECT_EQ(f.form.stepPositionLabel.text(), "3");
        f.step("36");
        EXPECT_EQ(f.permanence(), (std::vector<double>{5, 12, 7}));
        EXPECT_FALSE(f.form.state.stepwiseLoading);
    }
}

TEST(OpenFile, SpinsFarBelowOneOrAbove36AreSkippedInBothModes) {
    // However small or large, such a value reaches the entry box as plain
    // decimal digits, which the box wipes; none of them may turn into a spin
    // by a leading digit of some other notation.
    const std::string items[] = {
        "0.0001",
        "0.00001",
        "0.00000025",
        "0." + std::string(40, '0') + "1",
        "1000000000000000",
        "30000000000000000000",
        "123456789012345678",
        "2" + std::string(300, '0'),
    };
    // The form turns numbers into text with its own decimal separator, so 0.0001 may reach the box
    // as "0,0001"; both spellings have to be wiped. In scientific notation 0.00001 would begin
    // with a 1 and 30000000000000000000 with a 3, both of which are valid spins.
    for (char separator : {',', '.'}) {
        for (const std::string& item : items) {
            // The item is put in as raw text because writePermanence takes doubles and would
            // choose the digits itself. The 5 before it and the 7 after it show where the replay
            // stops or goes on.
            const std::string bytes = permanenceBytes({}) + " 5 \r\n " + item + " \r\n 7 \r\n";
            {
                SCOPED_TRACE(item + " all at once, decimal separator " + separator);
                FileCommands f;
                f.form.decimalSeparator = separator;
                f.applyRotation("5");
                f.open(bytes);
                // The value counts as a spin of the file; it is dropped later, when it comes to
                // the entry box.
                ASSERT_EQ(f.form.fileSpinCountLabel.text(), "3");
                f.selectAllAtOnce();
                f.commands.startReplay();
                EXPECT_EQ(f.permanence(), (std::vector<double>{5, 7}));
            }
            {
                SCOPED_TRACE(item + " stepwise, decimal separator " + separator);
                FileCommands f;
                f.form.decimalSeparator = separator;
                f.applyRotation("5");
                f.open(bytes);
                f.commands.startReplay();
                f.step("36");
                EXPECT_EQ(f.permanence(), (std::vector<double>{5}));
                EXPECT_EQ(f.form.entryBox.text(), "") << "the box empties itself when the value comes in";
                // The position stays on the refused value, the second of the file, and 7 is not
                // drawn forward.
                EXPECT_EQ(f.form.stepPositionLabel.text(), "2");
            }
        }
    }
}

TEST(OpenFile, ReplayNeedsARotationLength) {
    FileCommands f;
    f.open(permanenceBytes({17, 5}));
    f.selectAllAtOnce();
    f.commands.startReplay();

    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              (testing_support::ShownMessage{kMissingRotationText, " Parameter fehlt ",
                                             analysis::MessageButtons::Ok, analysis::MessageIcon::Stop}));
    // The refused replay leaves the frame and the loaded spins as they are, so after the rotation
    // length is given the second startReplay works without opening the file again.
    EXPECT_TRUE(f.form.fileFrame.visible());
    EXPECT_EQ(f.form.fileSpinCountLabel.text(), "2");
    EXPECT_EQ(f.form.state.runNumber, 0);

    f.applyRotation("5");
    f.commands.startReplay();
    EXPECT_EQ(f.permanence(), (std::vector<double>{17, 5}));
}

TEST(OpenFile, CancelledDialogChangesNothing) {
    FileCommands f;
    // Set beforehand to show the one thing a cancelled dialog does change: the file name is
    // emptied.
    f.form.state.fileName = "old.txt";
    f.commands.openPermanence();

    EXPECT_TRUE(f.form.state.fileName.empty());
    EXPECT_FALSE(f.form.state.spinsFromOutside);
    EXPECT_TRUE(f.form.startFrame.visible());
    EXPECT_FALSE(f.form.fileFrame.visible());
    EXPECT_TRUE(f.form.fromStartOption.checked());
    EXPECT_TRUE(f.messages.shown.empty());
}

// The two rejections leave different traces. A wrong head sets spinsFromOutside to 0, selects the
// all-at-once option and clears the name label; a file that is too short leaves 1 there and keeps
// both the option and the earlier label. optionReset tells the two apart.
TEST(OpenFile, RejectedFilesShowTheirMessage) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
        std::int16_t spinsFromOutside;
        bool optionReset;
    };
    const Case cases[] = {
        {"header in lower case", "spielbank hamburg\r\na\r\nb\r\nc\r\n 5 \r\n",
         "Diese Datei hat ein ungültiges Datenformat! ", 0, true},
        {"two lines", "Spielbank Hamburg\r\nTisch\r\n", "Diese Datei kann nicht verwendet werden!  ", 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileCommands f;
        // A count other than 0 is set first, so that the 0 expected below must come from the
        // rejected open.
        f.form.state.fileSpinCount = 7;
        f.form.fileNameLabel.setText("earlier.txt");
        f.open(c.bytes);

        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].prompt, c.message);
        EXPECT_EQ(f.messages.shown[0].title, " Fehler! ");
        EXPECT_EQ(f.messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(f.form.state.fileSpinCount, 0);
        EXPECT_EQ(f.form.state.spinsFromOutside, c.spinsFromOutside);
        EXPECT_FALSE(f.form.fileFrame.visible());
        EXPECT_TRUE(f.form.startFrame.visible());
        EXPECT_EQ(f.form.allAtOnceOption.checked(), c.optionReset);
        EXPECT_EQ(f.form.fromStartOption.checked(), !c.optionReset);
        EXPECT_EQ(f.form.fileNameLabel.text(), c.optionReset ? "" : "earlier.txt");
    }
}

// The dialog is answered here and the reading is given up afterwards. The recorded path shows that
// reading had been asked for; the count, list and label of the earlier file must survive, while
// the file name is emptied as after a cancelled dialog.
TEST(OpenFile, CancelledReadingChangesNothingAsACancelledDialog) {
    FileCommands f;
    f.form.state.fileSpinCount = 7;
    f.form.state.spinList[1] = 12;
    f.form.fileNameLabel.setText("earlier.txt");
    f.reading.userCancels = true;
    f.open(permanenceBytes({17, 5}));

    EXPECT_EQ(f.reading.paths, std::vector<std::filesystem::path>{f.folder / "perm.txt"});
    EXPECT_TRUE(f.form.state.fileName.empty());
    EXPECT_EQ(f.form.state.fileSpinCount, 7);
    EXPECT_EQ(f.form.state.spinList[1], 12);
    EXPECT_FALSE(f.form.state.spinsFromOutside);
    EXPECT_EQ(f.form.fileNameLabel.text(), "earlier.txt");
    EXPECT_EQ(f.form.fileSpinCountLabel.text(), "");
    EXPECT_TRUE(f.form.startFrame.visible());
    EXPECT_FALSE(f.form.fileFrame.visible());
    EXPECT_TRUE(f.form.fromStartOption.checked());
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(OpenFile, FileThatCannotBeOpenedIsUnusable) {
    FileCommands f;
    // No file of this name is written, so the dialog returns a path that cannot be opened. The
    // message is that of a file too short to use, but spinsFromOutside stays false here.
    f.dialog.answers.push_back({f.folder / "gone.txt", "gone.txt"});
    f.commands.openPermanence();
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].prompt, "Diese Datei kann nicht verwendet werden!  ");
    EXPECT_FALSE(f.form.state.spinsFromOutside);
}

TEST(OpenFile, CancelInTheFileFrameOffersTheStartChoicesAgain) {
    FileCommands f;
    f.open(permanenceBytes({17, 5}));
    f.commands.cancelLoading();

    EXPECT_EQ(f.form.fileSpinCountLabel.text(), "");
    EXPECT_EQ(f.form.fileNameLabel.text(), "");
    EXPECT_TRUE(f.form.allAtOnceOption.checked());
    EXPECT_FALSE(f.form.fromStartOption.checked());
    EXPECT_FALSE(f.form.fileFrame.visible());
    EXPECT_TRUE(f.form.startFrame.visible());
    // Cancelling clears what the form shows but not what was read: the two spins still count as
    // loaded. The option changes too, to all at once instead of the one selected at start.
    EXPECT_TRUE(f.form.state.spinsFromOutside);
    EXPECT_EQ(f.form.state.fileSpinCount, 2);
}

TEST(StepLength, ValuesAbove900BecomeTheDefault) {
    FileCommands f;
    // The limit applies to the value, not to the text: 900 stays and 900.5 goes. "1 000" is
    // replaced although it has a blank in it, and so are 400 nines, which are more than a double
    // can hold. Small, negative and unreadable texts are left alone.
    const std::pair<std::string, std::string> cases[] = {
        {"901", "36"},  {"900", "900"}, {"900.5", "36"},    {"1 000", "36"},    {std::string(400, '9'), "36"},
        {"2.5", "2.5"}, {"0", "0"},     {"-5000", "-5000"}, {"Tisch", "Tisch"},
    };
    for (const auto& [typed, kept] : cases) {
        SCOPED_TRACE(typed);
        // Setting the text is enough to run the box's change rule; no command is called.
        f.form.stepLengthBox.setText(typed);
        EXPECT_EQ(f.form.stepLengthBox.text(), kept);
    }
}

// Halves go to the even neighbour, and the target is rounded, not the step. Rounding 2.5 by itself
// would give 2 and take 3 to 5, whereas 3 + 2.5 = 5.5 must give 6. A sum that lies at or below the
// present run number evaluates nothing and takes nothing back.
TEST(StepLength, TheSumIsRoundedNotTheStep) {
    struct Case {
        std::string first; // brings the run number to its start
        std::string step;
        int runNumberAfter;
    };
    const Case cases[] = {
        {"3", "2.5", 6}, // 5.5 gives 6: three spins
        {"4", "2.5", 6}, // 6.5 gives 6: two spins
        {"3", "0.5", 4}, // 3.5 gives 4: one spin
        {"4", "0.5", 4}, // 4.5 gives 4: none
        {"3", "0", 3},   {"3", "-2", 3}, {"3", "-" + std::string(400, '9'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.step);
        FileCommands f;
        f.applyRotation("5");
        f.open(permanenceBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        f.commands.startReplay();
        // Brings the run number from 0 to 3 or 4, so that the half falls once beside an odd and
        // once beside an even number.
        f.step(c.first);
        f.step(c.step);
        EXPECT_EQ(f.form.state.runNumber, c.runNumberAfter);
    }
}

TEST(StepLength, AHugeStepPastTheGuardEndsWithTheFile) {
    FileCommands f;
    f.applyRotation("5");
    f.open(permanenceBytes({1, 2, 3}));
    f.commands.startReplay();
    // With its rule the box would turn the 400 nines into 36, and the command would not meet the
    // huge number. The step must then end at the third and last spin.
    f.form.stepLengthBox.setChangeRule(nullptr);
    f.step(std::string(400, '9'));
    EXPECT_EQ(f.permanence(), (std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(f.form.state.stepwiseLoading);
}

// Once the permanence is full every further evaluation is refused with a
// message; a step stops at the first refusal instead of showing one modal
// box per remaining call. The same holds for a rotation length removed
// during a stepwise load.
TEST(StepLength, AStepStopsAtTheFirstRefusal) {
    // `expected` is the single message the last step may show. fillToTheLimit and clearRotation
    // choose how the evaluation comes to be refused: by a full permanence or by a missing rotation
    // length.
    struct Case {
        const char* name;
        int spinsInFile;
        bool fillToTheLimit; // step through the file, then repeat a typed spin
        bool clearRotation;
        ShownMessage expected;
    };
    const Case cases[] = {
        {"permanence full", 999, true, false, testing_support::errorMessage(kPermanenceFullText)},
        {"rotation length removed",
         10,
         false,
         true,
         {kMissingRotationText, kMissingRotationTitle, MessageButtons::Ok, MessageIcon::Stop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileCommands f;
        f.applyRotation("5");
        f.open(permanenceBytes(std::vector<double>(static_cast<std::size_t>(c.spinsInFile), 7.0)));
        f.commands.startReplay();
        if (c.fillToTheLimit) {
            // 900 is the largest step the box accepts, so 999 spins take two presses: 900, then
            // the remaining 99.
            f.step("900");
            f.step("900"); // the rest of the file; the stepwise load ends
            ASSERT_EQ(f.form.state.runNumber, 999);
            // From 999 on the step evaluates this typed 5 again and again, until the run number
            // reaches kMaxRunNumber and the next evaluation is refused.
            f.form.entryBox.setText("5"); // stays in the box after each evaluation
        }
        if (c.clearRotation)
            f.form.rotationLengthBox.setText("");
        // Drops what the preparation may have shown, so that the comparison below counts the
        // messages of this one step.
        f.messages.shown.clear();

        f.step("900");
        EXPECT_EQ(f.messages.shown, std::vector<ShownMessage>{c.expected});
        // In the second case the load had started but evaluated nothing, so the first refusal
        // leaves the run number at 0.
        EXPECT_EQ(f.form.state.runNumber, c.fillToTheLimit ? kMaxRunNumber : 0);
    }
}

TEST(SaveFile, WritesThePermanenceAndReadsBackUnchanged) {
    FileCommands f;
    f.applyRotation("5");
    f.enter({17, 5, 32});
    const auto target = f.folder / "saved.txt";
    f.dialog.answers.push_back({target, "saved.txt"});
    f.commands.savePermanence();

    ASSERT_EQ(f.dialog.requests.size(), 1u);
    EXPECT_EQ(f.dialog.requests[0].mode, DialogMode::Save);
    EXPECT_EQ(f.dialog.requests[0].title, "Datei Speichern");
    EXPECT_EQ(f.dialog.requests[0].filter, "Dateien (*.txt)|*.txt");
    EXPECT_EQ(f.dialog.requests[0].flags, 2);
    // The expected bytes come from the same writer with the date the test's clock gives, so this
    // checks what is handed to the writer; that the result can be read is checked by the second
    // form below.
    EXPECT_EQ(readBytes(target), files::writePermanence(std::vector<double>{17, 5, 32}, "15.12.2024"));
    EXPECT_EQ(f.form.fileNameLabel.text(), "saved.txt");
    EXPECT_EQ(f.form.state.fileName, target);
    EXPECT_TRUE(f.messages.shown.empty());

    // A form of its own, so the spins found in it can only have come from the saved bytes.
    FileCommands g;
    g.applyRotation("5");
    g.open(readBytes(target));
    g.selectAllAtOnce();
    g.commands.startReplay();
    EXPECT_EQ(g.permanence(), (std::vector<double>{17, 5, 32}));
}

TEST(SaveFile, SavesAndOpensUnderAFolderAndNameWithUmlautsAndBlanks) {
    // As the user may name them, with letters beyond the single-byte code
    // page of a German Windows too (the last one).
    const std::filesystem::path folderName = u8"Permanenzen für Übungen";
    const std::filesystem::path fileName = u8"Würfe öfter größer ß ő.txt";
    const std::string fileTitle = "Würfe öfter größer ß ő.txt";
    FileCommands f;
    std::filesystem::create_directory(f.folder / folderName);
    const std::filesystem::path target = f.folder / folderName / fileName;
    f.applyRotation("5");
    f.enter({17, 5, 32});
    f.dialog.answers.push_back({target, fileTitle});
    f.commands.savePermanence();

    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(readBytes(target), files::writePermanence(std::vector<double>{17, 5, 32}, "15.12.2024"));
    EXPECT_EQ(f.form.fileNameLabel.text(), fileTitle);

    FileCommands g;
    g.applyRotation("5");
    // The answer is queued by hand, not through open(), because the file has to be read from the
    // folder with the umlauts where it was saved.
    g.dialog.answers.push_back({target, fileTitle});
    g.commands.openPermanence();
    EXPECT_TRUE(g.messages.shown.empty());
    EXPECT_EQ(g.form.fileNameLabel.text(), fileTitle);
    g.selectAllAtOnce();
    g.commands.startReplay();
    EXPECT_EQ(g.permanence(), (std::vector<double>{17, 5, 32}));
}

// After a step of 2, spins 1 and 2 are evaluated and 3 waits in the box. The waiting spin and the
// rest of the file must not get into the saved one.
TEST(SaveFile, SavingDuringAStepwiseLoadWritesOnlyTheEvaluatedSpins) {
    FileCommands f;
    f.applyRotation("5");
    f.open(permanenceBytes({1, 2, 3, 4, 5, 6}), "Hamburg.txt");
    f.commands.startReplay();
    f.step("2");
    f.dialog.answers.push_back({f.folder / "part.txt", "part.txt"});
    f.commands.savePermanence();
    EXPECT_EQ(readBytes(f.folder / "part.txt"),
              files::writePermanence(std::vector<double>{1, 2}, "15.12.2024"));
}

TEST(SaveFile, CancelledDialogWritesNothing) {
    FileCommands f;
    f.form.state.fileName = "earlier.txt";
    // An empty path is what marks the dialog as cancelled; the title beside it is still taken over
    // into the label.
    f.dialog.answers.push_back({"", "kept title"});
    f.commands.savePermanence();

    EXPECT_TRUE(f.folder.names().empty());
    // The date is not even asked for, so the save ends before any content is put together.
    EXPECT_EQ(f.date.asked, 0);
    EXPECT_TRUE(f.form.state.fileName.empty());
    EXPECT_EQ(f.form.fileNameLabel.text(), "kept title") << "the label shows what the dialog reports";
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SaveFile, FailedSaveShowsTheMessageAndLeavesNothingBehind) {
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite that breaks off" : "into a missing folder");
        // Over an existing file the write breaks off at once; the missing
        // folder fails with the real writer.
        FileCommands f(overwrite ? files::SafeFileWriter([](std::FILE*, std::string_view) { return false; })
                                 : files::SafeFileWriter());
        f.applyRotation("5");
        f.enter({17, 5, 32});
        std::filesystem::path target = f.folder / "missing" / "perm.txt";
        if (overwrite) {
            target = f.folder / "perm.txt";
            writeBytes(target, "old permanence");
        }
        f.form.fileNameLabel.setText("earlier.txt");
        f.dialog.answers.push_back({target, "perm.txt"});
        f.commands.savePermanence();

        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0], testing_support::kSaveFailedMessage);
        EXPECT_EQ(f.form.fileNameLabel.text(), "earlier.txt") << "the save ends at the message";
        if (overwrite) {
            // The old content must survive the broken write, and the folder must hold no temporary
            // file beside it.
            EXPECT_EQ(readBytes(target), "old permanence");
            EXPECT_EQ(f.folder.names(), std::set<std::string>{"perm.txt"});
        } else {
            EXPECT_TRUE(f.folder.names().empty());
        }
        // The entered spins stay in the form after the failure, so the user can save them again
        // elsewhere.
        EXPECT_EQ(f.form.state.runNumber, 3);
    }
}

// The user is told only to check the name and folder; the diagnostics note
// the real reason, the path, and the system's own words where it gave any.
TEST(SaveFile, AFailedSaveNotesItsRealReasonAndPathForTheMaintainer) {
    // `reason` is searched for within the note, not compared with the whole of it, because the
    // path and the system's words vary.
    const struct {
        const char* name;
        const char* target; // in the test's folder
        bool writeBreaksOff;
        const char* reason;
        bool systemSays; // the system gave its own words for the failure
    } cases[] = {
        {"missing folder", "missing/perm.txt", false, "the target's folder is missing or takes no new file",
         true},
        {"a folder at the target", "a folder", false, "a folder, a named pipe or a device lies at the target",
         false},
        {"a name ending in a folder", "a folder/", false, "the path names a folder, not a file", false},
        {"the write breaks off", "perm.txt", true,
         "writing the temporary file (or the file in place) or putting it on the disk failed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileCommands f(c.writeBreaksOff
                           ? files::SafeFileWriter([](std::FILE*, std::string_view) { return false; })
                           : files::SafeFileWriter());
        // Made for every case, though just the two that name "a folder" need it; beside the others
        // it does no harm.
        std::filesystem::create_directory(f.folder / "a folder");
        const std::filesystem::path target = f.folder / c.target;
        f.dialog.answers.push_back({target, "perm.txt"});
        f.commands.savePermanence();

        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0], testing_support::kSaveFailedMessage) << "the user's message stays";
        ASSERT_EQ(f.diagnostics.failures.size(), 1u);
        const std::string& note = f.diagnostics.failures[0].message;
        EXPECT_EQ(f.diagnostics.failures[0].topic, DiagnosticTopic::Save);
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        // The path must stand in the note as UTF-8 text between quotation marks, as a whole and
        // not just its last part.
        EXPECT_NE(note.find("\"" + files::utf8TextOf(target) + "\""), std::string::npos) << note;
        // Its words differ from system to system ("No such file or
        // directory"); they stand in brackets after the reason.
        if (c.systemSays) {
            EXPECT_TRUE(note.ends_with(")") && note.find(std::string(c.reason) + " (") != std::string::npos)
                << note;
        }
    }

    // The counterpart to the cases above: without it, a command that noted a failure on every save
    // would pass.
    FileCommands saved;
    saved.dialog.answers.push_back({saved.folder / "perm.txt", "perm.txt"});
    saved.commands.savePermanence();
    EXPECT_TRUE(saved.diagnostics.failures.empty()) << "a save that worked notes nothing";
}

// The file name a file command leaves is in the journal too when the command
// read or saved nothing: a dialog or a reading given up, a save that failed.
TEST(FileCommandsJournal, TheFormRebuiltFromTheEventsHasTheFileNameTheCommandsLeft) {
    FileCommands f(files::SafeFileWriter([](std::FILE*, std::string_view) { return false; }));
    EventList log;
    // The log is attached before the first command, because the rebuilt form starts empty and
    // knows nothing but the events.
    f.form.eventLog = &log;
    RebuiltForm rebuilt;
    std::size_t applied = 0;
    // `applied` lives outside the lambda, so a call applies just the events added since the last
    // one and the rebuilt form carries on from there. Comparing after each command shows which one
    // left a change out of the journal.
    auto expectSameForm = [&](const char* after) {
        SCOPED_TRACE(after);
        for (; applied < log.events.size(); ++applied)
            rebuilt.apply(log.events[applied]);
        EXPECT_EQ(testing_support::formDifference(f.form, rebuilt.form()), "");
    };
    f.open(permanenceBytes({17, 5}));
    expectSameForm("a file read");
    // No answer is queued, so the dialog counts as cancelled and empties the file name the first
    // open had set; that change has to be in the events too.
    f.commands.openPermanence();
    expectSameForm("the open dialog cancelled");
    f.commands.cancelLoading();
    f.reading.userCancels = true;
    f.open(permanenceBytes({4}), "given-up.txt");
    expectSameForm("the reading given up");
    f.dialog.answers.push_back({f.folder / "fails.txt", "fails.txt"});
    f.commands.savePermanence();
    // One message in the whole run shows that the save really failed and that the commands before
    // it reported nothing.
    ASSERT_EQ(f.messages.shown.size(), 1u);
    expectSameForm("a save that failed");
}
