// "Tisch einlernen" driven as a player drives it, on a made-up desktop: a
// window chosen from the list or pointed at, the number's field marked by a
// drag of the mouse, the reader's questions answered, the table saved.
#include "fake_window_capture.h"
#include "file_test_doubles.h"
#include "form_fixture.h"
#include "number_pictures.h"
#include "taught_table_kit.h"
#include "window/reader/box_marking_page.h"
#include "window/reader/number_buttons.h"
#include "window/reader/profile_store.h"
#include "window/reader/screen_places.h"
#include "window/reader/teach_table_dialog.h"
#include "window/reader/teaching_page.h"
#include "window/reader/window_choice_page.h"
#include "window_doubles.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using sources::kNoNumber;
using testing_support::TemporaryFolder;
using window::TeachTableDialog;

namespace {

constexpr sources::WindowHandle kTable = 42;
constexpr sources::WindowHandle kEditor = 7;

analysis::Image boxShowing(int meaning) {
    return meaning == kNoNumber ? sources_testing::waitingBox() : sources_testing::numberBox(meaning);
}

struct TeachFixture {
    TemporaryFolder data;
    testing_support::FormFixture form;
    sources_testing::FakeWindowCapture capture;
    testing_support::ScriptedFileDialog dialogs;
    window::ProfileStore store{data.path(), form.messages, dialogs};

    TeachFixture() {
        capture.windows = {{"RouletteTable", kTable}, {"Notepad", kEditor}};
        capture.titles = {{kTable, "Roulette Live – Tisch 7"}, {kEditor, "Notizen"}};
        // The table's box at the top-left corner of the window's inside.
        capture.shown = boxShowing(kNoNumber);
    }

    std::unique_ptr<TeachTableDialog> dialog(const std::string& note = {}) {
        auto made =
            std::make_unique<TeachTableDialog>(form.form, capture, store, form.messages, note, nullptr);
        made->show();
        return made;
    }
};

QListWidgetItem* itemOf(QListWidget* list, const QString& title) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(title))
            return list->item(row);
    }
    return nullptr;
}

// Ticks the teaching until it asks, at most 20 ticks.
bool tickUntilAsked(window::TeachingPage* page) {
    for (int tick = 0; tick < 20 && !page->reader().question(); ++tick)
        page->tick();
    return page->reader().question().has_value();
}

TEST(TeachTableDialog, OpensOnlyWhereOtherWindowsCanBeRead) {
    TeachFixture f;
    f.capture.accessGiven = {false, "Unter Wayland kann das Programm keine anderen Fenster lesen."};
    EXPECT_EQ(TeachTableDialog::open(f.form.form, f.capture, f.store, f.form.messages, nullptr), nullptr);
    ASSERT_EQ(f.form.messages.shown.size(), 1u);
    EXPECT_EQ(f.form.messages.shown[0],
              (testing_support::ShownMessage{"Unter Wayland kann das Programm keine anderen Fenster lesen.",
                                             " Tisch einlernen ", analysis::MessageButtons::Ok,
                                             analysis::MessageIcon::Exclamation}));

    // Readable with a note: the note stands on the first page.
    f.capture.accessGiven = {true, "Es sind nur Fenster von X11-Programmen (XWayland) zu sehen."};
    TeachTableDialog* opened =
        TeachTableDialog::open(f.form.form, f.capture, f.store, f.form.messages, nullptr);
    ASSERT_NE(opened, nullptr);
    bool noteShown = false;
    for (const QLabel* label : opened->findChildren<QLabel*>())
        noteShown = noteShown || (label->isVisible() &&
                                  label->text() == QString::fromStdString(f.capture.accessGiven.explanation));
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(f.form.messages.shown.size(), 1u);
    opened->close(); // deletes itself
}

TEST(TeachTableDialog, AWindowIsChosenFromTheListOrByPointingAtIt) {
    TeachFixture f;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    window::WindowChoicePage* page = dialog->windowChoicePage();
    // This program's own windows are not offered: known by their handle, or
    // by their title where the handle names a frame around them.
    f.capture.windows["QtWindow"] = static_cast<sources::WindowHandle>(dialog->winId());
    f.capture.windows["FrameOfQtWindow"] = 99;
    f.capture.titles[99] = "Tisch einlernen";
    page->refresh();
    QListWidget* list = page->list();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(itemOf(list, "Roulette Live – Tisch 7\nKlasse: RouletteTable"));
    EXPECT_FALSE(itemOf(list, "Notizen")->icon().isNull()) << "a live picture of each window";
    EXPECT_FALSE(dialog->nextButton()->isEnabled());

    QListWidgetItem* editor = itemOf(list, "Notizen");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(editor).center());
    EXPECT_EQ(page->chosenWindow(), kEditor);
    EXPECT_TRUE(dialog->nextButton()->isEnabled());

    // Pointing: the window under the point where the mouse is let go.
    struct Pointing {
        sources::WindowHandle under;
        sources::WindowHandle chosen;
        QString note;
    };
    const Pointing pointings[] = {
        {kTable, kTable, "Gewählt: Roulette Live – Tisch 7"},
        {0, kTable, "Dort liegt kein Fenster eines anderen Programms."},
        {static_cast<sources::WindowHandle>(dialog->winId()), kTable,
         "Dort liegt kein Fenster eines anderen Programms."},
        {kEditor, kEditor, "Gewählt: Notizen"},
    };
    for (const Pointing& pointing : pointings) {
        SCOPED_TRACE(pointing.under);
        f.capture.windowUnderPointer = pointing.under;
        QTest::mousePress(page->pointer(), Qt::LeftButton);
        QTest::mouseRelease(page->pointer(), Qt::LeftButton);
        EXPECT_EQ(page->chosenWindow(), pointing.chosen);
        EXPECT_EQ(page->pointingNote(), pointing.note);
    }

    // A window that goes is no longer offered, nor chosen.
    f.capture.windows.erase("Notepad");
    page->refresh();
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(page->chosenWindow(), 0u);
    EXPECT_FALSE(dialog->nextButton()->isEnabled());
}

TEST(TeachTableDialog, TheTaughtTableIsSavedWithItsWindowBoxAndPictures) {
    TeachFixture f;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    QListWidget* list = dialog->windowChoicePage()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(itemOf(list, "Roulette")).center());
    dialog->nextButton()->click();
    ASSERT_EQ(dialog->page(), 1);

    // The field marked on the window's inside, in its own pixels whatever
    // the scale it is shown at.
    window::BoxMarkingPage* marking = dialog->boxMarkingPage();
    EXPECT_EQ(marking->titlePatternEdit()->text(), "Roulette Live – Tisch 7");
    ASSERT_EQ(marking->view()->picture().size(), QSize(800, 600));
    EXPECT_FALSE(dialog->nextButton()->isEnabled());
    testing_support::dragOver(marking->view(), {100, 100}, {0, 0});
    const std::optional<sources::TableProfile> marked = marking->markedProfile();
    ASSERT_TRUE(marked);
    const double pixel = 800.0 / marking->view()->pictureArea().width(); // one pixel of the view
    EXPECT_LE(marked->box.x, pixel);
    EXPECT_LE(marked->box.y, pixel);
    EXPECT_NEAR(marked->box.width, 100, 2 * pixel);
    EXPECT_NEAR(marked->box.height, 100, 2 * pixel);
    EXPECT_EQ(marked->insideWidth, 800);
    EXPECT_EQ(marked->insideHeight, 600);
    EXPECT_EQ(marked->windowClass, "RouletteTable");
    marking->titlePatternEdit()->setText("Roulette Live*");
    ASSERT_TRUE(dialog->nextButton()->isEnabled());
    dialog->nextButton()->click();
    ASSERT_EQ(dialog->page(), 2);

    window::TeachingPage* teaching = dialog->teachingPage();
    EXPECT_EQ(teaching->missingLabel()->text(),
              "Noch nicht eingelernt: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
              "20, 21, "
              "22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36. Das Wartebild fehlt noch.");
    EXPECT_FALSE(teaching->numberButtons()->isEnabled());
    for (const int meaning : {kNoNumber, 0, 17, 32}) {
        SCOPED_TRACE(meaning);
        f.capture.shown = boxShowing(meaning);
        ASSERT_TRUE(tickUntilAsked(teaching));
        EXPECT_TRUE(teaching->numberButtons()->isEnabled());
        QTest::mouseClick(teaching->numberButtons()->button(meaning), Qt::LeftButton);
        EXPECT_FALSE(teaching->reader().question());
    }
    // Back to the field and on again unchanged: nothing taught is lost.
    dialog->backButton()->click();
    ASSERT_EQ(dialog->page(), 1);
    dialog->nextButton()->click();
    ASSERT_EQ(dialog->page(), 2);
    EXPECT_EQ(teaching->reader().profile().pictures.size(), 4u);
    EXPECT_TRUE(teaching->unsaved());

    // A picture skipped is not taught.
    f.capture.shown = sources_testing::withSpot(boxShowing(kNoNumber), 10, 10, 30);
    ASSERT_TRUE(tickUntilAsked(teaching));
    EXPECT_TRUE(teaching->skipButton()->isEnabled());
    teaching->skipButton()->click();
    EXPECT_FALSE(teaching->reader().question());
    EXPECT_FALSE(teaching->skipButton()->isEnabled());
    EXPECT_EQ(teaching->reader().profile().pictures.size(), 4u);

    // A picture taught is not asked about again.
    f.capture.shown = boxShowing(17);
    EXPECT_FALSE(tickUntilAsked(teaching));
    EXPECT_EQ(teaching->missingNumbers().size(), 34u);
    EXPECT_TRUE(teaching->missingLabel()->text().startsWith("Noch nicht eingelernt: 1, 2,"));
    EXPECT_TRUE(teaching->missingLabel()->text().endsWith(", 36. Das Wartebild ist eingelernt."));

    // Closed before it was saved: only once the player says so.
    f.form.messages.answers = {analysis::MessageAnswer::No};
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.form.messages.shown.back(),
              (testing_support::ShownMessage{"Die eingelernten Bilder sind noch nicht gespeichert und gehen "
                                             "verloren.\nTrotzdem schließen?",
                                             " Tisch einlernen ", analysis::MessageButtons::YesNo,
                                             analysis::MessageIcon::Question}));

    // Saved under the name given; without one, the player is asked for it.
    teaching->saveButton()->click();
    EXPECT_EQ(f.form.messages.shown.back().prompt, "Bitte geben Sie dem Tisch einen Namen.");
    EXPECT_TRUE(f.store.list().empty());
    QTest::keyClicks(teaching->nameEdit(), "Tisch 7");
    teaching->saveButton()->click();
    const std::optional<window::StoredProfile> stored = f.store.find("Tisch 7");
    ASSERT_TRUE(stored);
    const std::optional<sources::TableProfile> saved = f.store.load(*stored);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->windowClass, "RouletteTable");
    EXPECT_EQ(saved->titlePattern, "Roulette Live*");
    EXPECT_EQ(saved->box, marked->box);
    EXPECT_EQ(saved->insideWidth, 800);
    EXPECT_EQ(saved->pictures.size(), 4u);
    for (const int meaning : {kNoNumber, 0, 17, 32}) {
        f.capture.shown = boxShowing(meaning);
        const std::optional<analysis::Image> box =
            f.capture.capture(kTable, 0, 0, marked->box.width, marked->box.height);
        ASSERT_TRUE(box);
        const sources::Recognition seen = saved->pictures.recognise(sources::fingerprintOf(*box));
        EXPECT_TRUE(seen.recognised) << meaning;
        EXPECT_EQ(seen.meaning, meaning);
    }
    EXPECT_EQ(f.form.form.state.runNumber, 0) << "teaching commits nothing";

    // Taught on and saved again under its name: no question about replacing.
    const std::size_t shown = f.form.messages.shown.size();
    f.capture.shown = boxShowing(5);
    ASSERT_TRUE(tickUntilAsked(teaching));
    teaching->answer(5);
    teaching->saveButton()->click();
    EXPECT_EQ(f.form.messages.shown.size(), shown);
    EXPECT_EQ(f.store.load(*stored)->pictures.size(), 5u);
    const std::size_t questions = f.form.messages.shown.size();
    EXPECT_TRUE(dialog->close()) << "saved: closed without a question";
    EXPECT_EQ(f.form.messages.shown.size(), questions);
}

TEST(TeachTableDialog, AWindowThatChangesSizeOrGoesIsSaidOnThePage) {
    TeachFixture f;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    QListWidget* list = dialog->windowChoicePage()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(itemOf(list, "Roulette")).center());
    dialog->nextButton()->click();
    testing_support::dragOver(dialog->boxMarkingPage()->view(), {10, 10}, {90, 90});
    dialog->nextButton()->click();
    window::TeachingPage* teaching = dialog->teachingPage();
    teaching->tick();
    EXPECT_FALSE(teaching->statusLabel()->isVisible());

    f.capture.inside = {4, 24, 1024, 768};
    teaching->tick();
    ASSERT_EQ(teaching->reader().state(), sources::ProfileReader::State::WindowResized);
    // Said as what it means for teaching, of a table without a name yet.
    EXPECT_EQ(teaching->statusLabel()->text(),
              "Das Fenster des Tisches ist jetzt 1024 × 768 Pixel groß, beim Markieren war es 800 × 600. "
              "Solange es diese Größe hat, lernt der Leser nichts; sobald es wieder die alte hat, lernt er "
              "weiter.");
    EXPECT_TRUE(teaching->statusLabel()->isVisible());
    f.capture.inside = {4, 24, 800, 600};
    f.capture.sight = sources::Sight::Covered;
    f.capture.coveredBy = "Notizen";
    teaching->tick();
    EXPECT_EQ(teaching->statusLabel()->text(),
              "Das Zahlenfeld des Tisches ist vom Fenster „Notizen“ verdeckt. Solange es verdeckt ist, lernt "
              "der Leser nichts; sobald es frei ist, lernt er weiter.");
    f.capture.sight = sources::Sight::Seen;

    // A field marked anew starts the teaching anew.
    f.capture.inside = {4, 24, 800, 600};
    f.capture.shown = boxShowing(9);
    ASSERT_TRUE(tickUntilAsked(teaching));
    teaching->answer(9);
    ASSERT_EQ(teaching->reader().profile().pictures.size(), 1u);
    dialog->backButton()->click();
    testing_support::dragOver(dialog->boxMarkingPage()->view(), {0, 0}, {80, 80});
    dialog->nextButton()->click();
    EXPECT_EQ(teaching->reader().profile().pictures.size(), 0u);
    EXPECT_FALSE(teaching->unsaved());

    f.capture.windows.erase("RouletteTable");
    for (int tick = 0; tick < 3; ++tick)
        teaching->tick();
    ASSERT_EQ(teaching->reader().state(), sources::ProfileReader::State::WindowMissing);
    EXPECT_EQ(teaching->statusLabel()->text(),
              "Das Fenster des Tisches ist geschlossen. Öffnen Sie den Tisch wieder und wählen Sie sein "
              "Fenster unter „Zurück“ neu; bis dahin lernt der Leser nichts.");

    // On the page before, "Weiter" waits for a window that is there.
    dialog->backButton()->click();
    ASSERT_EQ(dialog->page(), 1);
    dialog->boxMarkingPage()->refresh();
    EXPECT_FALSE(dialog->nextButton()->isEnabled()) << "the window is closed";
    dialog->nextButton()->click();
    EXPECT_EQ(dialog->page(), 1);
    f.capture.windows["RouletteTable"] = kTable;
    dialog->boxMarkingPage()->refresh();
    EXPECT_TRUE(dialog->nextButton()->isEnabled());
}

// A window closed or minimised while its field is marked cannot be taught:
// the page says so and "Weiter" waits until it is back.
TEST(TeachTableDialog, NoStepOnWithoutTheWindow) {
    TeachFixture f;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    QListWidget* list = dialog->windowChoicePage()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(itemOf(list, "Roulette")).center());
    dialog->nextButton()->click();
    window::BoxMarkingPage* marking = dialog->boxMarkingPage();
    testing_support::dragOver(marking->view(), {10, 10}, {90, 90});
    ASSERT_TRUE(dialog->nextButton()->isEnabled());
    QLabel* status = nullptr;
    for (QLabel* label : marking->findChildren<QLabel*>())
        if (label->text().startsWith("Markiert:"))
            status = label;
    ASSERT_TRUE(status);

    struct Case {
        const char* name;
        std::function<void()> away;
        QString said;
    };
    const Case cases[] = {
        {"closed", [&] { f.capture.windows.erase("RouletteTable"); },
         "Das Fenster des Tisches ist geschlossen. Öffnen Sie den Tisch wieder und wählen Sie sein Fenster "
         "unter „Zurück“ neu."},
        {"minimised", [&] { f.capture.minimised = true; },
         "Das Fenster des Tisches ist verkleinert oder ausgeblendet. Holen Sie es wieder hervor, dann geht "
         "es weiter."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        row.away();
        marking->refresh();
        EXPECT_FALSE(dialog->nextButton()->isEnabled());
        EXPECT_EQ(status->text(), row.said);
        f.capture.windows["RouletteTable"] = kTable;
        f.capture.minimised = false;
        marking->refresh();
        EXPECT_TRUE(dialog->nextButton()->isEnabled());
        EXPECT_TRUE(status->text().startsWith("Markiert:"));
    }
}

// Goes through the first two pages to the teaching: the table's window
// chosen, its top-left 100 x 100 pixels marked.
window::TeachingPage* teachTable(TeachTableDialog& dialog) {
    QListWidget* list = dialog.windowChoicePage()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(itemOf(list, "Roulette")).center());
    dialog.nextButton()->click();
    testing_support::dragOver(dialog.boxMarkingPage()->view(), {0, 0}, {100, 100});
    dialog.nextButton()->click();
    EXPECT_EQ(dialog.page(), 2);
    return dialog.teachingPage();
}

// The answer buttons stay where they are, wherever the player is in the
// teaching: a question comes and goes, the list of numbers still missing
// shrinks by a line, a window over the field is said and gone, the table is
// saved.
TEST(TeachTableDialog, TheAnswerButtonsNeverMove) {
    TeachFixture f;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    window::TeachingPage* teaching = teachTable(*dialog);
    ASSERT_TRUE(teaching);
    window::NumberButtons* buttons = teaching->numberButtons();
    const auto places = [&] {
        std::vector<QRect> all;
        for (int meaning = kNoNumber; meaning <= 36; ++meaning) {
            const QAbstractButton* button = buttons->button(meaning);
            all.emplace_back(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
        }
        all.emplace_back(teaching->skipButton()->mapTo(dialog.get(), QPoint(0, 0)),
                         teaching->skipButton()->size());
        return all;
    };
    QCoreApplication::processEvents();
    const std::vector<QRect> before = places();
    const auto expectUnmoved = [&](const char* when) {
        QCoreApplication::processEvents();
        EXPECT_EQ(places(), before) << when;
    };

    f.capture.shown = boxShowing(kNoNumber);
    ASSERT_TRUE(tickUntilAsked(teaching));
    expectUnmoved("a question shown");
    const int linesBefore = teaching->missingLabel()->heightForWidth(teaching->missingLabel()->width());
    QTest::mouseClick(buttons->button(kNoNumber), Qt::LeftButton);
    expectUnmoved("the question answered");
    for (int number = 0; number <= 36; ++number) {
        f.capture.shown = boxShowing(number);
        if (tickUntilAsked(teaching))
            QTest::mouseClick(buttons->button(number), Qt::LeftButton);
    }
    ASSERT_TRUE(teaching->missingNumbers().empty());
    EXPECT_LT(teaching->missingLabel()->heightForWidth(teaching->missingLabel()->width()), linesBefore)
        << "the list of missing numbers is shorter";
    expectUnmoved("numbers taught, no question");
    f.capture.sight = sources::Sight::Covered;
    teaching->tick();
    ASSERT_TRUE(teaching->statusLabel()->isVisible());
    expectUnmoved("a window over the field said");
    f.capture.sight = sources::Sight::Seen;
    teaching->tick();
    expectUnmoved("the window gone");
    QTest::keyClicks(teaching->nameEdit(), "Tisch 7");
    teaching->saveButton()->click();
    ASSERT_TRUE(teaching->saveNoteLabel()->isVisible());
    expectUnmoved("saved");
}

// "Speichern" says where the table went and how it is read; the note goes
// when more is taught.
TEST(TeachTableDialog, ASaveIsConfirmed) {
    TeachFixture f;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    window::TeachingPage* teaching = teachTable(*dialog);
    for (const int meaning : {kNoNumber, 5}) {
        f.capture.shown = boxShowing(meaning);
        ASSERT_TRUE(tickUntilAsked(teaching));
        teaching->answer(meaning);
    }
    EXPECT_FALSE(teaching->saveNoteLabel()->isVisible());
    QTest::keyClicks(teaching->nameEdit(), "Tisch 7");
    teaching->saveButton()->click();
    ASSERT_TRUE(f.store.find("Tisch 7"));
    EXPECT_TRUE(teaching->saveNoteLabel()->isVisible());
    EXPECT_EQ(teaching->saveNoteLabel()->text(),
              "Gespeichert als „Tisch 7“ (2 Bilder). Gelesen wird der Tisch über das Menü der rechten "
              "Maustaste im Hauptfenster: „Tisch lesen“ → „Tisch 7“.");
    EXPECT_TRUE(f.form.messages.shown.empty()) << "no window to click away";
    f.capture.shown = boxShowing(9);
    ASSERT_TRUE(tickUntilAsked(teaching));
    teaching->answer(9);
    EXPECT_FALSE(teaching->saveNoteLabel()->isVisible()) << "taught on, not saved yet";
}

// The teaching window does not lie over the field it teaches: it moves
// beside it as the teaching starts, and a field covered all the same is not
// taught.
TEST(TeachTableDialog, TheTeachingWindowKeepsOffTheField) {
    TeachFixture f;
    // The table's window with its outer corner at (300, 200) of the screen:
    // the field at (304, 224), 100 x 100 pixels.
    f.capture.cornerX = 300;
    f.capture.cornerY = 200;
    const std::unique_ptr<TeachTableDialog> dialog = f.dialog();
    dialog->move(250, 150);
    QCoreApplication::processEvents();
    const QRect field(304, 224, 100, 100);
    ASSERT_TRUE(dialog->frameGeometry().intersects(field));
    window::TeachingPage* teaching = teachTable(*dialog);
    const QRect box = window::logicalRectOf(teaching->reader().boxOnScreen());
    EXPECT_TRUE(box.contains(field.adjusted(2, 2, -2, -2))) << "the field is where the capture says";
    EXPECT_FALSE(dialog->frameGeometry().intersects(box));
    EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));

    f.capture.sight = sources::Sight::Covered;
    f.capture.coveredBy = "Tisch einlernen";
    f.capture.shown = boxShowing(17);
    EXPECT_FALSE(tickUntilAsked(teaching)) << "a covered field is not asked about";
    EXPECT_EQ(teaching->reader().profile().pictures.size(), 0u);
}

} // namespace
