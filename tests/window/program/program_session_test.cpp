// The real program, started on a desktop of the test's own and driven from
// outside: a session of typed spins survives the program being killed, and a
// window closed by its title bar. The program started again asks whether to
// restore the session; with "Ja" it shows exactly what it showed before, and
// the permanence it saves is the same, byte for byte.
#include "file_test_doubles.h"
#include "program_driver.h"
#include "window/layout/layout_table.h"
#include "window/layout/twips.h"
#include "window/main_window.h"

#include <QPainter>
#include <QTest>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace control = window::control;

using program_testing::RunningProgram;
using program_testing::WindowDriver;
using testing_support::readBytes;
using testing_support::TempFolder;

namespace {

// A control's place in the window, from the layout table.
QRect placeOf(const std::string& name) {
    for (const window::ControlSpec& spec : window::layoutTable()) {
        if (name != spec.name)
            continue;
        const QRect own =
            window::pixelRect(spec.geometry[0], spec.geometry[1], spec.geometry[2], spec.geometry[3]);
        if (std::string(spec.parent) == window::control::form)
            return own;
        return own.translated(placeOf(std::string(spec.parent)).topLeft());
    }
    ADD_FAILURE() << "no control named " << name;
    return {};
}

// What the window shows of the analysis: its pixels without the controls
// that show the keyboard focus (text boxes with their blinking cursor,
// buttons and option buttons with their focus frame).
QImage analysisView(QImage image) {
    QPainter painter(&image);
    for (const window::ControlSpec& spec : window::layoutTable()) {
        using window::Kind;
        if (spec.kind == Kind::TextBox || spec.kind == Kind::Button || spec.kind == Kind::Option)
            painter.fillRect(placeOf(spec.name).adjusted(-2, -2, 2, 2), Qt::magenta);
    }
    return image;
}

// What the window shows of a session, and the permanence it saves.
struct ShownSession {
    QImage shown;
    std::string permanence;
};

class ProgramSession : public ::testing::Test {
protected:
    void SetUp() override {
        m_desktop = std::make_unique<program_testing::TestDesktop>();
        if (const std::string reason = m_desktop->unavailableBecause(); !reason.empty())
            GTEST_SKIP() << reason;
        m_x = &m_desktop->windows();
    }

    // Starts the program and waits for its window; with `restore`, answers
    // the question at start with "Ja".
    void start(bool restore) {
        m_program = m_desktop->start(ZINTU_PROGRAM, m_files.path());
        if (restore) {
            const program_testing::WindowId question = m_x->waitForWindow(" Sitzung wiederherstellen ");
            ASSERT_NE(question, 0u) << "the program asks whether to restore the session";
            m_x->waitUntilStill(question);
            m_x->press(question, WindowDriver::Key::Return); // "Ja" is the default button
            ASSERT_TRUE(m_x->waitForNoWindow(" Sitzung wiederherstellen "));
        }
        m_window = m_x->waitForWindow(window::MainWindow::caption().toStdString());
        ASSERT_NE(m_window, 0u);
        settle();
    }

    // Waits until the window's picture of the analysis has changed from
    // `before` (when given) and then stays the same for a while.
    QImage settle(const QImage& before = {}) {
        QImage now = analysisView(m_x->grab(m_window));
        for (int i = 0; i < 300 && !before.isNull() && now == before; ++i) {
            QTest::qWait(50);
            now = analysisView(m_x->grab(m_window));
        }
        EXPECT_TRUE(before.isNull() || now != before) << "the window did not change";
        for (int stable = 0; stable < 4;) {
            QTest::qWait(100);
            QImage next = analysisView(m_x->grab(m_window));
            stable = next == now ? stable + 1 : 0;
            now = next;
        }
        return now;
    }

    // Waits until the window's picture of the analysis is `expected`, and
    // returns it; the picture at the end of the time when it never is. The
    // window may show before the restored session has been played into it.
    QImage waitForView(const QImage& expected) {
        QImage now = analysisView(m_x->grab(m_window));
        for (int i = 0; i < 300 && now != expected; ++i) {
            QTest::qWait(100);
            now = analysisView(m_x->grab(m_window));
        }
        return now;
    }

    // A manual session of typed spins with a spin taken back, saved.
    ShownSession playSession();
    // Starts the program again, answers "Ja" and expects what it showed and
    // saved before.
    void expectRestored(const ShownSession& before);

    void click(const char* control) { m_x->click(m_window, placeOf(control).center()); }

    // A click on the control and the change it makes.
    void clickAndSettle(const char* control) {
        const QImage before = analysisView(m_x->grab(m_window));
        click(control);
        settle(before);
    }

    void typeSpins(std::initializer_list<const char*> spins) {
        for (const char* spin : spins) {
            click(control::entryBox); // empties the box
            m_x->type(m_window, spin);
            clickAndSettle(control::evaluateButton);
        }
    }

    // "Speichern" into the file of that name in m_files, the program's
    // working folder, typed with its whole path; its bytes. The names differ
    // from the name the window shows before and share no first letter with
    // each other, so that the dialog's completion never pops up.
    std::string save(const std::string& name) {
        const QImage before = analysisView(m_x->grab(m_window));
        click(control::saveButton);
        const program_testing::WindowId dialog = m_x->waitForWindow("Datei Speichern");
        EXPECT_NE(dialog, 0u);
        m_x->waitUntilStill(dialog);
        EXPECT_TRUE(m_x->waitUntilTakingText(dialog)) << "the dialog's name box takes the keys";
        const std::filesystem::path path = m_files / name;
        m_x->type(dialog, m_desktop->fileNameToType(path));
        m_x->waitUntilStill(dialog);
        m_x->press(dialog, WindowDriver::Key::Return);
        EXPECT_TRUE(m_x->waitForNoWindow("Datei Speichern"));
        // The system's dialog closes a while before the program hears of
        // the choice; the program saves by renaming a whole file into place.
        for (int i = 0; i < 300 && !std::filesystem::exists(path); ++i)
            QTest::qWait(100);
        settle(before);
        return readBytes(path);
    }

    TempFolder m_files;
    std::unique_ptr<program_testing::TestDesktop> m_desktop;
    WindowDriver* m_x = nullptr;
    std::unique_ptr<RunningProgram> m_program;
    program_testing::WindowId m_window = 0;
};

} // namespace

ShownSession ProgramSession::playSession() {
    clickAndSettle(control::startManualEntryButton);
    click(control::rotationLengthBox);
    m_x->type(m_window, "3");
    clickAndSettle(control::applyRotationLengthButton);
    typeSpins({"17", "5", "32", "8"});
    const QImage beforeUndo = analysisView(m_x->grab(m_window));
    m_x->pressWithControl(m_window, 'z'); // the 8 taken back
    settle(beforeUndo);
    typeSpins({"21", "2", "36"});
    ShownSession session;
    session.permanence = save("vorher.txt");
    EXPECT_NE(session.permanence.find("36"), std::string::npos);
    session.shown = settle();
    return session;
}

void ProgramSession::expectRestored(const ShownSession& before) {
    start(true);
    EXPECT_TRUE(waitForView(before.shown) == before.shown) << "the grids and labels are as before";
    EXPECT_EQ(save("nachher.txt"), before.permanence);
}

TEST_F(ProgramSession, ASessionKilledMidwayIsRestoredWithNothingLost) {
    start(false);
    const ShownSession session = playSession();
    m_program->killHard();
    expectRestored(session);
}

TEST_F(ProgramSession, ASessionWhoseWindowWasClosedByItsTitleBarIsRestored) {
    start(false);
    const ShownSession session = playSession();
    m_x->closeByTitleBar(m_window);
    EXPECT_EQ(m_program->waitForExit(30000), 0);
    expectRestored(session);
}

TEST_F(ProgramSession, ASessionEndedWithBeendenIsNotOfferedAgain) {
    start(false);
    playSession();
    click(control::entryFrameQuitButton);
    const program_testing::WindowId question = m_x->waitForWindow(" Beenden");
    ASSERT_NE(question, 0u);
    m_x->waitUntilStill(question);
    m_x->press(question, WindowDriver::Key::Return); // "Ja"
    EXPECT_EQ(m_program->waitForExit(30000), 0);

    start(false);
    EXPECT_EQ(m_x->waitForWindow(" Sitzung wiederherstellen ", 2000), 0u) << "nothing is asked";
}

TEST_F(ProgramSession, AQuestionClosedWithEscIsAskedAgainAtTheNextStart) {
    start(false);
    const ShownSession session = playSession();
    m_program->killHard();

    m_program = m_desktop->start(ZINTU_PROGRAM, m_files.path());
    const program_testing::WindowId question = m_x->waitForWindow(" Sitzung wiederherstellen ");
    ASSERT_NE(question, 0u);
    m_x->waitUntilStill(question);
    m_x->press(question, WindowDriver::Key::Escape);
    ASSERT_TRUE(m_x->waitForNoWindow(" Sitzung wiederherstellen "));
    ASSERT_NE(m_x->waitForWindow(window::MainWindow::caption().toStdString()), 0u);
    m_program->killHard();

    expectRestored(session);
}
