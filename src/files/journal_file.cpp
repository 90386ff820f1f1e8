/*
 * Moves the session journal between disk and memory. Reading streams the file through a
 * JournalParser, which yields the events and whether the session was ended. JournalWriter gathers
 * lines in m_pending and hands them to writePending, after each event outside a batch and at the
 * outermost end of one. m_failed binds its methods together: once it is set no more lines are
 * written, though append still counts events. A rewrite closes the file, replaces it and opens it
 * again for appending.
 */
#include "journal_file.h"

#include "append_file.h"
#include "disk_sync.h"
#include "path_text.h"
#include "regular_file.h"
#include "safe_file_writer.h"
#include "system_error.h"

#include <array>
#include <system_error>

namespace files {

namespace {

bool writeWithStdio(std::FILE* file, std::string_view block) {
    return std::fwrite(block.data(), 1, block.size(), file) == block.size();
}

} // namespace

std::optional<JournalFile> readJournalFile(const std::filesystem::path& path) {
    const std::unique_ptr<FileByteSource> source = openRegularFile(path);
    if (!source)
        return std::nullopt;
    // Read in pieces: a long journal is compacted as it is read.
    JournalParser parser(kSessionEndLine);
    std::array<char, 65536> buffer{};
    while (const std::size_t n = source->read(buffer.data(), buffer.size()))
        parser.read(std::string_view(buffer.data(), n));
    // A result of 0 ends the loop whether or not the read went wrong, so the source is asked here;
    // a journal cut short by an error must not pass for a whole one.
    if (source->failed())
        return std::nullopt;
    JournalFile file;
    file.contents = parser.finish();
    file.ended = file.contents.ended;
    return file;
}

JournalPlace journalPlaceOf(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Asked before ec, because a missing file may set ec as well and would then come out as
    // Unusable.
    if (status.type() == std::filesystem::file_type::not_found)
        return JournalPlace::Empty;
    if (ec || status.type() != std::filesystem::file_type::regular)
        return JournalPlace::Unusable;
    return JournalPlace::RegularFile;
}

std::string journalText(std::span<const analysis::JournalEvent> events) {
    std::string text = std::string(kJournalVersionLine) + "\n";
    for (const analysis::JournalEvent& event : events) {
        text += journalLine(event);
        text += '\n';
    }
    return text;
}

std::unique_ptr<JournalWriter> JournalWriter::open(const std::filesystem::path& path,
                                                   std::size_t eventsBefore, WriteFunction write) {
    std::FILE* file = openForAppending(path);
    if (!file)
        return nullptr;
    std::unique_ptr<JournalWriter> writer(new JournalWriter(
        file, path, eventsBefore, write ? std::move(write) : WriteFunction(writeWithStdio)));
    std::error_code ec;
    // A size that cannot be read leaves the file as it is, so that no second version line lands
    // behind existing events.
    if (std::filesystem::file_size(path, ec) == 0 && !ec) {
        writer->m_pending = std::string(kJournalVersionLine) + "\n";
        writer->writePending();
        if (writer->failed())
            return nullptr;
    }
    return writer;
}

JournalWriter::JournalWriter(std::FILE* file, std::filesystem::path path, std::size_t eventsBefore,
                             WriteFunction write)
    : m_file(file), m_path(std::move(path)), m_events(eventsBefore), m_write(std::move(write)) {}

JournalWriter::~JournalWriter() {
    if (m_file)
        std::fclose(m_file);
}

void JournalWriter::append(analysis::JournalEvent event) {
    // Counted before the failure test, so size() follows the session even when its events no
    // longer reach the disk.
    ++m_events;
    if (m_failed)
        return;
    m_pending += journalLine(event);
    m_pending += '\n';
    if (m_batchDepth == 0)
        writePending();
}

void JournalWriter::endBatch() {
    // Two nested batches take the depth through 1, 2, 1, 0, and only the last end writes; an end
    // without a begin is ignored and cannot take the depth below 0.
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        writePending();
}

bool JournalWriter::markSessionEnded() {
    if (m_failed)
        return false;
    m_pending += kSessionEndLine;
    m_pending += '\n';
    writePending();
    return !m_failed;
}

bool JournalWriter::replaceEvents(std::span<const analysis::JournalEvent> events) {
    // Only between batches: a batch goes to the disk whole or not at all.
    if (m_batchDepth != 0)
        return false;
    writePending();
    if (m_failed || !m_file)
        return false;
    // Closed before the rename: Windows renames nothing over an open file.
    std::fclose(m_file);
    std::string systemText;
    const std::optional<SaveError> error =
        SafeFileWriter(m_write).write(m_path, journalText(events), &systemText);
    if (error) {
        m_lastFailure = saveFailureText(m_path, *error, systemText);
        m_diskFull = *error == SaveError::DiskFull;
    } else
        m_events = events.size();
    clearSystemError();
    m_file = openForAppending(m_path);
    if (!m_file) {
        m_failed = true;
        noteFailure("opening \"" + utf8TextOf(m_path) + "\" again for appending failed");
    }
    return !error && !m_failed;
}

bool JournalWriter::closeAndRemove() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    // With the writer failed, later appends only count and a later rewrite refuses, so the removed
    // file is not created again.
    m_failed = true;
    std::error_code ec;
    return std::filesystem::remove(m_path, ec) && !ec;
}

void JournalWriter::writePending() {
    if (m_pending.empty() || m_failed || !m_file)
        return;
    clearSystemError();
    // A block counts as written only once it is flushed too; after a short write the flush is
    // skipped, so that it cannot replace the system error of the write.
    m_failed = !(m_write(m_file, m_pending) && flushToDisk(m_file));
    if (m_failed)
        noteFailure("writing to \"" + utf8TextOf(m_path) + "\" failed");
    m_pending.clear();
}

void JournalWriter::noteFailure(std::string what) {
    m_diskFull = lastSystemErrorIsDiskFull();
    const std::string systemText = lastSystemErrorText();
    m_lastFailure = systemText.empty() ? std::move(what) : what + " (" + systemText + ")";
}

} // namespace files
