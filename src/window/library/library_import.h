#pragma once

// "Importieren …" of the library window: each file chosen read by the
// importer; a file that does not state the order of its spins is shown in
// "Reihenfolge prüfen", one after the other; then every file taken is added
// to the library in one change. The importer's report of each file, and the
// German reason of each file refused, make the import's report.

#include "analysis/platform.h"
#include "files/import/permanence_import.h"
#include "files/library/permanence_library.h"
#include "files/permanence_commands.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace window {

class OrderCheckDialog;

inline constexpr const char* kLibraryImportTitle = " Permanenzen importieren ";

class LibraryImport : public QObject {
    Q_OBJECT
public:
    // `today` gives the import's day, "YYYY-MM-DD"; the order question opens
    // over `dialogParent`.
    LibraryImport(analysis::MessageBoxService& messages, std::function<std::string()> today,
                  QWidget* dialogParent);
    ~LibraryImport() override;

    // Imports `files` into `library`; finished() once they are added or
    // left out. Does nothing while an import is running.
    void start(files::PermanenceLibrary& library, const std::vector<files::DialogChoice>& files);
    bool running() const { return m_library != nullptr; }
    // "Reihenfolge prüfen" while it asks, else null.
    OrderCheckDialog* orderQuestion() const;
    // The report of the last import: each file's, then what was added.
    const QString& report() const { return m_report; }

signals:
    void finished();

private:
    struct Imported {
        files::DialogChoice file;
        files::ImportResult result;
    };
    // What the importer is told: the slash dates read as this system writes
    // them, an unstated order turned round or not.
    static files::ImportChoices choices(bool flip);
    void askNext();
    void take(bool flip);
    void leaveOut();
    void finish();
    void note(const Imported& imported);

    analysis::MessageBoxService& m_messages;
    std::function<std::string()> m_today;
    QWidget* m_dialogParent;
    files::PermanenceLibrary* m_library = nullptr;
    std::deque<Imported> m_toAsk;
    std::vector<files::Permanence> m_taken;
    std::vector<std::string> m_refusals;
    QString m_report;
    QPointer<OrderCheckDialog> m_question;
};

} // namespace window
