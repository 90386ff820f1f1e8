#include "journal_file.h"

#include "append_file.h"
#include "disk_sync.h"

#include <fstream>
#include <iterator>

namespace files {

namespace {

bool writeWithStdio(std::FILE* file, std::string_view block) {
    return std::fwrite(block.data(), 1, block.size(), file) == block.size();
}

} // namespace

std::optional<JournalFile> readJournalFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;

    JournalFile file;
    std::string_view events = text;
    // The end line is the last line of an ended session.
    const std::string endLine = std::string("\n") + std::string(kSessionEndLine) + "\n";
    if (events.size() >= endLine.size() && events.substr(events.size() - endLine.size()) == endLine) {
        file.ended = true;
        events.remove_suffix(endLine.size() - 1);
    }
    file.contents = parseJournal(events);
    return file;
}

std::unique_ptr<JournalWriter> JournalWriter::open(const std::filesystem::path& path,
                                                   std::size_t eventsBefore, WriteFunction write) {
    std::FILE* file = openForAppending(path);
    if (!file)
        return nullptr;
    std::unique_ptr<JournalWriter> writer(
        new JournalWriter(file, eventsBefore, write ? std::move(write) : WriteFunction(writeWithStdio)));
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 && !ec) {
        writer->m_pending = std::string(kJournalVersionLine) + "\n";
        writer->writePending();
        if (writer->failed())
            return nullptr;
    }
    return writer;
}

JournalWriter::JournalWriter(std::FILE* file, std::size_t eventsBefore, WriteFunction write)
    : m_file(file), m_events(eventsBefore), m_write(std::move(write)) {}

JournalWriter::~JournalWriter() {
    std::fclose(m_file);
}

void JournalWriter::append(analysis::JournalEvent event) {
    ++m_events;
    if (m_failed)
        return;
    m_pending += journalLine(event);
    m_pending += '\n';
    if (m_batchDepth == 0)
        writePending();
}

void JournalWriter::endBatch() {
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        writePending();
}

void JournalWriter::markSessionEnded() {
    if (m_failed)
        return;
    m_pending += kSessionEndLine;
    m_pending += '\n';
    writePending();
}

void JournalWriter::writePending() {
    if (m_pending.empty() || m_failed)
        return;
    m_failed = !(m_write(m_file, m_pending) && flushToDisk(m_file));
    m_pending.clear();
}

} // namespace files
