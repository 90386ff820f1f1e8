#pragma once

// The session journal over a run of the program: at start, what becomes of
// the journal of a session that did not end with "Beenden" and "Ja"; during
// the session, the writing of its events; at the end, the mark that it ended
// properly. Each running program holds a journal of its own, which no other
// one touches. When the journal cannot be written the program works on
// without it, after one warning.

#include "analysis/diagnostics.h"
#include "analysis/journal_event.h"
#include "analysis/platform.h"
#include "journal_file.h"
#include "journal_lock.h"
#include "session_store.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace files {

// The title of the question whether to restore the last session.
inline constexpr const char* kRestoreTitle = " Sitzung wiederherstellen ";

class SessionKeeping {
public:
    // `folder` is the data folder; nothing when the system names none.
    // `write` writes the journal's bytes (tests hand in one that fails).
    // `diagnostics` notes why the journal could not be kept or written, and
    // the damage found in the last session's journal.
    SessionKeeping(std::optional<std::filesystem::path> folder, analysis::MessageBoxService& messages,
                   JournalWriter::WriteFunction write = {},
                   analysis::Diagnostics& diagnostics = analysis::noDiagnostics());

    // At start: takes a journal that no other running program holds; when
    // it holds a session that did not end properly, asks whether to restore
    // it. A journal not restored, or damaged, is kept beside the new one
    // under a name with `stamp` (date and time); one whose question was
    // closed without an answer stays as it is, to be offered at the next
    // start, and this session gets a journal of its own. In a folder where
    // no journal can be held (it cannot be written), the journal of the last
    // session is offered all the same and restored without a journal. No
    // exception leaves it: a journal it cannot deal with is taken as one
    // that cannot be used. Returns the events of the session to restore,
    // none for a fresh start.
    std::vector<analysis::JournalEvent> start(const std::string& stamp);

    // Where this session's events go; null without a journal.
    analysis::EventLog* journal() { return m_writer.get(); }

    // The file of this session's journal; empty without one.
    std::filesystem::path journalPath() const;

    // The events appended between these go to the disk together: those of
    // one command, a replay or a step with all its spins.
    void beginBatch();
    void endBatch();

    // After each command, with the number of spins the form shows then: one
    // warning when the journal could not be written (a full disk), saying up
    // to which spin the session is kept (the spins shown after the last
    // command written whole); nothing is written after that.
    void warnIfWritingFailed(int spinsShown);

    // "Beenden" answered with "Ja": the next start asks nothing. When the
    // end line cannot be written, the journal is removed instead.
    void markSessionEnded();

    // Rewrites this session's journal as the version line and `events`
    // (compacted, say): through a temporary file in the same folder, put on
    // the disk, then renamed over the journal, which is appended to from
    // then on. False when that failed; the journal is then as it was and
    // writing goes on.
    bool replaceJournal(std::span<const analysis::JournalEvent> events);

private:
    enum class Choice { PreferUnfinished, NewOnly };
    bool claimJournal(Choice choice, int skipped);
    std::vector<analysis::JournalEvent> startJournal(const std::string& stamp);
    analysis::MessageAnswer askToRestore(const JournalContents& contents, int spins);
    std::vector<analysis::JournalEvent> restoreOrKeepAside(const JournalFile& last, const std::string& stamp);
    std::vector<analysis::JournalEvent> restoreWithoutJournal(const JournalFile& last);
    void beginNewJournal();
    // The one warning that the session goes on without a journal; `why`
    // goes to the diagnostics. A full disk is named in the warning.
    void warnWithoutJournal(bool lastJournalKept, const std::string& why, bool diskFull = false);
    // Notes the damage, or the torn last line, of the journal read at `path`.
    void noteDamage(const std::filesystem::path& path, const JournalFile& file);
    std::string keepAsideFailure() const;

    std::optional<std::filesystem::path> m_folder;
    analysis::MessageBoxService& m_messages;
    analysis::Diagnostics& m_diagnostics;
    JournalWriter::WriteFunction m_write;
    std::optional<SessionStore> m_store; // the journal this program holds
    int m_instance = 0;
    // The lock file of the first journal could not be opened at all.
    bool m_firstJournalUnlockable = false;
    std::unique_ptr<JournalLock> m_lock;
    // What the journal held when it was claimed.
    JournalLook m_claimedLook;
    std::unique_ptr<JournalWriter> m_writer;
    // The spins the form showed after the last command written whole.
    int m_spinsKept = 0;
    bool m_warned = false;
};

} // namespace files
