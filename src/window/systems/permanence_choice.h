#pragma once

// Which permanences a system test plays: the main window's spins so far,
// files of any format the importer reads, the library's permanences that
// its casino, table and date fields let through, or the entries selected in
// the library window.

#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "systems/command/tested_permanences.h"

#include <QGroupBox>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace window {

inline constexpr const char* kSystemTestTitle = " Systemtest ";
inline constexpr const char* kPermanenceFilesTitle = "Permanenzen zum Testen wählen";
// The name of the main window's permanence in the per-day table.
inline constexpr const char* kMainWindowPermanence = "Permanenz des Hauptfensters";

struct PermanenceChoiceServices {
    analysis::MessageBoxService& messages;
    files::FileDialogService& dialogs;
    // The main window's spins so far, oldest first (1 to 36).
    std::function<std::vector<std::uint8_t>()> mainWindowSpins;
    // The folder of the main window's library; nothing without one.
    std::function<std::optional<std::filesystem::path>()> libraryFolder;
};

// "Auswahl der Bibliothek (2 Permanenzen)".
QString librarySelectionText(std::size_t count);

class PermanenceChoice : public QGroupBox {
    Q_OBJECT
public:
    explicit PermanenceChoice(PermanenceChoiceServices services, QWidget* parent = nullptr);

    // The permanences chosen, read now; a refused file or permanence is
    // named in a message. When there are none, `none` says why.
    struct Chosen {
        systems::PermanenceSet set;
        std::string none;
    };
    Chosen read() const;

    // "Dateien …": the files chosen in the dialog, read at once.
    void chooseFiles();
    // The entries selected in the library window of `folder`, offered and
    // chosen.
    void chooseLibrarySelection(const std::filesystem::path& folder, std::vector<std::uint64_t> ids);

    QRadioButton* mainWindowOption() const { return m_mainWindow; }
    QRadioButton* filesOption() const { return m_files; }
    QRadioButton* libraryOption() const { return m_library; }
    QRadioButton* selectionOption() const { return m_selectionOption; }
    QLabel* filesSummary() const { return m_filesSummary; }
    QLineEdit* casinoFilter() const { return m_casino; }
    QLineEdit* tableFilter() const { return m_table; }
    QDateEdit* fromFilter() const { return m_from; }
    QDateEdit* toFilter() const { return m_to; }

private:
    void tellRefusals(const std::vector<std::string>& refusals, const char* what) const;
    Chosen readLibrary(const std::filesystem::path& folder,
                       const std::optional<std::vector<std::uint64_t>>& ids) const;

    PermanenceChoiceServices m_services;
    systems::PermanenceSet m_chosenFiles;
    std::filesystem::path m_selectionFolder;
    std::vector<std::uint64_t> m_selectionIds;
    QRadioButton* m_mainWindow;
    QRadioButton* m_files;
    QRadioButton* m_library;
    QRadioButton* m_selectionOption;
    QLabel* m_filesSummary;
    QLineEdit* m_casino;
    QLineEdit* m_table;
    QDateEdit* m_from;
    QDateEdit* m_to;
    // The option chosen before "Dateien …" was clicked, taken back when no
    // file is chosen.
    QRadioButton* m_before = nullptr;
};

// "3 Permanenzen, 1.234 Würfe".
QString permanenceCount(std::size_t permanences, std::size_t spins);

} // namespace window
