#include "session_store.h"

#include <system_error>

namespace files {

namespace fs = std::filesystem;

SessionStore::SessionStore(fs::path folder)
    : m_folder(std::move(folder)), m_journal(m_folder / kJournalFileName) {}

std::optional<JournalFile> SessionStore::unfinishedSession() const {
    std::optional<JournalFile> file = readJournalFile(m_journal);
    if (!file || file->ended)
        return std::nullopt;
    if (file->contents.events.empty() && !file->contents.damage)
        return std::nullopt;
    return file;
}

std::optional<fs::path> SessionStore::keepAside(const std::string& stamp) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = attempt == 0 ? std::string() : "-" + std::to_string(attempt + 1);
        const fs::path aside = m_folder / ("sitzung-" + stamp + suffix + ".journal");
        std::error_code ec;
        if (fs::exists(aside, ec) || ec)
            continue;
        fs::rename(m_journal, aside, ec);
        if (ec)
            return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

std::unique_ptr<JournalWriter> SessionStore::openJournal(std::size_t restoredEvents,
                                                         JournalWriter::WriteFunction write) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (restoredEvents == 0) {
        // An unfinished journal is never written over: it must have been
        // kept aside first. An ended one gives way to the new one.
        if (unfinishedSession())
            return nullptr;
        const std::optional<JournalFile> old = readJournalFile(m_journal);
        if (old && old->ended)
            fs::remove(m_journal, ec);
    }
    return JournalWriter::open(m_journal, restoredEvents, std::move(write));
}

} // namespace files
