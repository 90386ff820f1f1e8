#pragma once

// "Permanenzen": the permanences kept in the library, beside the main
// window and not modal. A table of the entries, sortable by each column and
// filtered by casino, table and the days played; the count of those shown;
// importing files, the statistics of the permanences chosen, exporting and
// deleting them, and loading one into the main window as a file is loaded.

#include "analysis/diagnostics.h"
#include "analysis/platform.h"
#include "files/library/permanence_library.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace window {

struct ChosenPermanence;
enum class ExportFormat;
class LibraryFilterModel;
class LibraryImport;
class LibraryTableModel;
class PermanenceStatisticsWindow;

inline constexpr const char* kDeleteTitle = " Permanenzen löschen ";
inline constexpr const char* kLibraryTitle = " Permanenzen ";
inline constexpr const char* kImportDialogTitle = "Permanenzen importieren";
inline constexpr const char* kImportFilter = "Permanenzen (*.txt *.csv *.json *.dat);;Alle Dateien (*)";
inline constexpr const char* kFolderDialogTitle = "Ordner der Permanenzen wählen";
inline constexpr const char* kRepairTitle = " Verzeichnis neu aufbauen ";
inline constexpr const char* kRepairQuestion =
    "Das Verzeichnis der Bibliothek ist beschädigt. Soll es aus den Dateien der Würfe neu aufgebaut "
    "werden?\nDas beschädigte Verzeichnis bleibt unter einem neuen Namen daneben erhalten, die Würfe "
    "bleiben, wie sie sind.";

struct LibraryWindowServices {
    analysis::MessageBoxService& messages;
    files::FileDialogService& dialogs;
    files::SafeFileWriter writer;
    analysis::Diagnostics& diagnostics;
    // Today as "YYYY-MM-DD", the day an import is noted with.
    std::function<std::string()> today;
    // "Ins Hauptfenster laden" with the permanence chosen.
    std::function<void(const files::Permanence&)> loadIntoMainWindow;
    // "Systemtest …" with the library's folder and the ids of the entries
    // chosen.
    std::function<void(const std::filesystem::path&, const std::vector<std::uint64_t>&)> testSystems;
};

class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the library kept in `folder`; nothing without one until a
    // folder is chosen.
    LibraryWindow(LibraryWindowServices services, const std::optional<std::filesystem::path>& folder,
                  QWidget* parent = nullptr);
    ~LibraryWindow() override;

    // Opens the library in `folder` in place of the one shown.
    void openFolder(const std::filesystem::path& folder);
    // The library shown; null without a folder.
    files::PermanenceLibrary* library() const { return m_library.get(); }
    // Lists the library's entries again, as filtered and sorted.
    void reload();
    // Reads the library again from its folder, as another program or the
    // disk may have changed it, and lists it; not while an import runs.
    void readAgain();

    // The buttons' work.
    void chooseFolder();
    void importFiles();
    void showStatistics();
    void exportChosen(ExportFormat format);
    void deleteChosen();
    void loadChosen();
    void testChosen();
    // "Verzeichnis neu aufbauen …", shown while the library's index is
    // damaged: asks first, then makes it again from the packs
    // (files::repairLibrary) and shows the library and the report.
    void repairIndex();

    // The entries the buttons work on: those selected, in the order shown.
    std::vector<files::LibraryEntry> selectedEntries() const;

    // Room for every column of the table as its contents need and for
    // kShownRows rows, besides the filters, buttons and report: the size the
    // window opens at beside the main window.
    QSize sizeHint() const override;
    static constexpr int kShownRows = 15;

    QTableView* table() const { return m_table; }
    LibraryFilterModel* shownEntries() const { return m_shown; }
    QLineEdit* casinoFilter() const { return m_casino; }
    QLineEdit* tableFilter() const { return m_tableName; }
    QDateEdit* fromFilter() const { return m_from; }
    QDateEdit* toFilter() const { return m_to; }
    QLabel* countLabel() const { return m_count; }
    QLabel* folderLabel() const { return m_folderLabel; }
    QPlainTextEdit* reportView() const { return m_report; }
    QPushButton* folderButton() const { return m_folderButton; }
    QPushButton* repairButton() const { return m_repairButton; }
    QPushButton* importButton() const { return m_importButton; }
    QPushButton* statisticsButton() const { return m_statisticsButton; }
    QPushButton* exportButton() const { return m_exportButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* loadButton() const { return m_loadButton; }
    QPushButton* systemTestButton() const { return m_systemTestButton; }
    LibraryImport& import() const { return *m_import; }
    // The statistics window once opened (and not closed), else null.
    PermanenceStatisticsWindow* statisticsWindow() const;

signals:
    // The user chose another folder for the library.
    void folderChosen(const std::filesystem::path& folder);

private:
    void applyFilter();
    void showCount();
    void enableButtons();
    // The permanences of `entries` with their spins; a message for those
    // that cannot be read.
    std::vector<ChosenPermanence> loadAll(const std::vector<files::LibraryEntry>& entries) const;

    LibraryWindowServices m_services;
    std::unique_ptr<files::PermanenceLibrary> m_library;
    LibraryTableModel* m_entries;
    LibraryFilterModel* m_shown;
    std::unique_ptr<LibraryImport> m_import;
    QPointer<PermanenceStatisticsWindow> m_statistics;
    QLabel* m_folderLabel;
    QPushButton* m_folderButton;
    QPushButton* m_repairButton;
    QLineEdit* m_casino;
    QLineEdit* m_tableName;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QTableView* m_table;
    QLabel* m_count;
    QPlainTextEdit* m_report;
    QPushButton* m_importButton;
    QPushButton* m_statisticsButton;
    QPushButton* m_exportButton;
    QPushButton* m_deleteButton;
    QPushButton* m_loadButton;
    QPushButton* m_systemTestButton;
};

// "12 von 365 Permanenzen, 3.600 Würfe": the entries shown of all, and
// their spins.
QString libraryCount(std::size_t shown, std::size_t all, std::size_t spins);

// A field for a bound of the days played: "beliebig" (its first day) until
// a day is chosen.
QDateEdit* makeFilterDateField(QWidget* parent);

// The day of a date field as the filter reads it ("YYYY-MM-DD"), empty
// while it shows "beliebig".
std::string filterDate(const QDateEdit& field);

// The month a date field's calendar opens at while the field shows
// "beliebig" (without a word: the month of today), instead of the field's
// first day.
void setCalendarPageWhileAny(QDateEdit& field, const QDate& day);

} // namespace window
