// Reading a taught table from the main window's context menu, on a made-up
// desktop: numbers go into the window's grids once each, a picture the
// reader is not sure of is asked about, and the answer is committed and
// taught to the stored table.
#include "number_pictures.h"
#include "taught_table_kit.h"
#include "window/reader/number_buttons.h"
#include "window/reader/number_question_window.h"
#include "window/reader/profile_reading.h"
#include "window/reader/screen_places.h"
#include "window/reader/seen_reads_window.h"
#include "window/reader/taught_tables.h"
#include "window/reader/teach_table_dialog.h"
#include "window_doubles.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using sources::kNoNumber;
using testing_support::committedSpins;
using testing_support::madeUpProfile;
using testing_support::menuEntry;
using testing_support::TemporaryFolder;
using testing_support::WindowFixture;

namespace {

constexpr sources::WindowHandle kTable = 42;

struct ReadingFixture {
    TemporaryFolder data;
    WindowFixture f{data.path()};

    ReadingFixture() {
        f.capture.windows = {{"RouletteTable", kTable}};
        f.capture.titles = {{kTable, "Roulette Live"}};
        f.capture.shown = sources_testing::waitingBox();
        f.startManual("5");
    }

    window::TaughtTables& tables() { return f.window->taughtTables(); }
    window::ProfileReading& reading() { return tables().reading(); }

    // The entry of the submenu `submenu` of the context menu.
    QAction* contextEntry(const QString& submenu, const QString& entry) {
        QMenu* menu = f.window->createContextMenu();
        QAction* sub = menuEntry(menu, submenu);
        return sub && sub->menu() ? menuEntry(sub->menu(), entry) : nullptr;
    }

    // Shows the box and lets the reader look at it a few times.
    void show(const analysis::Image& box, int ticks = 6) {
        f.capture.shown = box;
        for (int tick = 0; tick < ticks; ++tick)
            reading().tick();
    }
};

TEST(ProfileReadingWindow, ReadsEachNumberOnceAndAsksAboutAPictureItIsNotSureOf) {
    ReadingFixture r;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17, 3})));
    const std::size_t eventsBefore = r.f.window->journal().size();
    QAction* read = r.contextEntry("Tisch lesen", "Tisch 7");
    ASSERT_TRUE(read);
    read->trigger();
    ASSERT_TRUE(r.reading().reading());
    EXPECT_TRUE(r.contextEntry("Tisch lesen", "Tisch 7")->isChecked());
    EXPECT_TRUE(r.f.messages.shown.empty());

    r.show(sources_testing::numberBox(17));
    r.show(sources_testing::numberBox(17)); // still shown: not taken again
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(17));
    r.show(sources_testing::numberBox(3));
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{17, 17, 3}));
    EXPECT_EQ(r.f.get<QLineEdit>(control::runNumberBox)->text(), "3");
    // In the grids as typed spins: runs 1 to 3 of the rotation shown.
    const QAbstractItemModel* redBlack = r.f.get<QTableView>(control::redBlackGrid)->model();
    EXPECT_EQ(redBlack->index(2, 0).data().toString(), "3");
    EXPECT_EQ(redBlack->index(3, 0).data().toString(), "");
    EXPECT_FALSE(r.reading().questionWindow() && r.reading().questionWindow()->isVisible());

    // An unknown picture: asked about, nothing committed until the answer.
    r.show(sources_testing::numberBox(5));
    window::NumberQuestionWindow* question = r.reading().questionWindow();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->windowTitle(), "Welche Zahl?");
    EXPECT_FALSE(question->guessButtons().empty());
    EXPECT_TRUE(question->guessButtons().front()->isVisible());
    EXPECT_EQ(committedSpins(r.f.window->form()).size(), 3u);
    QTest::mouseClick(question->numberButtons()->button(5), Qt::LeftButton);
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{17, 17, 3, 5}));
    EXPECT_FALSE(question->isVisible());
    r.show(sources_testing::numberBox(5));
    EXPECT_EQ(committedSpins(r.f.window->form()).size(), 4u) << "the answer's picture is the number shown";

    // The question window closed without an answer: the picture is
    // neither committed nor taught.
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(8));
    ASSERT_TRUE(question->isVisible());
    question->close();
    EXPECT_FALSE(r.reading().reader().question());
    r.show(sources_testing::numberBox(8));
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(committedSpins(r.f.window->form()).size(), 4u);

    // Every committed spin is in the session's journal, each as a spin
    // naming the picture it was read from, kept in the data folder.
    std::vector<std::string> spins;
    for (std::size_t at = eventsBefore; at < r.f.window->journal().size(); ++at) {
        const analysis::JournalEvent& event = r.f.window->journal().events()[at];
        if (event.kind != analysis::EventKind::SpinEntered)
            continue;
        spins.push_back(event.text);
        EXPECT_TRUE(std::filesystem::is_regular_file(r.data.path() / "gelesen" / event.picture))
            << event.picture;
    }
    EXPECT_EQ(spins, (std::vector<std::string>{"17", "17", "3", "5"}));

    // The answer was taught to the stored table at once.
    const std::optional<sources::TableProfile> stored =
        r.tables().store().load(*r.tables().store().find("Tisch 7"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pictures.size(), 4u);

    // What the reader saw, newest first.
    QMenu* menu = r.f.window->createContextMenu();
    menuEntry(menu, "Was hat der Leser gesehen?")->trigger();
    window::SeenReadsWindow* seen = r.tables().seenReadsWindow();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->isVisible());
    const QTableWidget* table = seen->table();
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(0, 1)->text(), "5");
    EXPECT_EQ(table->item(0, 2)->text(), "100,0 %");
    EXPECT_EQ(table->item(3, 1)->text(), "17");
    EXPECT_FALSE(table->item(3, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    // It follows the reads while it is open.
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(17));
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 1)->text(), "17");
    // A wrong read is taken back, and put back, right there.
    seen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(seen));
    QTest::keyClick(seen, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{17, 17, 3, 5}));
    QTest::keyClick(seen, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{17, 17, 3, 5, 17}));

    // "Lesen beenden": nothing is read after it.
    QAction* stop = r.contextEntry("Tisch lesen", "Lesen beenden");
    ASSERT_TRUE(stop);
    stop->trigger();
    EXPECT_FALSE(r.reading().reading());
    r.show(sources_testing::numberBox(3));
    EXPECT_EQ(committedSpins(r.f.window->form()).size(), 5u);
}

TEST(ProfileReadingWindow, AnAnswerThatContradictsATaughtPictureIsRefusedAndAskedAgain) {
    ReadingFixture r;
    // A 3 taught, and an 8 close to it, so that the reader recognises only
    // what lies very near either; a brighter 3 then lies too far to be
    // recognised, but near enough to the taught 3 to be the same picture.
    const analysis::Image three = sources_testing::numberBox(3);
    const analysis::Image closeEight = sources_testing::withSpot(three, 10, 5, 4);
    const analysis::Image brighterThree = sources_testing::withBrightness(three, 16);
    sources::TableProfile profile = madeUpProfile("Tisch 7", {kNoNumber});
    profile.pictures.teach(sources::fingerprintOf(three), 3);
    profile.pictures.teach(sources::fingerprintOf(closeEight), 8);
    const float fromThree =
        sources::distanceBetween(sources::fingerprintOf(three), sources::fingerprintOf(brighterThree));
    ASSERT_GT(fromThree, profile.pictures.threshold());
    ASSERT_LT(fromThree, sources::TaughtPictures::kSamePicture);
    ASSERT_TRUE(r.tables().store().save(profile));
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();

    r.show(brighterThree);
    window::NumberQuestionWindow* question = r.reading().questionWindow();
    ASSERT_TRUE(question && question->isVisible());
    QTest::mouseClick(question->numberButtons()->button(5), Qt::LeftButton);
    ASSERT_FALSE(r.f.messages.shown.empty());
    EXPECT_EQ(r.f.messages.shown.back(),
              (testing_support::ShownMessage{
                  "Dieses Bild ist schon mit einer anderen Zahl eingelernt.\nBitte "
                  "prüfen Sie die Zahl.",
                  " Schon eingelernt ", analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation}));
    EXPECT_TRUE(committedSpins(r.f.window->form()).empty());
    EXPECT_TRUE(question->isVisible()) << "asked again";
    QTest::mouseClick(question->numberButtons()->button(3), Qt::LeftButton);
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{3}));
    EXPECT_FALSE(question->isVisible());
}

TEST(ProfileReadingWindow, BetvoyagerStartedMeanwhileEndsTheReading) {
    TemporaryFolder data;
    WindowFixture f(data.path());
    f.capture.windows = {{"RouletteTable", kTable}, {"IEFrame", 5}};
    f.capture.titles = {{kTable, "Roulette Live"}};
    window::TaughtTables& tables = f.window->taughtTables();
    ASSERT_TRUE(tables.store().save(madeUpProfile("Tisch 7", {kNoNumber, 17})));
    ASSERT_TRUE(tables.reading().start(*tables.store().find("Tisch 7")));
    f.click(control::startTableReaderButton);
    ASSERT_TRUE(f.window->form().scanTimer.enabled());
    tables.reading().tick();
    EXPECT_FALSE(tables.reading().reading());

    // ... and the taught table is not read beside it.
    tables.reading().start(*tables.store().find("Tisch 7"));
    EXPECT_FALSE(tables.reading().reading());
    EXPECT_EQ(f.messages.shown.back(), testing_support::errorMessage(window::kBetvoyagerReadingText));
}

TEST(ProfileReadingWindow, AReaderThatStopsByItselfIsToldToTheMenu) {
    ReadingFixture r;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17})));
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    ASSERT_TRUE(r.reading().reading());
    QSignalSpy changes(&r.reading(), &window::ProfileReading::readingChanged);
    r.f.window->form().state.runNumber = 999; // the permanence is full
    r.show(sources_testing::numberBox(17));
    EXPECT_FALSE(r.reading().reading());
    EXPECT_EQ(changes.count(), 1);
}

// A window that goes, or changes its size, is said in a notice that stops
// nothing: the table is read as soon as it is back, the notice goes by
// itself, and it says so.
TEST(ProfileReadingWindow, AMissingOrResizedWindowIsSaidWithoutStoppingTheReading) {
    ReadingFixture r;
    const sources::TableProfile profile = madeUpProfile("Tisch 7", {kNoNumber, 17, 4});
    ASSERT_TRUE(r.tables().store().save(profile));
    r.f.capture.windows.clear();
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    EXPECT_FALSE(r.reading().reading());
    ASSERT_EQ(r.f.messages.shown.size(), 1u);
    EXPECT_EQ(r.f.messages.shown[0], testing_support::errorMessage(sources::missingWindowText(profile)));

    r.f.capture.windows = {{"RouletteTable", kTable}};
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    ASSERT_TRUE(r.reading().reading());
    r.show(sources_testing::waitingBox());
    struct Case {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
        QString said;
    };
    const Case cases[] = {
        {"closed", [&] { r.f.capture.windows.clear(); },
         [&] {
             r.f.capture.windows = {{"RouletteTable", kTable}};
         },
         "Das Fenster des Tisches „Tisch 7“ ist nicht mehr geöffnet. Sobald es wieder offen ist, liest das "
         "Programm weiter."},
        {"resized",
         [&] {
             r.f.capture.inside = {4, 24, 1024, 768};
         },
         [&] {
             r.f.capture.inside = {4, 24, 800, 600};
         },
         "Das Fenster des Tisches „Tisch 7“ ist jetzt 1024 × 768 Pixel groß, beim Einlernen war es 800 × "
         "600. Solange es diese Größe hat, liest das Programm nichts; sobald es wieder die alte hat, liest "
         "es weiter."},
        {"minimised", [&] { r.f.capture.minimised = true; }, [&] { r.f.capture.minimised = false; },
         "Das Fenster des Tisches „Tisch 7“ ist verkleinert oder ausgeblendet. Solange es nicht zu sehen "
         "ist, liest das Programm nichts; sobald es wieder zu sehen ist, liest es weiter."},
        {"covered", [&] { r.f.capture.sight = sources::Sight::Covered; },
         [&] { r.f.capture.sight = sources::Sight::Seen; },
         "Das Zahlenfeld des Tisches „Tisch 7“ ist von einem anderen Fenster verdeckt. Solange es verdeckt "
         "ist, liest das Programm nichts; sobald es frei ist, liest es weiter."},
    };
    std::vector<int> expected;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        row.away();
        r.show(sources_testing::numberBox(17), 10);
        QMessageBox* notice = r.reading().notice();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_FALSE(notice->isModal());
        EXPECT_EQ(notice->text(), row.said);
        EXPECT_EQ(committedSpins(r.f.window->form()), expected) << "not read meanwhile";
        // Said once: closed, it stays closed while the reason lasts.
        notice->close();
        r.show(sources_testing::numberBox(17), 3);
        EXPECT_FALSE(notice->isVisible());
        row.back();
        r.show(sources_testing::numberBox(17), 3);
        expected.push_back(17);
        EXPECT_EQ(committedSpins(r.f.window->form()), expected) << "read as soon as it is back";
        EXPECT_FALSE(notice->isVisible());
        r.show(sources_testing::waitingBox());
    }
    EXPECT_EQ(r.f.messages.shown.size(), 1u) << "nothing that waits for an answer";
}

// The notice does not stop the reading while it stands: the reader's timer
// goes on (a message box waiting for its OK would hold it until closed).
TEST(ProfileReadingWindow, TheTableIsReadWhileANoticeStands) {
    ReadingFixture r;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17})));
    // A message that waits for an answer lets the program's events run
    // meanwhile, as a real one does; the table comes back while it is open.
    bool readWhileOpen = false;
    r.f.messages.answerWhenNoneQueued = [&](analysis::MessageButtons) {
        r.f.capture.windows = {{"RouletteTable", kTable}};
        r.f.capture.shown = sources_testing::numberBox(17);
        readWhileOpen =
            testing_support::runUntil([&] { return !committedSpins(r.f.window->form()).empty(); });
        return analysis::MessageAnswer::Ok;
    };
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    ASSERT_TRUE(r.reading().reading());
    ASSERT_TRUE(testing_support::runUntil(
        [&] { return r.reading().reader().state() == sources::ProfileReader::State::Watching; }));
    r.f.capture.windows.clear();
    ASSERT_TRUE(testing_support::runUntil([&] {
        return (r.reading().notice() && r.reading().notice()->isVisible()) || !r.f.messages.shown.empty();
    }));
    if (r.f.messages.shown.empty()) {
        // The notice stands; the table comes back and shows 17.
        r.f.capture.windows = {{"RouletteTable", kTable}};
        r.f.capture.shown = sources_testing::numberBox(17);
        readWhileOpen =
            testing_support::runUntil([&] { return !committedSpins(r.f.window->form()).empty(); });
    }
    EXPECT_TRUE(readWhileOpen) << "nothing was read while the message was open";
    EXPECT_EQ(committedSpins(r.f.window->form()), std::vector{17});
}

// A question closed without an answer skips its picture and the reader
// goes on: the picture held behind it is asked next, in the window shown
// again, and what came after is read. The reader never waits for an answer
// that no window asks for.
TEST(ProfileReadingWindow, AQuestionClosedWithoutAnAnswerLeavesNoReaderWaitingSilently) {
    ReadingFixture r;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17})));
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    r.show(sources_testing::numberBox(5));
    window::NumberQuestionWindow* question = r.reading().questionWindow();
    ASSERT_TRUE(question && question->isVisible());
    // Held behind the question: another picture it does not know, then the
    // waiting picture and a 17.
    r.show(sources_testing::numberBox(8));
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(17));
    EXPECT_TRUE(committedSpins(r.f.window->form()).empty());

    question->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(question->isVisible()) << "the next picture is asked about";
    ASSERT_TRUE(r.reading().reader().question());
    r.show(sources_testing::numberBox(17));
    EXPECT_TRUE(question->isVisible()) << "still asked";
    QTest::mouseClick(question->numberButtons()->button(8), Qt::LeftButton);
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{8, 17}));
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(r.contextEntry("Tisch lesen", "Tisch 7")->isChecked());

    // Hidden any other way while the reader asks: shown again at the next
    // tick.
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(23));
    ASSERT_TRUE(question->isVisible());
    question->hide();
    r.show(sources_testing::numberBox(23), 1);
    EXPECT_TRUE(question->isVisible());
}

// Behind a question the reader holds back what the table shows; what it
// cannot hold any more is dropped, and the question says so.
TEST(ProfileReadingWindow, PicturesDroppedBehindAQuestionAreSaid) {
    ReadingFixture r;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17})));
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    r.show(sources_testing::numberBox(5));
    window::NumberQuestionWindow* question = r.reading().questionWindow();
    ASSERT_TRUE(question && question->isVisible());
    EXPECT_FALSE(question->noteLabel()->isVisible());
    for (std::size_t held = 0; held < sources::kMostHeldBack / 2 + 2; ++held) {
        r.show(sources_testing::numberBox(17), 3);
        r.show(sources_testing::waitingBox(), 3);
    }
    // The question is one of the pictures held.
    ASSERT_EQ(r.reading().reader().droppedPictures(), 5u);
    // Said when the question is shown again.
    question->hide();
    r.show(sources_testing::waitingBox(), 1);
    ASSERT_TRUE(question->isVisible());
    EXPECT_TRUE(question->noteLabel()->isVisible());
    EXPECT_EQ(question->noteLabel()->text(),
              "Während diese Frage offen war, hat der Tisch mehr Bilder gezeigt, als der Leser zurückhalten "
              "kann; 5 davon sind verloren. Bitte prüfen Sie die letzten Würfe.");
    QTest::mouseClick(question->numberButtons()->button(5), Qt::LeftButton);
    EXPECT_EQ(committedSpins(r.f.window->form()).size(), sources::kMostHeldBack / 2 + 1);
}

// The windows the reader opens do not lie over the table's field: a field
// covered is not read.
TEST(ProfileReadingWindow, TheQuestionAndTheNoticeKeepOffTheField) {
    ReadingFixture r;
    r.f.capture.cornerX = 300;
    r.f.capture.cornerY = 200;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17})));
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    const QRect field = window::logicalRectOf(r.reading().reader().boxOnScreen());
    ASSERT_EQ(field, QRect(304, 224, 100, 100));
    for (const int unknown : {5, 8}) {
        r.show(sources_testing::numberBox(unknown));
        window::NumberQuestionWindow* question = r.reading().questionWindow();
        ASSERT_TRUE(question && question->isVisible());
        EXPECT_FALSE(question->frameGeometry().intersects(field)) << unknown;
        question->move(280, 190); // the player puts it over the field
        QTest::mouseClick(question->numberButtons()->button(unknown), Qt::LeftButton);
        r.show(sources_testing::waitingBox());
    }
    r.f.capture.inside = {4, 24, 1024, 768};
    r.show(sources_testing::waitingBox());
    ASSERT_TRUE(r.reading().notice() && r.reading().notice()->isVisible());
    EXPECT_FALSE(r.reading().notice()->frameGeometry().intersects(field));
}

TEST(NumberQuestionWindow, EachGuessKeepsItsPlace) {
    struct Case {
        const char* name;
        window::GuessPlaces before;
        std::vector<int> nearest;
        window::GuessPlaces after;
    };
    constexpr int none = window::kNoGuess;
    const Case cases[] = {
        {"the first question", {none, none, none}, {17, 11, 14}, {17, 11, 14}},
        {"the same guesses in another order", {17, 11, 14}, {14, 17, 11}, {17, 11, 14}},
        {"two kept, one new", {17, 11, 14}, {11, 1, 17}, {17, 11, 1}},
        {"one kept", {17, 11, 14}, {20, 14, kNoNumber}, {20, kNoNumber, 14}},
        {"fewer guesses", {17, 11, 14}, {11}, {none, 11, none}},
        {"none", {17, 11, 14}, {}, {none, none, none}},
        {"into the empty places", {none, 11, none}, {3, 11, 5}, {3, 11, 5}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(window::keptPlaces(row.before, row.nearest), row.after) << row.name;

    // A click where an answer was gives that answer again.
    window::NumberQuestionWindow question;
    sources::ReaderQuestion asked{sources_testing::numberBox(17), {}, {17, 11, 14}};
    question.ask(asked);
    QCoreApplication::processEvents();
    const auto buttonOf = [&](int meaning) -> QAbstractButton* {
        for (QAbstractButton* button : question.guessButtons())
            if (button->isVisible() && button->text() == QString::number(meaning))
                return button;
        return nullptr;
    };
    ASSERT_TRUE(buttonOf(17) && buttonOf(11));
    const QPoint at17 = buttonOf(17)->mapTo(&question, buttonOf(17)->rect().center());
    const QPoint at11 = buttonOf(11)->mapTo(&question, buttonOf(11)->rect().center());
    asked.nearest = {11, 1, 17};
    question.ask(asked);
    QCoreApplication::processEvents();
    ASSERT_TRUE(buttonOf(17) && buttonOf(11) && buttonOf(1));
    EXPECT_EQ(buttonOf(17)->mapTo(&question, buttonOf(17)->rect().center()), at17);
    EXPECT_EQ(buttonOf(11)->mapTo(&question, buttonOf(11)->rect().center()), at11);
    QSignalSpy answers(&question, &window::NumberQuestionWindow::answered);
    QTest::mouseClick(question.childAt(at17), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.front().front().toInt(), 17);
}

// "Tisch lesen" does not take the number the table shows as it starts: the
// first spin read is one that comes after it.
TEST(ProfileReadingWindow, ReadingStartsWithTheNextNumber) {
    ReadingFixture r;
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {kNoNumber, 17, 3})));
    r.f.capture.shown = sources_testing::numberBox(17);
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    r.show(sources_testing::numberBox(17));
    EXPECT_TRUE(committedSpins(r.f.window->form()).empty()) << "on show before reading started";
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(17));
    EXPECT_EQ(committedSpins(r.f.window->form()), std::vector{17});
}

TEST(ProfileReadingWindow, TheMenuOffersTheStoredTables) {
    ReadingFixture r;
    QMenu* menu = r.f.window->createContextMenu();
    for (const char* entry : {"Tisch einlernen …", "Tischprofil importieren …", "Was hat der Leser gesehen?"})
        EXPECT_TRUE(menuEntry(menu, QString::fromUtf8(entry)));
    QAction* none = r.contextEntry("Tisch lesen", "Noch kein Tisch eingelernt");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isEnabled());

    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Tisch 7", {17})));
    ASSERT_TRUE(r.tables().store().save(madeUpProfile("Automat", {17})));
    for (const char* submenu : {"Tisch lesen", "Tischprofil exportieren", "Tischprofil löschen"}) {
        SCOPED_TRACE(submenu);
        EXPECT_TRUE(r.contextEntry(QString::fromUtf8(submenu), "Automat"));
        EXPECT_TRUE(r.contextEntry(QString::fromUtf8(submenu), "Tisch 7"));
    }
    r.f.messages.answers = {analysis::MessageAnswer::Yes};
    r.contextEntry(QString::fromUtf8("Tischprofil löschen"), "Automat")->trigger();
    EXPECT_FALSE(r.tables().store().find("Automat"));

    // "Tisch einlernen …" opens the teaching window once.
    menuEntry(r.f.window->createContextMenu(), QString::fromUtf8("Tisch einlernen …"))->trigger();
    ASSERT_TRUE(r.tables().teachDialog());
    EXPECT_TRUE(r.tables().teachDialog()->isVisible());
}

} // namespace

// A table taught an 11 as 17 reads it as 17; the list of what the reader saw
// teaches the picture again as 11, in the table being read and in its file,
// and the wrong spin is taken back with Ctrl+Z.
TEST(ProfileReadingWindow, AWrongReadIsTaughtAgainFromTheListOfReads) {
    ReadingFixture r;
    sources::TableProfile wrong = madeUpProfile("Tisch 7", {kNoNumber, 17, 3});
    wrong.pictures.teach(sources::fingerprintOf(sources_testing::numberBox(11)), 17);
    ASSERT_TRUE(r.tables().store().save(wrong));
    r.contextEntry("Tisch lesen", "Tisch 7")->trigger();
    r.show(sources_testing::numberBox(11));
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{17}));

    r.tables().showSeenReads();
    window::SeenReadsWindow* seen = r.tables().seenReadsWindow();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->relearnButton()->isEnabled());
    seen->table()->selectRow(0);
    ASSERT_TRUE(seen->relearnButton()->isEnabled());
    QTest::mouseClick(seen->relearnButton(), Qt::LeftButton);
    ASSERT_TRUE(seen->relearnQuestion());
    auto* numbers = seen->relearnQuestion()->findChild<window::NumberButtons*>();
    ASSERT_TRUE(numbers);
    QTest::mouseClick(numbers->button(11), Qt::LeftButton);
    ASSERT_EQ(r.f.messages.shown.size(), 1u);
    EXPECT_EQ(
        r.f.messages.shown.back().prompt,
        "Der Tisch „Tisch 7“ kennt das Bild jetzt als 11.\nDen falschen Wurf nehmen Sie mit Strg+Z zurück.");
    seen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(seen));
    QTest::keyClick(seen, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(committedSpins(r.f.window->form()), std::vector<int>{});

    // Read as 11 from now on, and so in the stored table.
    r.show(sources_testing::waitingBox());
    r.show(sources_testing::numberBox(11));
    EXPECT_EQ(committedSpins(r.f.window->form()), (std::vector{11}));
    r.reading().stop();
    const auto stored = r.tables().store().find("Tisch 7");
    ASSERT_TRUE(stored);
    const auto profile = r.tables().store().load(*stored);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->pictures.recognise(sources::fingerprintOf(sources_testing::numberBox(11))).meaning,
              11);
    EXPECT_EQ(profile->pictures.recognise(sources::fingerprintOf(sources_testing::numberBox(17))).meaning,
              17);
}
