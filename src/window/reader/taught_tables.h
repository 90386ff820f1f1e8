#pragma once

// Everything of the tables a player teaches, as the main window offers it in
// its context menu: teaching a table, reading a stored one, passing
// profiles on, and the list of what the reader saw.

#include "analysis/diagnostics.h"
#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"
#include "profile_reading.h"
#include "profile_store.h"
#include "read_pictures.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <optional>

class QMenu;
class QWidget;

namespace window {

class SeenReadsWindow;
class TeachTableDialog;

struct TaughtTableServices {
    analysis::MessageBoxService& messages;
    sources::WindowCapture& capture;
    files::FileDialogService& dialogs;
    files::SafeFileWriter writer;
    analysis::Diagnostics& diagnostics;
    // The program's data folder; nothing when the system names none.
    std::optional<std::filesystem::path> dataFolder;
    // The date and time now as a part of a file name (fileNameStamp()).
    std::function<std::string()> stamp;
    // The main window's undo and redo (Ctrl+Z and Ctrl+Y in the list of what
    // the reader saw).
    std::function<void()> undo;
    std::function<void()> redo;
};

class TaughtTables {
public:
    // `window` is the main window: the parent of every window opened here.
    TaughtTables(analysis::FormModel& form, TaughtTableServices services,
                 ProfileReading::BatchRunner runBatch, QWidget* window);
    ~TaughtTables();

    // "Tisch einlernen …", "Tisch lesen" with the stored tables (and "Lesen
    // beenden" while one is read), "Tischprofil importieren …",
    // "Tischprofil exportieren", "Tischprofil löschen" and "Was hat der
    // Leser gesehen?".
    void addMenuEntries(QMenu& menu);

    void teachTable();
    void showSeenReads();
    // A read found wrong in the list: its picture taught to its table as
    // `meaning`, in the profile being read or in the stored one.
    void relearn(const SeenRead& read, int meaning);

    ProfileStore& store() { return m_store; }
    ProfileReading& reading() { return m_reading; }
    ReadPictureFolder& pictures() { return m_pictures; }
    // The windows once opened (and not closed), else null.
    TeachTableDialog* teachDialog() const;
    SeenReadsWindow* seenReadsWindow() const;

private:
    analysis::FormModel& m_form;
    TaughtTableServices m_services;
    QWidget* m_window;
    ProfileStore m_store;
    ReadPictureFolder m_pictures;
    ProfileReading m_reading;
    QPointer<TeachTableDialog> m_teachDialog;
    QPointer<SeenReadsWindow> m_seenReads;
};

} // namespace window
