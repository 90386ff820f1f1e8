// A long random session through the real widgets: clicks on the controls and
// on the number tableau, keys typed into the boxes, Ctrl+Z and Ctrl+Y, the
// context menu, permanence files through the scripted dialog, the table
// reader on a made-up desktop, and message boxes answered at random. Now and
// then, and at the end, the form made again from the journal equals the form
// the window shows, and the widgets show that form.
#include "analysis/form_members.h"
#include "analysis/journal_rebuild.h"
#include "analysis/statistics_follower.h"
#include "analysis/undo.h"
#include "form_comparison.h"
#include "frame_maker.h"
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <array>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace control = window::control;

using analysis::FormModel;
using testing_support::TempFolder;
using testing_support::WindowFixture;

namespace {

std::string permanenceText(const std::vector<int>& spins,
                           const std::string& header = "Spielbank Betvoyager") {
    std::string text = header + "\r\nTisch unbekannt\r\nErzeugt von Zintu am: 01.02.2025\r\nW\xFC"
                                "rfe:\r\n";
    for (int spin : spins)
        text += " " + std::to_string(spin) + " \r\n";
    return text;
}

// The controls the user fills in without a command taking what he wrote: what
// they show is in the journal only once a command has read it. The tableau's
// current cell is the cell clicked last.
struct PendingInput {
    std::string entryText, rotationText, stepText;
    analysis::Colour entryBackground = 0;
    bool fromStart = false, allAtOnce = false;
    int tableauRow = 0, tableauCol = 0;

    static PendingInput of(const FormModel& form) {
        return {form.entryBox.text(),       form.rotationLengthBox.text(),  form.stepLengthBox.text(),
                form.entryBox.background(), form.fromStartOption.checked(), form.allAtOnceOption.checked(),
                form.numberTableau.row(),   form.numberTableau.col()};
    }
};

// Which of the controls hold what the user wrote and no command has read
// yet: the rebuilt form cannot know it and takes it from the window.
struct PendingControls {
    bool entry = false, rotation = false, step = false, options = false, tableauCell = false;

    // What changed during an action: by the user when the action wrote no
    // event, else by the command.
    void follow(const PendingInput& before, const PendingInput& after, bool commandRan) {
        auto mark = [commandRan](bool& pending, bool changed) {
            if (changed)
                pending = !commandRan;
        };
        mark(entry, before.entryText != after.entryText || before.entryBackground != after.entryBackground);
        mark(rotation, before.rotationText != after.rotationText);
        mark(step, before.stepText != after.stepText);
        mark(options, before.fromStart != after.fromStart || before.allAtOnce != after.allAtOnce);
        mark(tableauCell, before.tableauRow != after.tableauRow || before.tableauCol != after.tableauCol);
    }

    void copyInto(FormModel& rebuilt, const PendingInput& shown) const {
        if (entry) {
            rebuilt.entryBox.setText(shown.entryText);
            rebuilt.entryBox.setBackground(shown.entryBackground);
        }
        if (rotation)
            rebuilt.rotationLengthBox.setText(shown.rotationText);
        if (step)
            rebuilt.stepLengthBox.setText(shown.stepText);
        if (options) {
            rebuilt.fromStartOption.setChecked(shown.fromStart);
            rebuilt.allAtOnceOption.setChecked(shown.allAtOnce);
        }
        if (tableauCell) {
            rebuilt.numberTableau.setRow(shown.tableauRow);
            rebuilt.numberTableau.setCol(shown.tableauCol);
        }
    }
};

class FuzzedWindow : public WindowFixture {
public:
    explicit FuzzedWindow(unsigned seed) : m_generator(seed) {
        messages.answerWhenNoneQueued = [this](analysis::MessageButtons buttons) {
            if (buttons == analysis::MessageButtons::YesNo)
                return below(2) == 0 ? analysis::MessageAnswer::Yes : analysis::MessageAnswer::No;
            return analysis::MessageAnswer::Ok;
        };
        random.values.clear();
        for (int i = 0; i < 97; ++i)
            random.values.push_back(uniform());
        writeFixtureFiles();
        m_surface = get<QWidget>(control::evaluateButton)->parentWidget();
        m_scanTimer = get<QTimer>(control::scanTimer);
        for (const window::ControlSpec& spec : window::layoutTable()) {
            const bool button = spec.kind == window::Kind::Button || spec.kind == window::Kind::Option;
            const bool box = spec.kind == window::Kind::TextBox;
            if (button || box || (spec.kind == window::Kind::Label && spec.command != window::Command::None))
                m_clickable.push_back(spec.name);
        }
    }

    // One thing the user does. The table reader is started only when
    // `readerAllowed`: it reads on for the rest of the session.
    void randomAction(bool readerAllowed) {
        const PendingInput before = PendingInput::of(window->form());
        const std::size_t eventsBefore = window->journal().size();
        const int roll = below(100);
        if (m_scanTimer && window->form().scanTimer.running() && roll < 25)
            tickTableReader();
        else if (roll < 45)
            clickControl(readerAllowed);
        else if (roll < 60)
            clickTableau();
        else if (roll < 82)
            typeKeys();
        else if (roll < 94)
            undoOrRedoKeys();
        else if (roll < 97)
            pressEnterOnButton();
        else
            useContextMenu();
        // A scripted answer the action did not ask for must not answer a
        // later dialog.
        dialogs.answers.clear();
        // The test ticks the reader itself, so that the session does not
        // depend on the clock.
        if (m_scanTimer)
            m_scanTimer->stop();
        m_pending.follow(before, PendingInput::of(window->form()), window->journal().size() != eventsBefore);
    }

    // The first difference between the window's form and the form made
    // again from the journal; empty when they are equal.
    std::string journalDifference() {
        FormModel& shown = window->form();
        analysis::RebuiltForm rebuilt(shown.decimalSeparator);
        rebuilt.apply(analysis::effectiveEvents(window->journal().events()).events);
        m_pending.copyInto(rebuilt.form(), PendingInput::of(shown));
        // What the table reader saw last (its pictures and the number or
        // re-arm mark it recognised) is not journaled: the journal keeps the
        // spins it took, and a restored reader waits for the re-arm picture.
        rebuilt.form().captureBox.setImage(shown.captureBox.image());
        rebuilt.form().captureView.setImage(shown.captureView.image());
        rebuilt.form().recognisedNumberLabel.setText(shown.recognisedNumberLabel.text());
        return testing_support::formDifference(shown, rebuilt.form());
    }

    // The first control whose widget does not show its model; empty when all
    // do.
    std::string widgetDifference() const {
        const FormModel& form = window->form();
        std::ostringstream out;
        for (const window::ControlSpec& spec : window::layoutTable()) {
            auto* widget = qobject_cast<QWidget*>(window->control<QObject>(spec.name));
            if (const auto* member = std::get_if<analysis::ControlModel FormModel::*>(&spec.model)) {
                const analysis::ControlModel& model = form.**member;
                const QString text = QString::fromStdString(model.text());
                QString shownText = text;
                if (auto* edit = qobject_cast<QLineEdit*>(widget))
                    shownText = edit->text();
                else if (auto* label = qobject_cast<QLabel*>(widget))
                    shownText = label->text();
                else if (auto* frame = qobject_cast<QGroupBox*>(widget))
                    shownText = frame->title();
                if (shownText != text)
                    out << spec.name << " shows '" << shownText.toStdString() << "', its model '"
                        << model.text() << "'";
                else if (widget->isHidden() == model.visible())
                    out << spec.name << " hidden " << widget->isHidden();
                else if (widget->testAttribute(Qt::WA_ForceDisabled) == model.enabled())
                    out << spec.name << " disabled " << !widget->isEnabled();
                else if (auto* option = qobject_cast<QRadioButton*>(widget);
                         option && option->isChecked() != model.checked())
                    out << spec.name << " checked " << option->isChecked();
            } else if (const auto* grid = std::get_if<analysis::GridModel FormModel::*>(&spec.model)) {
                const analysis::GridModel& model = form.**grid;
                const QAbstractItemModel* cells = qobject_cast<QTableView*>(widget)->model();
                if (cells->rowCount() != model.rows() || cells->columnCount() != model.cols())
                    out << spec.name << " shows " << cells->rowCount() << "x" << cells->columnCount()
                        << ", its model " << model.rows() << "x" << model.cols();
            }
            if (!out.str().empty())
                return out.str();
        }
        return {};
    }

    // The last actions, oldest first, for a failure's message.
    std::string recentActions() const {
        std::string text;
        for (const std::string& action : m_recent)
            text += "\n  " + action;
        return text;
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_generator); }

    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_generator); }

    void note(std::string action) {
        m_recent.push_back(std::move(action));
        if (m_recent.size() > 12)
            m_recent.pop_front();
    }

    // Small permanences, a full one, one of a foreign format, one cut off
    // after its header, and a name that does not exist.
    void writeFixtureFiles() {
        std::vector<int> full;
        for (int i = 0; i < 999; ++i)
            full.push_back(below(36) + 1);
        const std::map<std::string, std::string> files = {
            {"kurz.txt", permanenceText({17, 5, 40, 32, 0, 22, 9, 36, 1, 13})},
            {"zehn.txt", permanenceText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
            {"voll.txt", permanenceText(full)},
            {"fremd.txt", permanenceText({3, 4}, "Irgendein Casino")},
            {"kaputt.txt", "Spielbank Betvoyager\r\n"},
        };
        for (const auto& [name, content] : files) {
            testing_support::writeBytes(m_folder / name, content);
            m_files.push_back(name);
        }
        m_files.push_back("fehlt.txt");
    }

    // A click where the control lies: it reaches whatever is in front there,
    // and nothing when the control is hidden or covered.
    void clickControl(bool readerAllowed) {
        // The start frame's buttons lead the session its way; among so many
        // controls they would hardly ever be clicked before "Neuanfang".
        static const char* const kStartChoices[] = {
            control::startManualEntryButton, control::openPermanenceButton, control::openPermanenceButton,
            control::startTableReaderButton, control::startFrameQuitButton};
        const char* name =
            window->form().startFrame.visible() && below(3) == 0
                ? kStartChoices[below(static_cast<int>(std::size(kStartChoices)))]
                : m_clickable[static_cast<std::size_t>(below(static_cast<int>(m_clickable.size())))];
        const std::string target = name;
        if (target == control::startTableReaderButton && !readerAllowed)
            return;
        std::string detail;
        if (target == control::openPermanenceButton && below(6) != 0) {
            const std::string& file =
                m_files[static_cast<std::size_t>(below(static_cast<int>(m_files.size())))];
            dialogs.answers.push_back({m_folder / file, file});
            reading.userCancels = below(8) == 0;
            detail = " on " + file + (reading.userCancels ? ", reading cancelled" : "");
        } else if (target == control::saveButton && below(2) == 0) {
            dialogs.answers.push_back({m_folder / "gespeichert.txt", "gespeichert.txt"});
            detail = " to gespeichert.txt";
        } else if (target == control::startTableReaderButton) {
            capture.windows.clear();
            if (below(4) != 0)
                capture.windows["IEFrame"] = 1;
            detail = capture.windows.empty() ? " without a table" : "";
        } else if (target == control::infoButton) {
            info.editorAvailable = below(3) != 0;
        }
        note("click " + target + detail);
        QWidget* control = get<QWidget>(name);
        const QPoint centre = control->mapTo(m_surface, control->rect().center());
        QWidget* front = m_surface->childAt(centre);
        if (!front)
            front = m_surface;
        QTest::mouseClick(front, Qt::LeftButton, {}, front->mapFrom(m_surface, centre));
    }

    void clickTableau() {
        auto* tableau = get<QTableView>(control::numberTableau);
        const int row = below(18), column = below(2);
        note("tableau " + std::to_string(row) + "," + std::to_string(column));
        const QRect cell = tableau->visualRect(tableau->model()->index(row, column));
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Digits, letters, commas, "??", Backspace and Enter into the entry box,
    // the rotation box or the step box. A covered box takes no key.
    void typeKeys() {
        static const char* const kBoxes[] = {control::entryBox, control::entryBox, control::rotationLengthBox,
                                             control::stepLengthBox};
        static const char* const kTexts[] = {"7",  "1", "36", "2", "0",  "5", "12", "37",
                                             "??", "a", "x",  ",", ",5", "9", "."};
        const char* name = kBoxes[below(4)];
        auto* box = get<QLineEdit>(name);
        box->setFocus();
        std::string typed;
        const int keys = below(4) + 1;
        for (int i = 0; i < keys; ++i) {
            switch (below(8)) {
            case 0:
                QTest::keyClick(box, Qt::Key_Backspace);
                typed += "<BS>";
                break;
            case 1:
                QTest::keyClick(box, Qt::Key_Return);
                typed += "<Enter>";
                break;
            default: {
                const char* text = kTexts[below(static_cast<int>(std::size(kTexts)))];
                QTest::keyClicks(box, QString::fromLatin1(text));
                typed += text;
                break;
            }
            }
        }
        note("type " + typed + " into " + name);
    }

    // What the undos took back, by the first word of the step's name
    // ("Wurf", "Datei", "Step", ...), and how often a text box undid its own
    // typing.
    std::map<std::string, int> takenBack;
    int typingUndone = 0;

private:
    void countUndo() {
        const analysis::UndoSteps steps =
            analysis::availableSteps(window->form(), window->journal().events());
        if (steps.undo)
            ++takenBack[steps.undoName.substr(0, steps.undoName.find(' '))];
    }

    void undoOrRedoKeys() {
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = focused && window->isAncestorOf(focused) ? focused : window.get();
        auto* box = qobject_cast<QLineEdit*>(target);
        switch (below(4)) {
        case 0:
        case 1:
            if (box && box->isUndoAvailable())
                ++typingUndone;
            else
                countUndo();
            note("Ctrl+Z");
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            break;
        case 2:
            note("Ctrl+Y");
            QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
            break;
        default:
            note("Ctrl+Shift+Z");
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
    }

    // Enter on a button that has the focus presses it.
    void pressEnterOnButton() {
        static const char* const kButtons[] = {control::evaluateButton, control::applyRotationLengthButton,
                                               control::stepButton, control::startReplayButton,
                                               control::resetButton};
        const char* name = kButtons[below(static_cast<int>(std::size(kButtons)))];
        note(std::string("Enter on ") + name);
        auto* button = get<QWidget>(name);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
    }

    void useContextMenu() {
        const std::unique_ptr<QMenu> menu(window->createContextMenu());
        const QList<QAction*> entries = menu->actions();
        QAction* entry = entries[below(static_cast<int>(entries.size()))];
        if (entry == entries.front())
            countUndo();
        note("menu " + entry->text().toStdString() + (entry->isEnabled() ? "" : " (disabled)"));
        entry->trigger();
    }

    // One tick of the scan timer, with the table showing a number, the
    // re-arm picture, something else, or gone.
    void tickTableReader() {
        std::string shows;
        switch (below(6)) {
        case 0:
        case 1:
        case 2: {
            const int number = below(37);
            capture.shown = sources_testing::frameForNumber(number);
            shows = std::to_string(number);
            break;
        }
        case 3:
            capture.shown = sources_testing::frameWithTail("3217");
            shows = "re-arm";
            break;
        case 4:
            capture.shown = sources_testing::frameMatchingNothing();
            shows = "nothing known";
            break;
        default:
            if (below(4) == 0)
                capture.windows.clear();
            shows = capture.windows.empty() ? "no window" : "no picture";
            capture.shown.reset();
            break;
        }
        note("reader tick, table shows " + shows);
        QMetaObject::invokeMethod(m_scanTimer, "timeout");
    }

    std::mt19937 m_generator;
    TempFolder m_folder;
    std::vector<std::string> m_files;
    QWidget* m_surface = nullptr;
    QTimer* m_scanTimer = nullptr;
    std::vector<const char*> m_clickable;
    PendingControls m_pending;
    std::deque<std::string> m_recent;
};

} // namespace

// Thousands of actions over a dozen sessions, each in a window of its own
// (the start frame, where a session takes its way, shows only at its start
// and after a file is given up); a third of them may start the table reader.
// After every few actions the form made again from the journal's effective
// events equals what the window shows, label for label and cell for cell, and
// the widgets show the form.
TEST(JournalWindowFuzz, RebuiltFormEqualsTheWindowAfterRandomActions) {
    constexpr unsigned kSessions = 12;
    constexpr int kActions = 500;
    constexpr int kCheckEvery = 10;
    std::map<analysis::EventKind, int> kinds;
    std::map<std::string, int> takenBack;
    int quits = 0, replayedSpins = 0, typingUndone = 0;
    for (unsigned seed = 1; seed <= kSessions; ++seed) {
        FuzzedWindow f(seed);
        ASSERT_TRUE(f.activate());
        const bool readerAllowed = seed % 3 == 0;
        for (int action = 1; action <= kActions; ++action) {
            f.randomAction(readerAllowed);
            if (action % kCheckEvery != 0 && action != kActions)
                continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", after action " + std::to_string(action) + ", " +
                         std::to_string(f.window->journal().size()) +
                         " events; last actions:" + f.recentActions());
            ASSERT_EQ(f.journalDifference(), "");
            ASSERT_EQ(f.widgetDifference(), "");
            ASSERT_TRUE(f.window->statistics() ==
                        analysis::statisticsOfJournal(f.window->journal().events(),
                                                      f.window->form().decimalSeparator))
                << "the statistics followed through the window equal those of the journal";
        }
        for (const analysis::JournalEvent& event : f.window->journal().events()) {
            ++kinds[event.kind];
            replayedSpins += event.kind == analysis::EventKind::SpinEntered && event.replayed;
        }
        for (const auto& [step, count] : f.takenBack)
            takenBack[step] += count;
        typingUndone += f.typingUndone;
        quits += f.exit.quits;
    }
    // What the sessions went through, so that a change of the generator
    // cannot quietly leave a part out.
    using analysis::EventKind;
    for (EventKind kind : {EventKind::RotationApplied, EventKind::SpinEntered, EventKind::EntryNotTaken,
                           EventKind::AnalysisReset, EventKind::TempCounterToggled, EventKind::ManualStart,
                           EventKind::PermanenceOpened, EventKind::ReplayStarted, EventKind::StepReplayed,
                           EventKind::LoadingCancelled, EventKind::PermanenceSaved,
                           EventKind::TableReaderStarted, EventKind::Undone, EventKind::Redone}) {
        SCOPED_TRACE("event kind " + std::to_string(static_cast<int>(kind)));
        EXPECT_GT(kinds[kind], 0);
    }
    EXPECT_GT(quits, 0) << "\"Beenden\" answered \"Ja\"";
    EXPECT_GT(replayedSpins, 0) << "spins of replays and steps";
    for (const char* step : {"Wurf", "Datei", "Step", "Rotationslänge"}) {
        SCOPED_TRACE(step);
        EXPECT_GT(takenBack[step], 0) << "taken back";
    }
    EXPECT_GT(typingUndone, 0) << "a text box undid its own typing";
}
