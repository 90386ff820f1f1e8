#pragma once

// Where the session journals live in the user's data folder, and what
// becomes of the journal of a last session at start.

#include "journal_file.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace files {

// The journal of the program running alone, in the data folder.
inline constexpr const char* kJournalFileName = "sitzung.journal";

// Programs running at once keep a journal each: the first "sitzung.journal",
// the n-th "sitzung-n.journal" up to this many (journals kept aside have a
// date and time in their name instead).
inline constexpr int kMaxJournals = 16;
std::string journalFileNameOf(int instance);

// The lock file beside a journal, held by the program that writes it.
std::filesystem::path lockFileOf(const std::filesystem::path& journal);

// What the journal at a place holds, as far as the start is concerned.
enum class JournalState {
    None,       // no file: a journal can be begun
    Fresh,      // a new journal without events (empty, or the version line only): appended to
    Ended,      // a session ended with "Beenden": replaced by the new one
    Unfinished, // events of a session not ended: offered (damaged or torn after them perhaps)
    Fragment,   // no complete line beyond the version line, and nothing unreadable: kept aside
    Damaged,    // unreadable before any event: kept aside, with a message
    Unusable,   // a folder, a named pipe, or a file that cannot be read: not touched
};

struct JournalLook {
    JournalState state = JournalState::None;
    std::optional<JournalFile> file; // what was read, for every state that has a file
};

class SessionStore {
public:
    explicit SessionStore(std::filesystem::path folder, const std::string& fileName = kJournalFileName);

    const std::filesystem::path& journalPath() const { return m_journal; }

    JournalLook look() const;

    // The journal the last run left without "Beenden" and "Ja", with its
    // damage if any: every journal that is not new, ended or missing;
    // nothing when there is none.
    std::optional<JournalFile> unfinishedSession() const;

    // Keeps the journal beside the new one, renamed to
    // "sitzung-<stamp>.journal" in the same folder, a number added when that
    // name is taken (also when another program takes it at that very
    // moment: no file is ever replaced). The new name, or nothing when it
    // could not be renamed.
    std::optional<std::filesystem::path> keepAside(const std::string& stamp) const;

    // Keeps a copy of the journal under such a name, written so that it is
    // whole or not there at all; the journal stays. The name, or nothing
    // when the journal could not be read or the copy not written.
    std::optional<std::filesystem::path> keepCopyAside(const std::string& stamp,
                                                       JournalWriter::WriteFunction write = {}) const;

    // Opens the journal of this session for appending: the restored one
    // holding `restoredEvents` events, or, with none, a new one (a journal
    // ended with "Beenden" is replaced, a new one without events appended
    // to; any other that was neither restored nor kept aside gives nothing).
    // Creates the folder when missing. Nothing when the folder or the file
    // cannot be written.
    std::unique_ptr<JournalWriter> openJournal(std::size_t restoredEvents,
                                               JournalWriter::WriteFunction write = {}) const;

private:
    // The names tried for a journal kept aside, in order.
    std::vector<std::filesystem::path> asideNames(const std::string& stamp) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_journal;
};

} // namespace files
