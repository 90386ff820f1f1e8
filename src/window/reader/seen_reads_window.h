#pragma once

// "Was hat der Leser gesehen?": the last reads of a taught reader, newest
// first, each with the picture it read, the number, how sure it was and
// when.

#include <QWidget>

#include <filesystem>
#include <optional>

class QTableWidget;

namespace window {

inline constexpr const char* kSeenReadsHint =
    "Falsch gelesen? Mit Strg+Z zurücknehmen und das Bild neu einlernen.";

class SeenReadsWindow : public QWidget {
    Q_OBJECT
public:
    // Lists the reads kept in `folder` (<data folder>/gelesen); nothing
    // without one.
    explicit SeenReadsWindow(std::optional<std::filesystem::path> folder, QWidget* parent = nullptr);

    // Reads the list again.
    void refresh();
    QTableWidget* table() const { return m_table; }

signals:
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, for the main window to run: the hint
    // asks to take a wrong read back here.
    void undoRequested();
    void redoRequested();

private:
    std::optional<std::filesystem::path> m_folder;
    QTableWidget* m_table;
};

} // namespace window
