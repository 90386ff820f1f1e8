#pragma once

// "Was hat der Leser gesehen?": the last reads of a taught reader, newest
// first, each with the picture it read, the number, how sure it was and
// when.

#include "read_pictures.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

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
    // "Bild neu einlernen …": enabled while a read with its picture is
    // chosen; asks which number the picture shows.
    QPushButton* relearnButton() const { return m_relearnButton; }
    // The question it opened, while open.
    QDialog* relearnQuestion() const { return m_relearnQuestion; }

signals:
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, for the main window to run: the hint
    // asks to take a wrong read back here.
    void undoRequested();
    void redoRequested();
    // The player says which number the picture of `read` shows (kNoNumber:
    // none).
    void relearnRequested(const window::SeenRead& read, int meaning);

private:
    void askForTheRightNumber();
    void followChoice();

    std::optional<std::filesystem::path> m_folder;
    std::vector<SeenRead> m_reads;
    QTableWidget* m_table;
    QPushButton* m_relearnButton;
    QPointer<QDialog> m_relearnQuestion;
};

} // namespace window
