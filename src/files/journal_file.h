#pragma once

// The session journal on disk: read at start, appended to during the session.

#include "analysis/journal_event.h"
#include "journal_format.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace files {

// The line that ends a session closed with "Beenden" and "Ja".
inline constexpr std::string_view kSessionEndLine = "end";

// A journal file as read: its contents, and whether its session was ended
// with "Beenden" (its last line is kSessionEndLine).
struct JournalFile {
    JournalContents contents;
    bool ended = false;
};

// Reads the journal at `path` (a link followed) when it is a regular file;
// nothing when there is none there, it is something else (a folder, a named
// pipe: neither read nor waited for) or it cannot be read.
std::optional<JournalFile> readJournalFile(const std::filesystem::path& path);

// What lies at a journal's place.
enum class JournalPlace {
    Empty,       // nothing: a journal can be begun there
    RegularFile, // a file (a link to one followed)
    Unusable,    // a folder, a named pipe, a device, or a path the system cannot look at
};
JournalPlace journalPlaceOf(const std::filesystem::path& path);

// The whole text of a journal of these events, version line first.
std::string journalText(std::span<const analysis::JournalEvent> events);

// Appends the events of a session to the journal file. An event is written
// and put on the disk as soon as it is appended, so that a typed spin
// survives a power cut; the events of a batch (a replay, a step) are written
// together when the batch ends. A write that fails stops all further writing.
class JournalWriter : public analysis::EventLog {
public:
    // Writes one block of bytes; false when not every byte could be written.
    // The default writes with fwrite; a test hands in one that fails.
    using WriteFunction = std::function<bool(std::FILE* file, std::string_view block)>;

    // Opens the journal at `path` for appending, writing the version line
    // into a new or empty file; `eventsBefore` events are in it already.
    // Nothing when the file cannot be opened or its version line not written.
    static std::unique_ptr<JournalWriter> open(const std::filesystem::path& path,
                                               std::size_t eventsBefore = 0, WriteFunction write = {});
    ~JournalWriter() override;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void append(analysis::JournalEvent event) override;
    std::size_t size() const override { return m_events; }

    // Events appended between these go to the disk together at the end.
    // Batches may nest; the outermost end writes.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

    // Writes the line that marks the session as ended with "Beenden"; false
    // when it could not be written.
    bool markSessionEnded();

    // Puts the version line and `events` in the place of the journal, as
    // SafeFileWriter saves a file (a temporary file beside it, put on the
    // disk, then renamed over the journal; a link followed, the permissions
    // kept); the journal is appended to from then on. Only between batches.
    // False when that failed or a batch is open: the journal is then as it
    // was, and is appended to as before (unless it cannot be opened again,
    // which fails the writer).
    bool replaceEvents(std::span<const analysis::JournalEvent> events);

    // Lets go of the file, and removes it: the session needs no journal.
    bool closeAndRemove();

    // True once a write failed.
    bool failed() const { return m_failed; }
    // What failed last (a write, a rewrite), with the system's words for it
    // where it gave any, for the diagnostics; empty while nothing did.
    const std::string& lastFailure() const { return m_lastFailure; }
    // Whether that failure was a full disk (or the user's share of it).
    bool failedForAFullDisk() const { return m_diskFull; }

private:
    JournalWriter(std::FILE* file, std::filesystem::path path, std::size_t eventsBefore, WriteFunction write);
    void writePending();
    // Keeps `what` failed as the last failure, with the system's words.
    void noteFailure(std::string what);

    std::FILE* m_file;
    std::filesystem::path m_path;
    std::size_t m_events;
    WriteFunction m_write;
    std::string m_pending;
    int m_batchDepth = 0;
    bool m_failed = false;
    std::string m_lastFailure;
    bool m_diskFull = false;
};

} // namespace files
