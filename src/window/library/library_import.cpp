#include "library_import.h"

#include "order_check_dialog.h"
#include "system_date_order.h"

namespace window {

namespace {

QString quoted(const std::string& name) {
    return QStringLiteral("„%1“").arg(QString::fromStdString(name));
}

} // namespace

LibraryImport::LibraryImport(analysis::MessageBoxService& messages, std::function<std::string()> today,
                             QWidget* dialogParent)
    : m_messages(messages), m_today(std::move(today)), m_dialogParent(dialogParent) {}

LibraryImport::~LibraryImport() {
    delete m_question;
}

OrderCheckDialog* LibraryImport::orderQuestion() const {
    return m_question;
}

files::ImportChoices LibraryImport::choices(bool flip) {
    files::ImportChoices choices;
    choices.flipUnstatedOrder = flip;
    choices.slashDates = systemSlashDateOrder();
    return choices;
}

void LibraryImport::start(files::PermanenceLibrary& library, const std::vector<files::DialogChoice>& files) {
    if (running() || files.empty())
        return;
    m_library = &library;
    m_taken.clear();
    m_refusals.clear();
    m_report.clear();
    for (const files::DialogChoice& file : files) {
        Imported imported{file, files::importPermanenceFile(file.path, choices(false))};
        if (imported.result.accepted() && imported.result.report.order == files::FileOrder::Unstated)
            m_toAsk.push_back(std::move(imported));
        else
            note(imported);
    }
    askNext();
}

void LibraryImport::note(const Imported& imported) {
    // An empty line between the files.
    if (!m_report.isEmpty())
        m_report += u'\n';
    const files::ImportResult& result = imported.result;
    if (!result.accepted()) {
        m_report += quoted(imported.file.fileTitle) + QStringLiteral(" wurde nicht übernommen: ") +
                    QString::fromStdString(result.refusal) + u'\n';
        m_refusals.push_back("„" + imported.file.fileTitle + "“: " + result.refusal);
        return;
    }
    m_report += quoted(imported.file.fileTitle) + QStringLiteral(":\n") +
                QString::fromStdString(files::importReportText(result.report));
    files::Permanence permanence = result.permanence;
    if (permanence.info.importDate.empty())
        permanence.info.importDate = m_today();
    m_taken.push_back(std::move(permanence));
}

void LibraryImport::askNext() {
    if (m_toAsk.empty()) {
        finish();
        return;
    }
    const Imported& next = m_toAsk.front();
    m_question = new OrderCheckDialog(next.file.fileTitle, next.result.permanence.spins, m_dialogParent);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_question, &OrderCheckDialog::taken, this, &LibraryImport::take);
    connect(m_question, &OrderCheckDialog::leftOut, this, &LibraryImport::leaveOut);
    m_question->show();
}

void LibraryImport::take(bool flip) {
    Imported imported = std::move(m_toAsk.front());
    m_toAsk.pop_front();
    if (flip) {
        // The importer turns it round and says so in its report.
        imported.result = files::importPermanenceFile(imported.file.path, choices(true));
    }
    note(imported);
    askNext();
}

void LibraryImport::leaveOut() {
    const Imported imported = std::move(m_toAsk.front());
    m_toAsk.pop_front();
    if (!m_report.isEmpty())
        m_report += u'\n';
    m_report += quoted(imported.file.fileTitle) + QStringLiteral(" wurde nicht übernommen: Sie haben die "
                                                                 "Reihenfolge nicht bestätigt.\n");
    askNext();
}

void LibraryImport::finish() {
    files::PermanenceLibrary& library = *m_library;
    std::string summary;
    bool failed = !m_refusals.empty();
    if (!m_taken.empty()) {
        if (library.add(m_taken)) {
            summary = m_taken.size() == 1 ? "1 Permanenz wurde in die Bibliothek übernommen."
                                          : std::to_string(m_taken.size()) +
                                                " Permanenzen wurden in die Bibliothek übernommen.";
        } else {
            summary = "Die Permanenzen konnten nicht in die Bibliothek übernommen werden: " + library.error();
            failed = true;
        }
    } else {
        summary = "Keine Permanenz wurde übernommen.";
    }
    m_report += u'\n' + QString::fromStdString(summary);
    m_library = nullptr;
    m_taken.clear();

    std::string message = summary;
    if (!m_refusals.empty()) {
        message += "\n\nNicht übernommen:";
        for (const std::string& refusal : m_refusals)
            message += "\n" + refusal;
    }
    m_messages.show(message, kLibraryImportTitle, analysis::MessageButtons::Ok,
                    failed ? analysis::MessageIcon::Exclamation : analysis::MessageIcon::None);
    emit finished();
}

} // namespace window
