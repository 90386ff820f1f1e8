#include "session_store.h"

#include "regular_file.h"
#include "safe_file_writer.h"

#include <array>
#include <system_error>

namespace files {

namespace fs = std::filesystem;

std::string journalFileNameOf(int instance) {
    if (instance <= 1)
        return kJournalFileName;
    return "sitzung-" + std::to_string(instance) + ".journal";
}

fs::path lockFileOf(const fs::path& journal) {
    fs::path lock = journal;
    lock += ".lock";
    return lock;
}

SessionStore::SessionStore(fs::path folder, const std::string& fileName)
    : m_folder(std::move(folder)), m_journal(m_folder / fileName) {}

JournalLook SessionStore::look() const {
    JournalLook look;
    switch (journalPlaceOf(m_journal)) {
    case JournalPlace::Empty:
        return look;
    case JournalPlace::Unusable:
        look.state = JournalState::Unusable;
        return look;
    case JournalPlace::RegularFile:
        break;
    }
    look.file = readJournalFile(m_journal);
    if (!look.file) {
        look.state = JournalState::Unusable;
        return look;
    }
    const JournalContents& contents = look.file->contents;
    // An ended session is over even if a line in it was damaged since; a
    // file that is no journal from its first line on is not one.
    if (look.file->ended && !(contents.damage && contents.damage->line == 1))
        look.state = JournalState::Ended;
    else if (!contents.events.empty())
        look.state = JournalState::Unfinished;
    else if (contents.damage)
        look.state = JournalState::Damaged;
    else if (contents.tornLastLine)
        look.state = JournalState::Fragment;
    else
        look.state = JournalState::Fresh;
    return look;
}

std::optional<JournalFile> SessionStore::unfinishedSession() const {
    JournalLook last = look();
    if (last.state == JournalState::Unfinished || last.state == JournalState::Fragment ||
        last.state == JournalState::Damaged)
        return std::move(last.file);
    return std::nullopt;
}

std::vector<fs::path> SessionStore::asideNames(const std::string& stamp) const {
    std::vector<fs::path> names;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string suffix = attempt == 1 ? std::string() : "-" + std::to_string(attempt);
        names.push_back(m_folder / ("sitzung-" + stamp + suffix + ".journal"));
    }
    return names;
}

std::optional<fs::path> SessionStore::keepAside(const std::string& stamp) const {
    return renameToFreeName(m_journal, asideNames(stamp));
}

std::optional<fs::path> SessionStore::keepCopyAside(const std::string& stamp,
                                                    JournalWriter::WriteFunction write) const {
    // Read only now: a damaged journal is copied only when its session is
    // restored, and a long one is not kept in memory while it is read.
    const std::unique_ptr<FileByteSource> source = openRegularFile(m_journal);
    if (!source)
        return std::nullopt;
    std::string bytes;
    std::array<char, 65536> buffer{};
    while (const std::size_t n = source->read(buffer.data(), buffer.size()))
        bytes.append(buffer.data(), n);
    if (source->failed())
        return std::nullopt;
    return SafeFileWriter(std::move(write)).writeNew(asideNames(stamp), bytes);
}

std::unique_ptr<JournalWriter> SessionStore::openJournal(std::size_t restoredEvents,
                                                         JournalWriter::WriteFunction write) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (restoredEvents == 0) {
        // Only a new journal without events is appended to, and only an
        // ended one gives way to the new one; any other must have been kept
        // aside first.
        const JournalState state = look().state;
        if (state == JournalState::Ended) {
            fs::remove(m_journal, ec);
            if (ec)
                return nullptr;
        } else if (state != JournalState::None && state != JournalState::Fresh) {
            return nullptr;
        }
    }
    return JournalWriter::open(m_journal, restoredEvents, std::move(write));
}

} // namespace files
