// Opening, replaying and saving permanence files through the window's
// controls, with real files in a temporary folder.
#include "analysis/colours.h"
#include "window/layout/layout_table.h"
#include "window/services/qt_file_services.h"
#include "window_doubles.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace control = window::control;

using testing_support::TempFolder;
using testing_support::WindowFixture;

namespace {

// Builds the bytes of a permanence file: four heading lines, then one line for each spin with a
// space on either side, all ended by CR LF. The u-umlaut is the single byte 0xFC, as in Latin-1,
// not the two bytes of UTF-8. SaveFile compares a saved file with this text byte by byte, so a
// change here also changes what saving is expected to write.
std::string permanenceText(const std::vector<std::string>& spins,
                           const std::string& header = "Spielbank Betvoyager",
                           const std::string& date = "01.02.2025") {
    std::string text = header + "\r\nTisch unbekannt\r\nErzeugt von Zintu am: " + date +
                       "\r\nW\xFC"
                       "rfe:\r\n";
    for (const std::string& spin : spins)
        text += " " + spin + " \r\n";
    return text;
}

// A window with a temporary folder of its own. The inherited constructors let a test pass in its
// own file writer.
struct FileWindow : WindowFixture {
    using WindowFixture::WindowFixture;
    TempFolder folder;

    // "Datei öffnen" on a file with this content.
    void open(const std::string& name, const std::string& content) {
        const auto path = folder / name;
        testing_support::writeBytes(path, content);
        // The answer has to be queued before the click, because the click opens the dialog and
        // takes it. With nothing queued the dialog counts as cancelled, which other tests here
        // rely on.
        dialogs.answers.push_back({path, name});
        click(control::openPermanenceButton);
    }
};

} // namespace

TEST(OpenFile, AllAtOnceReplaysEverySpinAndKeepsTheLastInTheEntryBox) {
    FileWindow f;
    f.open("perm.txt", permanenceText({"17", "5", "40", "32"}));
    ASSERT_EQ(f.dialogs.requests.size(), 1u);
    EXPECT_EQ(f.dialogs.requests[0].title, "Datei Öffnen");
    EXPECT_TRUE(f.get<QWidget>(control::fileFrame)->isVisible());
    // The label counts the lines of the file, 40 included, so it says 4 although only three spins
    // are committed further down.
    EXPECT_EQ(f.get<QLabel>(control::fileSpinCountLabel)->text(), "4");
    EXPECT_EQ(f.get<QLabel>(control::fileNameLabel)->text(), "perm.txt");

    // A replay needs an applied rotation length; without one the start button only brings the "
    // Parameter fehlt " message.
    f.type(control::rotationLengthBox, "5");
    f.click(control::applyRotationLengthButton);
    f.click(control::allAtOnceOption);
    f.click(control::startReplayButton);
    EXPECT_FALSE(f.get<QWidget>(control::fileFrame)->isVisible());
    EXPECT_FALSE(f.get<QWidget>(control::startFrame)->isVisible());
    EXPECT_EQ(testing_support::committedSpins(f.window->form()), (std::vector{17, 5, 32}))
        << "40 is skipped by the entry box";
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "32");
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEvaluated);
    EXPECT_EQ(f.get<QLineEdit>(control::runNumberBox)->text(), "3");
}

TEST(OpenFile, StepwiseWithStepLengthFour) {
    FileWindow f;
    f.open("ten.txt", permanenceText({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    f.type(control::rotationLengthBox, "5");
    f.click(control::applyRotationLengthButton);
    EXPECT_TRUE(f.get<QRadioButton>(control::fromStartOption)->isChecked())
        << "\" Ab Anfang\" is selected at start";
    f.click(control::startReplayButton);

    EXPECT_TRUE(f.get<QWidget>(control::stepButton)->isEnabled());
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "1");
    EXPECT_EQ(f.get<QLabel>(control::stepPositionLabel)->text(), "1");
    EXPECT_EQ(f.get<QLabel>(control::stepSpinCountLabel)->text(), "10");

    // The box already holds a step length, so its text is selected first and the typed 4 replaces
    // it. The ASSERT stops the test here if it did not, since the run numbers below hold for steps
    // of 4 only.
    QLineEdit* step = f.get<QLineEdit>(control::stepLengthBox);
    step->selectAll();
    f.type(control::stepLengthBox, "4");
    ASSERT_EQ(step->text(), "4");
    // Starting only puts spin 1 into the box. Each click then commits up to four spins: 4, 8, and
    // with two left 10. The fourth click finds the file used up and the run number stays at 10.
    const std::vector<int> runNumbers = {4, 8, 10, 10};
    for (int expected : runNumbers) {
        f.click(control::stepButton);
        EXPECT_EQ(f.window->form().state.runNumber, expected);
    }
    // Reaching the end of the file closes the stepwise replay: box and position labels are empty
    // and the loading flag is off.
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "");
    EXPECT_EQ(f.window->form().entryBox.background(), analysis::colours::entryEvaluated);
    EXPECT_EQ(f.get<QLabel>(control::stepPositionLabel)->text(), "");
    EXPECT_EQ(f.get<QLabel>(control::stepSpinCountLabel)->text(), "");
    EXPECT_FALSE(f.window->form().state.stepwiseLoading);
}

TEST(OpenFile, StepwiseSpinOutsideTheWheelWaitsForATypedNumber) {
    FileWindow f;
    f.open("gap.txt", permanenceText({"7", "99", "8"}));
    f.type(control::rotationLengthBox, "5");
    f.click(control::applyRotationLengthButton);
    f.click(control::startReplayButton);
    // Evaluating commits the 7 in the box and fetches the next spin, the 99.
    f.click(control::evaluateButton);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "") << "99 is wiped when it comes into the box";
    f.click(control::stepButton);
    EXPECT_EQ(f.window->form().state.runNumber, 1) << "steps do nothing on an empty box";
    // The typed 12 takes the place of the 99. Evaluating it moves the replay on to the 8, so the
    // committed spins end up as 7, 12, 8.
    f.type(control::entryBox, "12");
    f.click(control::evaluateButton);
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "8");
    f.click(control::evaluateButton);
    EXPECT_EQ(testing_support::committedSpins(f.window->form()), (std::vector{7, 12, 8}));
}

TEST(OpenFile, EmptyRotationBoxCancelAndBadFiles) {
    FileWindow f;
    f.click(control::openPermanenceButton); // the dialog is cancelled
    EXPECT_TRUE(f.get<QWidget>(control::startFrame)->isVisible());
    EXPECT_FALSE(f.get<QWidget>(control::fileFrame)->isVisible());
    EXPECT_TRUE(f.messages.shown.empty());

    f.open("perm.txt", permanenceText({"17"}));
    // No rotation length has been applied in this window, so the replay is refused, and the file
    // stays loaded for another try.
    f.click(control::startReplayButton);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].title, " Parameter fehlt ");
    EXPECT_TRUE(f.get<QWidget>(control::fileFrame)->isVisible()) << "the file frame stays";

    f.click(control::cancelLoadingButton);
    EXPECT_TRUE(f.get<QWidget>(control::startFrame)->isVisible());
    // After cancelling, the all-at-once option is the selected one, unlike in a new window, where
    // it is the one from the start.
    EXPECT_TRUE(f.get<QRadioButton>(control::allAtOnceOption)->isChecked());
    EXPECT_EQ(f.get<QLabel>(control::fileNameLabel)->text(), "");

    f.open("hamburg.txt", permanenceText({"17"}, "spielbank hamburg"));
    // The recorded messages add up over the whole test, so the newest is at the index one below
    // the expected size.
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.messages.shown[1], (testing_support::ShownMessage{
                                       "Diese Datei hat ein ungültiges Datenformat! ", " Fehler! ",
                                       analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation}));
    EXPECT_TRUE(f.get<QWidget>(control::startFrame)->isVisible());

    // This text ends after its second heading line, without date or spins, and brings a different
    // message from the Hamburg heading above.
    f.open("short.txt", "Spielbank Online\r\nTisch 3\r\n");
    ASSERT_EQ(f.messages.shown.size(), 3u);
    EXPECT_EQ(f.messages.shown[2].prompt, "Diese Datei kann nicht verwendet werden!  ");
    EXPECT_FALSE(f.get<QWidget>(control::fileFrame)->isVisible());
}

TEST(SaveFile, ReadsBackUnchangedThroughTheWindow) {
    FileWindow f;
    f.startManual("5");
    f.enterSpins({17, 5, 32, 36, 1});
    const auto path = f.folder / "saved.txt";
    f.dialogs.answers.push_back({path, "saved.txt"});
    f.click(control::saveButton);
    ASSERT_EQ(f.dialogs.requests.size(), 1u);
    EXPECT_EQ(f.dialogs.requests[0].title, "Datei Speichern");
    EXPECT_EQ(f.dialogs.requests[0].flags, 2);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.get<QLabel>(control::fileNameLabel)->text(), "saved.txt");
    // The expected date is a constant, so this comparison needs a window whose current day is
    // fixed at 15.12.2024.
    EXPECT_EQ(testing_support::readBytes(path),
              permanenceText({"17", "5", "32", "36", "1"}, "Spielbank Betvoyager", "15.12.2024"));

    // A second window shares no state with the first, so its spins can come only from the file.
    // That file lies in the first window's temporary folder, so `f` has to live until the end.
    FileWindow reader;
    reader.dialogs.answers.push_back({path, "saved.txt"});
    reader.click(control::openPermanenceButton);
    reader.type(control::rotationLengthBox, "5");
    reader.click(control::applyRotationLengthButton);
    reader.click(control::allAtOnceOption);
    reader.click(control::startReplayButton);
    EXPECT_EQ(testing_support::committedSpins(reader.window->form()), (std::vector{17, 5, 32, 36, 1}));
}

TEST(SaveFile, CancelWritesNothingAndFailuresKeepTheOldFile) {
    // Every write fails half way.
    FileWindow f(files::SafeFileWriter([](std::FILE* file, std::string_view block) {
        // Half the block really reaches the disk before the failure is reported, so a writer that
        // worked directly on the chosen file would leave it damaged.
        std::fwrite(block.data(), 1, block.size() / 2, file);
        return false;
    }));
    f.startManual("5");
    f.enterSpins({17});

    // No answer is queued, so the dialog is cancelled: neither a file nor a message may appear.
    f.click(control::saveButton);
    EXPECT_TRUE(f.folder.names().empty());
    EXPECT_TRUE(f.messages.shown.empty());

    const auto old = f.folder / "old.txt";
    testing_support::writeBytes(old, "the old permanence");
    f.dialogs.answers.push_back({old, "old.txt"});
    f.click(control::saveButton);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              (testing_support::ShownMessage{
                  "Ein Fehler ist aufgetreten, bitte überprüfen Sie Ihre Eingaben..  ", " Fehler! ",
                  analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation}));
    EXPECT_EQ(testing_support::readBytes(old), "the old permanence");
    // The old file must also be the only one left: a half-written temporary file beside it would
    // show up in this set.
    EXPECT_EQ(f.folder.names(), (std::set<std::string>{"old.txt"}));

    // Here the target's folder does not exist. Saving must report it and must not create the
    // folder.
    f.dialogs.answers.push_back({f.folder / "no such folder" / "new.txt", "new.txt"});
    f.click(control::saveButton);
    EXPECT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.folder.names(), (std::set<std::string>{"old.txt"}));
}

// Order and separators stay those of the locale and only the year is widened: 1 February 2025 is
// 01.02.2025 in German and 2/1/2025 in American form.
TEST(SaveDate, ShortDateFormWithAFourDigitYear) {
    EXPECT_EQ(window::fourDigitYearFormat(QLocale(QLocale::German, QLocale::Germany)), "dd.MM.yyyy");
    EXPECT_EQ(window::fourDigitYearFormat(QLocale(QLocale::English, QLocale::UnitedStates)), "M/d/yyyy");
}
