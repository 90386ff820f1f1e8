#include "main_window.h"

#include "analysis/journal_compaction.h"
#include "analysis/manual_start.h"
#include "analysis/messages.h"
#include "analysis/number_entry.h"
#include "analysis/number_labels.h"
#include "analysis/rotation_commands.h"
#include "analysis/spin_evaluation.h"
#include "analysis/undo.h"
#include "application_setup.h"
#include "program_icon.h"
#include "window/keyboard/button_enter_key.h"
#include "window/keyboard/covered_controls.h"
#include "window/keyboard/entry_key_filter.h"
#include "window/keyboard/next_step_focus.h"
#include "window/keyboard/text_box_undo.h"
#include "window/layout/colour_mapping.h"
#include "window/layout/control_binding.h"
#include "window/layout/widgets.h"
#include "window/library/library_access.h"
#include "window/reader/taught_tables.h"
#include "window/statistics/statistics_window.h"
#include "window/systems/system_test_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace window {

QString MainWindow::caption() {
    return QStringLiteral("Morvane      Zintu / V.2016.02  www.example.org");
}

QSize MainWindow::layoutSize() {
    return {px(kClientWidthTwips), px(kClientHeightTwips)};
}

MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QWidget(parent), m_services(services), m_exit(services.exit, m_keeping),
      m_form(analysis::Services{services.messages, services.random, services.diagnostics}),
      m_statistics(m_form, m_journal), m_scrollArea(new LayoutScrollArea(layoutSize(), this)),
      m_builder(m_scrollArea->surface(), m_form, m_viewUpdates), m_reader(m_form, services.capture),
      m_files(m_form, services.dialogs, services.date, services.reading, services.writer) {
    setObjectName(QString::fromLatin1(control::form));
    setWindowTitle(caption());
    setWindowIcon(programIcon());
    resize(layoutSize());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    // The window's colour also fills what a larger window shows beside the
    // layout.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(kFormBack, QApplication::palette()));
    setPalette(palette);
    QWidget* surface = m_scrollArea->surface();
    surface->setAutoFillBackground(true);
    palette.setColor(QPalette::WindowText, toQColor(kFormFore, QApplication::palette()));
    surface->setPalette(palette);

    chainEventLogs(nullptr);
    m_builder.build();
    bindModels();
    connectCommands();
    addUndoShortcuts();
    followStatistics();
    m_taughtTables = std::make_unique<TaughtTables>(
        m_form,
        TaughtTableServices{services.messages, services.capture, services.dialogs, services.writer,
                            services.diagnostics, services.dataFolder, fileNameStamp,
                            [this] { run(Command::UndoLastStep); }, [this] { run(Command::RedoStep); }},
        [this](const std::function<void()>& work) { runBatch(work); }, this);
    m_library = std::make_unique<LibraryAccess>(
        m_form,
        LibraryAccessServices{services.messages, services.dialogs, services.writer, services.diagnostics,
                              services.dataFolder},
        [this](const std::function<void()>& work) { runBatch(work); }, this);
    auto* libraryKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
    libraryKey->setContext(Qt::WindowShortcut);
    connect(libraryKey, &QShortcut::activated, this, [this] { m_library->showLibrary(); });
    m_systemTest = std::make_unique<SystemTestAccess>(
        m_form,
        SystemTestAccessServices{services.messages, services.dialogs, services.writer, services.diagnostics,
                                 services.dataFolder, [this] { return m_library->folder(); }},
        this);
    m_library->testSystemsWith(
        [this](const std::filesystem::path& folder, const std::vector<std::uint64_t>& ids) {
            m_systemTest->testLibrarySelection(folder, ids);
        });
    auto* systemTestKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    systemTestKey->setContext(Qt::WindowShortcut);
    connect(systemTestKey, &QShortcut::activated, this, [this] { m_systemTest->showSystemTest(); });

    // Covered controls take no keys at all: their filter is installed last,
    // so it sees each key before the ones for Enter and typed digits do.
    pressButtonsOnEnter(surface);
    auto* entryBox = qobject_cast<QLineEdit*>(m_builder.controlShowing(&analysis::FormModel::entryBox));
    m_nextStepFocus = new NextStepFocus(
        surface, entryBox,
        qobject_cast<QLineEdit*>(m_builder.controlShowing(&analysis::FormModel::rotationLengthBox)),
        {[this, entryBox] { return m_coveredControls->frameOver(entryBox) != nullptr; },
         [this] { return analysis::rotationLengthWanted(m_form); }});
    m_coveredControls = new CoveredControls(surface);
}

MainWindow::~MainWindow() {
    // The widgets show models of the form: they go before the form does.
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
}

QByteArray MainWindow::placement() const {
    return saveGeometry();
}

bool MainWindow::restorePlacement(const QByteArray& placement) {
    // Qt's own geometry keeps the screen and the frame, and moves a window
    // whose screen is gone or smaller now back onto a screen.
    if (m_placed || placement.isEmpty() || !restoreGeometry(placement))
        return false;
    m_placed = true;
    return true;
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!m_placed) {
        m_placed = true;
        fitToScreen();
    }
    QWidget::showEvent(event);
}

void MainWindow::fitToScreen() {
    // The window manager's frame is known only once it has framed the window;
    // until then room is kept for a usual title bar and border.
    const QMargins usualFrame(4, 36, 4, 4);
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins frame = known.isNull() ? usualFrame : known;
    const QRect available = screen()->availableGeometry();
    const QSize size = m_scrollArea->openingSize(available.size(), frame);
    if (size == this->size())
        return;
    resize(size);
    move(available.topLeft());
}

void MainWindow::bindModels() {
    using analysis::FormModel;
    for (const ControlSpec& spec : layoutTable()) {
        QObject* control = m_builder.control(spec);
        if (const auto* model = std::get_if<analysis::ControlModel FormModel::*>(&spec.model))
            bindControl(m_form.**model, control, m_viewUpdates);
        else if (const auto* picture = std::get_if<analysis::PictureModel FormModel::*>(&spec.model))
            bindControl(m_form.**picture, control, m_viewUpdates);
        else if (const auto* timer = std::get_if<analysis::TimerModel FormModel::*>(&spec.model))
            driveTimer(m_form.**timer, qobject_cast<QTimer*>(control));
    }
}

void MainWindow::driveTimer(analysis::TimerModel& model, QTimer* timer) {
    model.addListener([&model, timer] {
        if (!model.running())
            timer->stop();
        else if (!timer->isActive() || timer->interval() != model.interval())
            timer->start(model.interval());
    });
}

void MainWindow::connectCommands() {
    for (const ControlSpec& spec : layoutTable()) {
        if (spec.command == Command::None)
            continue;
        const Command command = spec.command;
        QObject* source = m_builder.control(spec);
        if (auto* button = qobject_cast<QAbstractButton*>(source))
            connect(button, &QAbstractButton::clicked, this, [this, command] { run(command); });
        else if (auto* label = qobject_cast<ClickableLabel*>(source))
            connect(label, &ClickableLabel::clicked, this, [this, command] { run(command); });
        else if (auto* timer = qobject_cast<QTimer*>(source))
            connect(timer, &QTimer::timeout, this, [this, command] { run(command); });
    }

    analysis::FormModel& form = m_form;
    form.numberTableau.setClickHandler([&form] { analysis::takeTableauNumber(form); });
    auto* entryBox = qobject_cast<QLineEdit*>(m_builder.controlShowing(&analysis::FormModel::entryBox));
    installEntryKeyFilter(entryBox, [&form] { analysis::clearEntryBox(form); });
}

void MainWindow::keepSessionIn(files::SessionKeeping& keeping, const std::string& stamp) {
    m_keeping = &keeping;
    std::vector<analysis::JournalEvent> restored = keeping.start(stamp);
    const bool anyRestored = !restored.empty();
    if (anyRestored) {
        const ViewUpdates::CommandScope scope(m_viewUpdates);
        analysis::rebuildFromJournal(m_form, restored);
        m_journal.restore(std::move(restored));
        m_journalSizeAfterCompaction = m_journal.size();
        m_statistics.rebuild();
        if (m_form.scanTimer.enabled())
            m_reader.resume();
    }
    chainEventLogs(keeping.journal());
    // The widgets show the restored session: the keys go where it goes on.
    if (anyRestored)
        m_nextStepFocus->toNextStep();
}

void MainWindow::chainEventLogs(analysis::EventLog* file) {
    // form -> StatisticsFollower -> SessionJournal -> the journal's file
    // (the follower hands on to the journal since it was made).
    m_form.eventLog = &m_statistics;
    m_journal.copyTo(file);
}

void MainWindow::SessionEndingExit::quit() {
    if (m_keeping)
        m_keeping->markSessionEnded();
    m_exit.quit();
}

void MainWindow::run(Command command) {
    runBatch([this, command] { perform(command); });
    // The widgets show what the command left: the keys go where the
    // player's next step is.
    m_nextStepFocus->afterCommand(command);
}

void MainWindow::runBatch(const std::function<void()>& work) {
    // The widgets show the state the command leaves, not every step to it.
    const ViewUpdates::CommandScope scope(m_viewUpdates);
    // No exception ends the program: the command stops where it was, the
    // player is told, and the program works on.
    bool inBatch = false;
    try {
        // The events of a command go to the disk together when it ends: a
        // typed spin at once, a replay or a step with all its spins.
        if (m_keeping) {
            m_keeping->beginBatch();
            inBatch = true;
        }
        const std::size_t events = m_journal.size();
        work();
        // What the command took from the boxes is no typing to undo any
        // more: Ctrl+Z in a box now takes back the command.
        if (m_journal.size() != events)
            forgetTyping(m_scrollArea->surface());
        if (m_keeping) {
            inBatch = false;
            m_keeping->endBatch();
            m_keeping->warnIfWritingFailed(m_form.state.runNumber);
        }
        compactJournalWhenDue();
    } catch (const std::exception&) {
        try {
            if (inBatch)
                m_keeping->endBatch();
        } catch (const std::exception&) {
            // the journal stays as far as it was written
        }
        analysis::showError(m_services.messages,
                            "Bei diesem Befehl ist ein unerwarteter Fehler aufgetreten (vielleicht ist "
                            "der Arbeitsspeicher voll); er wurde womöglich nur zum Teil ausgeführt.\nDas "
                            "Programm arbeitet weiter.");
    }
}

void MainWindow::compactJournalWhenDue() {
    if (!analysis::compactionDue(m_journal.size(), m_journalSizeAfterCompaction))
        return;
    std::vector<analysis::JournalEvent> compacted =
        analysis::compactedJournal(m_journal.events(), m_form.decimalSeparator);
    // The file too: a journal that cannot be written shorter is the same
    // session all the same, and goes on as it is.
    if (m_keeping)
        m_keeping->replaceJournal(compacted);
    m_journalSizeAfterCompaction = compacted.size();
    m_journal.restore(std::move(compacted));
}

void MainWindow::perform(Command command) {
    analysis::FormModel& form = m_form;
    switch (command) {
    case Command::None:
        break;
    case Command::EvaluateEntry:
        analysis::commitEntry(form);
        break;
    case Command::ApplyRotationLength:
        analysis::applyRotationLength(form);
        break;
    case Command::ResetAnalysis:
        analysis::resetAnalysis(form);
        break;
    case Command::ToggleTempCounter:
        analysis::toggleTempCounter(form);
        break;
    case Command::StartManualEntry:
        analysis::startManualEntry(form);
        break;
    case Command::Quit:
        analysis::askToQuit(form, m_exit);
        break;
    case Command::ShowInformation:
        analysis::showInformation(form, m_services.info);
        break;
    case Command::CopyRandomNumber:
        analysis::copyRandomNumber(form);
        break;
    case Command::CopyRecognisedNumber:
        analysis::copyRecognisedNumber(form);
        break;
    case Command::StartTableReader:
        m_reader.start();
        break;
    case Command::ScanTable:
        m_reader.tick();
        break;
    case Command::OpenPermanence:
        m_files.openPermanence();
        break;
    case Command::StartReplay:
        m_files.startReplay();
        break;
    case Command::CancelLoading:
        m_files.cancelLoading();
        break;
    case Command::ReplayNextStep:
        m_files.replayNextStep();
        break;
    case Command::SavePermanence:
        m_files.savePermanence();
        break;
    case Command::UndoLastStep:
        analysis::undoLast(form, m_journal.events());
        break;
    case Command::RedoStep:
        analysis::redoLast(form, m_journal.events());
        break;
    }
}

void MainWindow::addUndoShortcuts() {
    // A text box undoes its own typing first.
    undoTypingFirst(m_scrollArea->surface());
    const std::pair<QKeySequence, Command> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Command::UndoLastStep},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Command::RedoStep},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Command::RedoStep},
    };
    for (const auto& [keys, command] : shortcuts) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, command = command] { run(command); });
    }
}

void MainWindow::followStatistics() {
    // The statistics window follows like every other view: once per command,
    // while it is open (opening it brings it up to date).
    const ViewUpdates::View view = m_viewUpdates.addView([this] {
        if (m_statisticsWindow && m_statisticsWindow->isVisible())
            m_statisticsWindow->refresh();
    });
    m_statistics.setChangeHandler([this, view] { m_viewUpdates.modelChanged(view); });

    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F2), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &MainWindow::showStatistics);
}

void MainWindow::showStatistics() {
    if (!m_statisticsWindow) {
        m_statisticsWindow = new StatisticsWindow(
            m_statistics.statistics(), m_form.state,
            StatisticsExport(m_statistics.statistics(), m_form.state, m_services.dialogs, m_services.writer,
                             m_services.messages, m_services.diagnostics),
            this);
        // Its keys run the commands here, as the same keys in this window do.
        connect(m_statisticsWindow, &StatisticsWindow::undoRequested, this,
                [this] { run(Command::UndoLastStep); });
        connect(m_statisticsWindow, &StatisticsWindow::redoRequested, this,
                [this] { run(Command::RedoStep); });
        connect(m_statisticsWindow, &StatisticsWindow::statisticsRequested, this,
                &MainWindow::showStatistics);
        if (!m_statisticsWindow->restorePlacement(m_statisticsPlacement))
            m_statisticsWindow->placeBeside(*this);
    }
    m_statisticsWindow->refresh();
    m_statisticsWindow->show();
    m_statisticsWindow->raise();
    m_statisticsWindow->activateWindow();
}

QByteArray MainWindow::statisticsPlacement() const {
    return m_statisticsWindow ? m_statisticsWindow->placement() : m_statisticsPlacement;
}

QMenu* MainWindow::createContextMenu() {
    const analysis::UndoSteps steps = analysis::availableSteps(m_form, m_journal.events());
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("undoMenu"));
    QAction* undo = menu->addAction(QString::fromStdString(analysis::undoMenuText(steps)), this,
                                    [this] { run(Command::UndoLastStep); });
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(steps.undo);
    QAction* redo = menu->addAction(QString::fromStdString(analysis::redoMenuText(steps)), this,
                                    [this] { run(Command::RedoStep); });
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setEnabled(steps.redo);
    menu->addSeparator();
    QAction* statistics = menu->addAction(QStringLiteral("Statistik"), this, &MainWindow::showStatistics);
    statistics->setShortcut(QKeySequence(Qt::Key_F2));
    m_library->addMenuEntries(*menu);
    m_systemTest->addMenuEntries(*menu);
    menu->addSeparator();
    m_taughtTables->addMenuEntries(*menu);
    return menu;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace window
