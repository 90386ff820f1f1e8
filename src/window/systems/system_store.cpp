#include "system_store.h"

#include "analysis/messages.h"
#include "files/path_text.h"
#include "systems/command/system_file_reading.h"
#include "systems/system_file.h"
#include "window/services/file_saving.h"

#include <algorithm>
#include <system_error>

namespace window {

namespace {

constexpr std::size_t kLongestFileStem = 100;

std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

} // namespace

std::string systemFileName(std::string_view name) {
    return files::fileStemOf(name, kLongestFileStem, "System") + systems::kSystemFileExtension;
}

SystemStore::SystemStore(std::optional<std::filesystem::path> dataFolder,
                         analysis::MessageBoxService& messages, files::FileDialogService& dialogs,
                         files::SafeFileWriter writer, analysis::Diagnostics& diagnostics)
    : m_folder(dataFolder ? std::optional(*dataFolder / "systeme") : std::nullopt), m_messages(messages),
      m_dialogs(dialogs), m_writer(std::move(writer)), m_diagnostics(diagnostics) {}

StoredSystems SystemStore::list() const {
    StoredSystems stored;
    if (!m_folder)
        return stored;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*m_folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != systems::kSystemFileExtension || !entry.is_regular_file(error))
            continue;
        systems::SystemReading reading = systems::readSystemFile(path);
        if (reading.system)
            stored.systems.push_back({path, std::move(*reading.system)});
        else
            stored.unreadable.push_back(quoted(files::utf8TextOf(path.filename())) + ": " + reading.problem);
    }
    std::sort(stored.systems.begin(), stored.systems.end(), [](const StoredSystem& a, const StoredSystem& b) {
        return a.system.name != b.system.name ? a.system.name < b.system.name : a.path < b.path;
    });
    std::sort(stored.unreadable.begin(), stored.unreadable.end());
    return stored;
}

std::optional<files::SaveError> SystemStore::write(const std::filesystem::path& path,
                                                   const std::string& bytes) const {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return writeNoting(m_writer, m_diagnostics, path, bytes);
}

bool SystemStore::save(const systems::SystemDefinition& system,
                       const std::optional<std::filesystem::path>& replacing) const {
    const std::string name = quoted(system.name);
    if (!m_folder) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Save, "system not saved: no data folder");
        analysis::showError(m_messages, "Das System " + name +
                                            " kann nicht gespeichert werden: das Betriebssystem nennt keinen "
                                            "Ordner für die Daten des Programms.");
        return false;
    }
    const std::filesystem::path path = *m_folder / files::pathOfUtf8(systemFileName(system.name));
    std::error_code error;
    const bool sameFile = replacing && std::filesystem::equivalent(path, *replacing, error);
    if (!sameFile && std::filesystem::exists(path, error)) {
        // Two names may share a file name ("A/B" and "A_B"): the question
        // names the system it would replace.
        const systems::SystemReading there = systems::readSystemFile(path);
        const std::string question =
            there.system && there.system->name != system.name
                ? "Das System " + quoted(there.system->name) +
                      " ist unter demselben Dateinamen gespeichert.\nSoll es durch " + name +
                      " ersetzt werden?"
                : "Ein System " + name + " ist schon gespeichert.\nSoll es ersetzt werden?";
        if (m_messages.show(question, kReplaceSystemTitle, analysis::MessageButtons::YesNo,
                            analysis::MessageIcon::Question) != analysis::MessageAnswer::Yes)
            return false;
    }
    if (const std::optional<files::SaveError> error = write(path, systems::systemFileText(system))) {
        analysis::showError(m_messages, "Das System " + name + " konnte nicht im Ordner " +
                                            quoted(files::utf8TextOf(*m_folder)) + " gespeichert werden.\n" +
                                            files::saveErrorSentence(*error));
        return false;
    }
    // Saved under another name: the old file goes.
    if (replacing && !sameFile && !std::filesystem::remove(*replacing, error) && error)
        m_diagnostics.failure(analysis::DiagnosticTopic::Save,
                              "renamed system's old file not deleted: " + files::utf8TextOf(*replacing) +
                                  ": " + error.message());
    return true;
}

bool SystemStore::remove(const StoredSystem& stored) const {
    const std::string name = quoted(stored.system.name);
    if (m_messages.show("Soll das System " + name + " wirklich gelöscht werden?", kDeleteSystemTitle,
                        analysis::MessageButtons::YesNo,
                        analysis::MessageIcon::Question) != analysis::MessageAnswer::Yes)
        return false;
    std::error_code error;
    if (!std::filesystem::remove(stored.path, error)) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Save,
                              "system not deleted: " + files::utf8TextOf(stored.path) + ": " +
                                  error.message());
        analysis::showError(m_messages, "Das System " + name + " konnte nicht gelöscht werden.");
        return false;
    }
    return true;
}

bool SystemStore::exportSystem(const StoredSystem& stored) const {
    const files::DialogChoice choice =
        m_dialogs.show(files::DialogMode::Save, kSystemExportTitle, kSystemFilter,
                       files::kDialogFlags | files::kDialogAddsExtension);
    if (choice.cancelled())
        return false;
    return writeOrTell({m_dialogs, m_writer, m_messages, m_diagnostics}, choice.path,
                       systems::systemFileText(stored.system));
}

std::vector<std::string> SystemStore::importSystems() const {
    const std::vector<files::DialogChoice> chosen = m_dialogs.showSeveral(kSystemImportTitle, kSystemFilter);
    std::vector<std::string> taken;
    std::vector<std::pair<std::string, std::string>> refused; // the file and why
    for (const files::DialogChoice& file : chosen) {
        systems::SystemReading reading = systems::readSystemFile(file.path);
        if (!reading.system)
            refused.emplace_back(quoted(files::utf8TextOf(file.path)), reading.problem);
        else if (save(*reading.system))
            taken.push_back(reading.system->name);
    }
    if (refused.empty())
        return taken;
    std::string text;
    if (chosen.size() == 1) {
        text = "Die Datei " + refused[0].first + " ist kein brauchbares System:\n" + refused[0].second;
    } else {
        if (!taken.empty()) {
            text = "Importiert: ";
            for (const std::string& name : taken)
                text += (name == taken.front() ? "" : ", ") + quoted(name);
            text += ".\n";
        }
        text += "Diese Dateien enthalten kein brauchbares System und wurden nicht importiert:";
        for (const auto& [file, why] : refused)
            text += "\n" + file + ": " + why;
    }
    analysis::showError(m_messages, text);
    return taken;
}

} // namespace window
