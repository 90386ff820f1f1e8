#pragma once

#include "analysis/diagnostics.h"
#include "analysis/exit_and_info.h"
#include "analysis/form_model.h"
#include "analysis/statistics_follower.h"
#include "files/permanence_commands.h"
#include "files/session_keeping.h"
#include "sources/table_reader.h"
#include "window/layout/control_builder.h"
#include "window/layout/layout_scroll_area.h"
#include "window/layout/view_updates.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace window {

class CoveredControls;
class LibraryAccess;
class NextStepFocus;
class StatisticsWindow;
class SystemTestAccess;
class TaughtTables;

// What the window asks of the platform. Tests pass doubles.
struct WindowServices {
    analysis::MessageBoxService& messages;
    analysis::RandomSource& random;
    analysis::ApplicationExit& exit;
    analysis::InfoViewer& info;
    sources::WindowCapture& capture;
    files::FileDialogService& dialogs;
    files::DateSource& date;
    files::PermanenceFileReading& reading;
    files::SafeFileWriter writer = {};
    // Where the commands note why a save, the journal or the table reader
    // failed (window/services/qt_diagnostics.h); nothing by default.
    analysis::Diagnostics& diagnostics = analysis::noDiagnostics();
    // The program's data folder (application_setup.h), where the tables a
    // player teaches and the pictures their reader read are kept; nothing
    // keeps none.
    std::optional<std::filesystem::path> dataFolder = {};
};

// The program's one window: builds its controls from the layout table, binds
// them to the form model and runs the command of each click.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(WindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    analysis::FormModel& form() { return m_form; }
    // Every event of the session so far.
    const analysis::SessionJournal& journal() const { return m_journal; }

    // Keeps the session in the journal of `keeping` from now on: first
    // restores the last session when it did not end properly and the user
    // wants it back (a journal not restored is kept aside under `stamp`).
    void keepSessionIn(files::SessionKeeping& keeping, const std::string& stamp);

    // The window's context menu: take back the last step, put it back (each
    // naming the step, enabled while it would do something), the
    // statistics, the permanence library (LibraryAccess), the system tester
    // (SystemTestAccess) and the tables a player teaches (TaughtTables).
    QMenu* createContextMenu();

    // Opens the statistics window (F2), or brings it to the front. It opens
    // where statisticsPlacement() put it in an earlier run, else beside this
    // window.
    void showStatistics();
    // Where the statistics window was placed and how large it was: as it is
    // now once it was opened, else as restoreStatisticsPlacement gave it.
    QByteArray statisticsPlacement() const;
    void restoreStatisticsPlacement(const QByteArray& placement) { m_statisticsPlacement = placement; }
    // The statistics window once it was opened, else null.
    StatisticsWindow* statisticsWindow() const { return m_statisticsWindow; }
    const analysis::Statistics& statistics() const { return m_statistics.statistics(); }
    // The tables a player teaches and their reader (context menu).
    TaughtTables& taughtTables() { return *m_taughtTables; }
    // The permanence library and its window (context menu, F4).
    LibraryAccess& library() { return *m_library; }
    // The system tester and its window (context menu, F3).
    SystemTestAccess& systemTest() { return *m_systemTest; }

    // The control of that name, as built from the layout table.
    template <typename T> T* control(const char* name) const {
        return qobject_cast<T*>(m_builder.control(QString::fromLatin1(name)));
    }

    // Where the window is placed now, for restorePlacement in a later run.
    QByteArray placement() const;
    // Before the window is first shown: places it as `placement` says, moved
    // onto the available area of a screen present now. False, and the window
    // opens as on a first start, when the placement cannot be used.
    bool restorePlacement(const QByteArray& placement);

    static QString caption();
    // The client area of the stored layout.
    static QSize layoutSize();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fitToScreen();
    void bindModels();
    void driveTimer(analysis::TimerModel& model, QTimer* timer);
    void connectCommands();
    void addUndoShortcuts();
    void followStatistics();
    // Every event of a command takes one way: the form's event log is the
    // statistics follower, which hands it on to the session's journal,
    // which copies it to `file` (the journal on the disk; null for none).
    void chainEventLogs(analysis::EventLog* file);
    void run(Command command);
    // Runs `work` as a command runs: one batch of the journal, the widgets
    // brought up to date once, an exception shown and survived.
    void runBatch(const std::function<void()>& work);
    // After each command: the journal made short again, in memory and on the
    // disk, once it has grown well (a long session of refused entries).
    void compactJournalWhenDue();
    void perform(Command command);

    // "Beenden" answered with "Ja": the journal is marked as ended before the
    // program ends, so that the next start asks nothing.
    class SessionEndingExit : public analysis::ApplicationExit {
    public:
        SessionEndingExit(analysis::ApplicationExit& exit, files::SessionKeeping* const& keeping)
            : m_exit(exit), m_keeping(keeping) {}
        void quit() override;

    private:
        analysis::ApplicationExit& m_exit;
        files::SessionKeeping* const& m_keeping;
    };

    WindowServices m_services;
    // The journal file of the session; null until keepSessionIn.
    files::SessionKeeping* m_keeping = nullptr;
    SessionEndingExit m_exit;
    analysis::SessionJournal m_journal;
    std::size_t m_journalSizeAfterCompaction = 0;
    analysis::FormModel m_form;
    // In front of the journal: follows each spin into the statistics.
    analysis::StatisticsFollower m_statistics;
    ViewUpdates m_viewUpdates;
    StatisticsWindow* m_statisticsWindow = nullptr;
    QByteArray m_statisticsPlacement;
    LayoutScrollArea* m_scrollArea;
    ControlBuilder m_builder;
    sources::TableReader m_reader;
    std::unique_ptr<TaughtTables> m_taughtTables;
    std::unique_ptr<LibraryAccess> m_library;
    std::unique_ptr<SystemTestAccess> m_systemTest;
    files::PermanenceCommands m_files;
    // Children of the layout's surface, made last.
    NextStepFocus* m_nextStepFocus = nullptr;
    CoveredControls* m_coveredControls = nullptr;
    bool m_placed = false;
};

} // namespace window
