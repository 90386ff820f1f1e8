#pragma once

// The session journal over a run of the program: at start, what becomes of
// the journal of a session that did not end with "Beenden" and "Ja"; during
// the session, the writing of its events; at the end, the mark that it ended
// properly. When the journal cannot be written the program works on without
// it, after one warning.

#include "analysis/journal_event.h"
#include "analysis/platform.h"
#include "journal_file.h"
#include "session_store.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace files {

// The title of the question whether to restore the last session.
inline constexpr const char* kRestoreTitle = " Wiederherstellen";

class SessionKeeping {
public:
    // `folder` is the data folder; nothing when the system names none.
    SessionKeeping(std::optional<std::filesystem::path> folder, analysis::MessageBoxService& messages,
                   JournalWriter::WriteFunction write = {});

    // At start: when the last session did not end properly, asks whether to
    // restore it; a journal not restored, or damaged, is kept beside the new
    // one under a name with `stamp` (date and time). Then opens this
    // session's journal. Returns the events of the session to restore, none
    // for a fresh start.
    std::vector<analysis::JournalEvent> start(const std::string& stamp);

    // Where this session's events go; null without a journal.
    analysis::EventLog* journal() { return m_writer.get(); }

    // The events appended between these go to the disk together: those of
    // one command, a replay or a step with all its spins.
    void beginBatch();
    void endBatch();

    // After each command: one warning when the journal could not be written
    // (a full disk); nothing is written after that.
    void warnIfWritingFailed();

    // "Beenden" answered with "Ja": the next start asks nothing.
    void markSessionEnded();

private:
    std::vector<analysis::JournalEvent> askToRestore(const JournalFile& last, const std::string& stamp,
                                                     bool& rewrite);
    void warnWithoutJournal();

    std::optional<SessionStore> m_store;
    analysis::MessageBoxService& m_messages;
    JournalWriter::WriteFunction m_write;
    std::unique_ptr<JournalWriter> m_writer;
    bool m_warned = false;
};

} // namespace files
