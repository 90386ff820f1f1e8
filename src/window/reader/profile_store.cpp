#include "profile_store.h"

#include "analysis/messages.h"
#include "files/path_text.h"
#include "files/regular_file.h"
#include "window/services/file_saving.h"

#include <algorithm>
#include <system_error>

namespace window {

namespace {

constexpr const char* kReplaceTitle = " Tischprofil ersetzen ";
constexpr const char* kDeleteTitle = " Tischprofil löschen ";
constexpr std::size_t kLongestFileStem = 100;

std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

} // namespace

std::string profileFileName(std::string_view name) {
    return files::fileStemOf(name, kLongestFileStem, "Tisch") + kProfileExtension;
}

ProfileStore::ProfileStore(std::optional<std::filesystem::path> dataFolder,
                           analysis::MessageBoxService& messages, files::FileDialogService& dialogs,
                           files::SafeFileWriter writer, analysis::Diagnostics& diagnostics)
    : m_folder(dataFolder ? std::optional(*dataFolder / "tische") : std::nullopt), m_messages(messages),
      m_dialogs(dialogs), m_writer(std::move(writer)), m_diagnostics(diagnostics) {}

std::optional<std::filesystem::path> ProfileStore::folder() const {
    return m_folder;
}

std::vector<StoredProfile> ProfileStore::list() const {
    std::vector<StoredProfile> stored;
    if (!m_folder)
        return stored;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*m_folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != kProfileExtension || !entry.is_regular_file(error))
            continue;
        const FileReading reading = readFile(path);
        stored.push_back({reading.profile ? reading.profile->name : files::utf8TextOf(path.stem()), path});
    }
    std::sort(stored.begin(), stored.end(),
              [](const StoredProfile& a, const StoredProfile& b) { return a.name < b.name; });
    return stored;
}

std::optional<StoredProfile> ProfileStore::find(const std::string& name) const {
    for (StoredProfile& stored : list()) {
        if (stored.name == name)
            return stored;
    }
    return std::nullopt;
}

ProfileStore::FileReading ProfileStore::readFile(const std::filesystem::path& path) const {
    const std::string file = quoted(files::utf8TextOf(path));
    const files::WholeFile whole = files::readWholeRegularFile(path, kLargestProfileFile);
    switch (whole.outcome) {
    case files::WholeFile::Outcome::Read:
        break;
    case files::WholeFile::Outcome::CannotOpen:
    case files::WholeFile::Outcome::CannotRead:
        return {std::nullopt, "Die Datei " + file + " kann nicht gelesen werden."};
    case files::WholeFile::Outcome::TooLarge:
        return {std::nullopt, "Die Datei " + file + " ist zu groß für ein Tischprofil."};
    case files::WholeFile::Outcome::Changing:
        return {std::nullopt, "Die Datei " + file + ":\n" + files::kFileChangingText};
    }
    sources::ProfileReading reading = sources::readProfileText(whole.bytes);
    if (!reading.profile)
        return {std::nullopt, "Die Datei " + file + " ist kein brauchbares Tischprofil:\n" + reading.problem};
    return {std::move(reading.profile), {}};
}

std::optional<sources::TableProfile> ProfileStore::load(const StoredProfile& stored) const {
    FileReading reading = readFile(stored.path);
    if (!reading.profile) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Reader,
                              "table profile refused: " + files::utf8TextOf(stored.path));
        analysis::showError(m_messages, reading.message);
    }
    return std::move(reading.profile);
}

std::optional<files::SaveError> ProfileStore::write(const std::filesystem::path& path,
                                                    const std::string& bytes) const {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return writeNoting(m_writer, m_diagnostics, path, bytes);
}

bool ProfileStore::save(const sources::TableProfile& profile, bool askBeforeReplacing) const {
    if (!m_folder) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Save, "table profile not saved: no data folder");
        analysis::showError(m_messages, "Das Tischprofil " + quoted(profile.name) +
                                            " kann nicht gespeichert werden: das System nennt keinen "
                                            "Ordner für die Daten des Programms.");
        return false;
    }
    const std::filesystem::path path = *m_folder / files::pathOfUtf8(profileFileName(profile.name));
    std::error_code error;
    if (askBeforeReplacing && std::filesystem::exists(path, error)) {
        const analysis::MessageAnswer answer = m_messages.show(
            "Ein Tischprofil " + quoted(profile.name) + " ist schon gespeichert.\nSoll es ersetzt werden?",
            kReplaceTitle, analysis::MessageButtons::YesNo, analysis::MessageIcon::Question);
        if (answer != analysis::MessageAnswer::Yes)
            return false;
    }
    if (const std::optional<files::SaveError> error = write(path, sources::profileFileText(profile))) {
        analysis::showError(m_messages, "Das Tischprofil " + quoted(profile.name) +
                                            " konnte nicht im Ordner " +
                                            quoted(files::utf8TextOf(*m_folder)) + " gespeichert werden.\n" +
                                            files::saveErrorSentence(*error));
        return false;
    }
    return true;
}

bool ProfileStore::remove(const StoredProfile& stored) const {
    const analysis::MessageAnswer answer =
        m_messages.show("Soll das Tischprofil " + quoted(stored.name) + " wirklich gelöscht werden?",
                        kDeleteTitle, analysis::MessageButtons::YesNo, analysis::MessageIcon::Question);
    if (answer != analysis::MessageAnswer::Yes)
        return false;
    std::error_code error;
    if (!std::filesystem::remove(stored.path, error)) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Save,
                              "table profile not deleted: " + files::utf8TextOf(stored.path) + ": " +
                                  error.message());
        analysis::showError(m_messages,
                            "Das Tischprofil " + quoted(stored.name) + " konnte nicht gelöscht werden.");
        return false;
    }
    return true;
}

bool ProfileStore::exportProfile(const StoredProfile& stored) const {
    const std::optional<sources::TableProfile> profile = load(stored);
    if (!profile)
        return false;
    const files::DialogChoice choice = m_dialogs.show(files::DialogMode::Save, kExportTitle, kProfileFilter,
                                                      files::kDialogFlags | files::kDialogAddsExtension);
    if (choice.cancelled())
        return false;
    return writeOrTell({m_dialogs, m_writer, m_messages, m_diagnostics}, choice.path,
                       sources::profileFileText(*profile));
}

std::optional<std::string> ProfileStore::importProfile() const {
    const files::DialogChoice choice =
        m_dialogs.show(files::DialogMode::Open, kImportTitle, kProfileFilter, files::kDialogFlags);
    if (choice.cancelled())
        return std::nullopt;
    FileReading reading = readFile(choice.path);
    if (!reading.profile) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Reader,
                              "table profile not imported: " + files::utf8TextOf(choice.path));
        analysis::showError(m_messages, reading.message);
        return std::nullopt;
    }
    if (!save(*reading.profile))
        return std::nullopt;
    return reading.profile->name;
}

} // namespace window
