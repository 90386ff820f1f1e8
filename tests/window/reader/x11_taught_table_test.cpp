// A table taught and read the way a player does it, against a real X server:
// the number table fixture shows its results in a window of an Xvfb of the
// test's own, drawn with a real font, smoothed, with colour noise and a
// glowing border; the teaching window, driven through its own pages and
// buttons, learns it, and the main window reads a roll of it from its
// context menu. The program's windows use the offscreen platform; only the
// capture talks to Xvfb.
#include "file_test_doubles.h"
#include "number_table.h"
#include "profile_roll.h"
#include "sources/window_capture_x11.h"
#include "taught_table_kit.h"
#include "window/main_window.h"
#include "window/reader/box_marking_page.h"
#include "window/reader/number_buttons.h"
#include "window/reader/number_question_window.h"
#include "window/reader/profile_reading.h"
#include "window/reader/taught_tables.h"
#include "window/reader/teach_table_dialog.h"
#include "window/reader/teaching_page.h"
#include "window/reader/window_choice_page.h"
#include "window_doubles.h"
#include "x_session.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using sources::kNoNumber;
using sources_testing::TableFixture;
using sources_testing::XvfbServer;

namespace {

constexpr const char* kTitle = "Live Roulette \u2013 Tisch 7";

// Shows `what` (a number or kNoNumber) on the fixture for a few ticks of
// `tick`, the border glowing on between them; a question is answered by a
// click on the number the table shows. Counts the questions.
template <typename Tick, typename Question>
void show(TableFixture& table, int what, int& questions, Tick tick, Question answerButton) {
    const std::string answer = table.command(what == kNoNumber ? "wait" : std::to_string(what));
    ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    for (int step = 0; step < sources_testing::kTicksPerPicture; ++step) {
        tick();
        if (QAbstractButton* button = answerButton(what)) {
            ++questions;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_EQ(table.command("tick").rfind("ok ", 0), 0u);
    }
}

} // namespace

TEST(X11TaughtTable, IsTaughtInTheTeachingWindowAndReadFromTheMainWindow) {
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb is not installed, so the capture cannot be tried on a real X server";
    XvfbServer server;
    TableFixture table(NUMBER_TABLE_FIXTURE_PROGRAM, server.display(),
                       std::vector<std::string>{"Casino", kTitle});
    ASSERT_EQ(table.greeting().rfind("ready ", 0), 0u) << "fixture said: " << table.greeting();
    const std::unique_ptr<sources::WindowCapture> capture = sources::makeX11WindowCapture(server.display());
    ASSERT_TRUE(capture) << "no connection to the Xvfb server";

    testing_support::TemporaryFolder data;
    testing_support::RecordingMessageBoxes messages;
    testing_support::SequenceRandom random;
    testing_support::FakeExit exit;
    testing_support::FakeInfoViewer info;
    testing_support::ScriptedFileDialog dialogs;
    testing_support::FixedDate date;
    testing_support::DirectReading reading;
    window::MainWindow window({messages,
                               random,
                               exit,
                               info,
                               *capture,
                               dialogs,
                               date,
                               reading,
                               {},
                               analysis::noDiagnostics(),
                               data.path()});
    window.show();
    analysis::FormModel& form = window.form();
    form.rotationLengthBox.setText("5");
    analysis::applyRotationLength(form);

    // "Tisch einlernen …": the fixture's window from the list.
    window.taughtTables().teachTable();
    window::TeachTableDialog* dialog = window.taughtTables().teachDialog();
    ASSERT_TRUE(dialog);
    QListWidget* list = dialog->windowChoicePage()->list();
    QListWidgetItem* tableItem = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(QString::fromUtf8(kTitle)))
            tableItem = list->item(row);
    }
    ASSERT_TRUE(tableItem) << "the fixture's window is not in the list";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(tableItem).center());
    dialog->nextButton()->click();
    ASSERT_EQ(dialog->page(), 1);

    // The frame dragged around the box.
    window::BoxMarkingPage* marking = dialog->boxMarkingPage();
    ASSERT_EQ(marking->view()->picture().size(),
              QSize(sources_testing::kNumberTableWidth, sources_testing::kNumberTableHeight));
    const int side = sources_testing::kNumberBoxSide;
    const QPoint corner(sources_testing::kNumberBoxX, sources_testing::kNumberBoxY);
    testing_support::dragOver(marking->view(), corner, corner + QPoint(side, side));
    marking->titlePatternEdit()->setText("*Tisch 7");
    ASSERT_TRUE(dialog->nextButton()->isEnabled());
    dialog->nextButton()->click();
    ASSERT_EQ(dialog->page(), 2);

    // Every number and the waiting picture taught by clicking what the table
    // shows, round after round while it still asks much: each round shows
    // each number on another shade.
    window::TeachingPage* teaching = dialog->teachingPage();
    const auto teachingTick = [teaching] { teaching->tick(); };
    const auto teachingQuestion = [teaching](int what) -> QAbstractButton* {
        return teaching->reader().question() ? teaching->numberButtons()->button(what) : nullptr;
    };
    for (int pass = 0, questions = 10; pass < 5 && questions > 3; ++pass) {
        questions = 0;
        for (int number = 0; number <= 36; ++number) {
            show(table, number, questions, teachingTick, teachingQuestion);
            show(table, kNoNumber, questions, teachingTick, teachingQuestion);
        }
    }
    EXPECT_TRUE(teaching->missingNumbers().empty());
    QTest::keyClicks(teaching->nameEdit(), "Tisch 7");
    teaching->saveButton()->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(form.state.runNumber, 0) << "teaching commits nothing";
    dialog->close();

    // "Tisch lesen": a roll read into the main window, each result once.
    QMenu* menu = window.createContextMenu();
    QAction* readEntry = testing_support::menuEntry(menu, "Tisch lesen");
    ASSERT_TRUE(readEntry && readEntry->menu());
    QAction* tableEntry = testing_support::menuEntry(readEntry->menu(), "Tisch 7");
    ASSERT_TRUE(tableEntry);
    tableEntry->trigger();
    window::ProfileReading& profileReading = window.taughtTables().reading();
    ASSERT_TRUE(profileReading.reading());
    const auto readingTick = [&profileReading] { profileReading.tick(); };
    // A picture the reader is still unsure of (a glow it has not seen) is
    // asked about in its window and answered; it is never guessed.
    const auto readingQuestion = [&profileReading](int what) -> QAbstractButton* {
        window::NumberQuestionWindow* question = profileReading.questionWindow();
        return profileReading.reader().question() && question ? question->numberButtons()->button(what)
                                                              : nullptr;
    };
    const std::vector<int> roll = sources_testing::randomRoll(60, 17);
    int questions = 0;
    for (const int number : roll) {
        show(table, number, questions, readingTick, readingQuestion);
        show(table, kNoNumber, questions, readingTick, readingQuestion);
    }
    EXPECT_LE(questions, 3);
    std::vector<int> spins;
    for (const int number : roll) {
        if (number != 0) // 0 goes into the entry box and is no spin
            spins.push_back(number);
    }
    EXPECT_EQ(testing_support::committedSpins(form), spins);
    EXPECT_EQ(window.control<QLineEdit>(window::control::runNumberBox)->text(),
              QString::number(spins.size()));
    // Each read's picture is kept and named in its spin's event.
    std::size_t named = 0;
    for (const analysis::JournalEvent& event : window.journal().events())
        named += event.kind == analysis::EventKind::SpinEntered && !event.picture.empty() &&
                 std::filesystem::is_regular_file(data.path() / "gelesen" / event.picture);
    EXPECT_EQ(named, spins.size());
}
