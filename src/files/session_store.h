#pragma once

// Where the session journal lives in the user's data folder, and what
// becomes of the journal of the last session at start.

#include "journal_file.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace files {

// The journal of the session going on, in the data folder.
inline constexpr const char* kJournalFileName = "sitzung.journal";

class SessionStore {
public:
    explicit SessionStore(std::filesystem::path folder);

    const std::filesystem::path& journalPath() const { return m_journal; }

    // The journal the last run left without "Beenden" and "Ja", with its
    // damage if any; nothing when there is none (or only an empty one).
    std::optional<JournalFile> unfinishedSession() const;

    // Keeps the journal of the last session beside the new one, renamed to
    // "sitzung-<stamp>.journal" (a number added when that name is taken).
    // The new name, or nothing when it could not be renamed.
    std::optional<std::filesystem::path> keepAside(const std::string& stamp) const;

    // Opens the journal of this session for appending: the restored one
    // holding `restoredEvents` events, or, with none, a new one (a journal
    // ended with "Beenden" is replaced; an unfinished one that was neither
    // restored nor kept aside gives nothing). Creates the folder when
    // missing. Nothing when the folder or the file cannot be written.
    std::unique_ptr<JournalWriter> openJournal(std::size_t restoredEvents,
                                               JournalWriter::WriteFunction write = {}) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_journal;
};

} // namespace files
