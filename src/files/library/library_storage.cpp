/*
 * Guards and carries out the disk work behind every change of a library. A change first takes the
 * lock and keeps the returned object while it writes; the writing function itself does not ask
 * whether the lock is held. Writing goes to a temporary file that takes the target's place only
 * when it is complete, and reading sorts its result into read, missing, no file and unreadable.
 * Both the lock's and the reader's failures are told apart by one shared look at what lies at the
 * path.
 */
#include "library_storage.h"

#include "files/disk_sync.h"
#include "files/path_text.h"
#include "files/regular_file.h"
#include "files/save_target.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace files {

namespace {

namespace fs = std::filesystem;

// How long a change waits for another program's change to end.
constexpr auto kLockPatience = std::chrono::seconds(3);

} // namespace

std::string quotedPath(const fs::path& path) {
    return "\u201E" + utf8TextOf(path) + "\u201C";
}

std::string whatLiesAt(const fs::path& path) {
    std::error_code ec;
    // The status follows links, so a link to a folder counts as a folder. A failed look (type
    // none) gives the empty text too, so that missing rights are not reported as a wrong kind of
    // thing.
    switch (fs::status(path, ec).type()) {
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return "ein Ordner";
    case fs::file_type::fifo:
        return "eine benannte Pipe (FIFO)";
    case fs::file_type::block:
    case fs::file_type::character:
        return "ein Ger\u00E4t";
    case fs::file_type::socket:
        return "ein Socket";
    case fs::file_type::symlink:
    case fs::file_type::unknown:
        break;
    }
    return "etwas anderes als eine Datei";
}

std::unique_ptr<JournalLock> lockLibrary(const fs::path& folder, const ChangeStepHook& hook,
                                         std::string& error) {
    const fs::path lockPath = folder / fs::path(kLockFileName);
    // A steady clock keeps the wait at three seconds even when the system time is set meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        LockOutcome outcome = LockOutcome::Unusable;
        std::unique_ptr<JournalLock> held = holdJournalLock(lockPath, outcome);
        if (held) {
            if (hook)
                hook("locked");
            return held;
        }
        // Waiting would not help here, so this ends at once; the other outcomes are tried again
        // until the patience runs out.
        if (outcome == LockOutcome::Unusable) {
            const std::string kind = whatLiesAt(lockPath);
            error = "Die Bibliothek im Ordner " + quotedPath(folder) +
                    " kann nicht ge\u00E4ndert werden: ihre Sperrdatei " + quotedPath(lockPath) +
                    (kind.empty() ? std::string(" l\u00E4sst sich nicht anlegen.")
                                  : " ist keine Datei, sondern " + kind + ".");
            return nullptr;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            error =
                "Die Bibliothek wird gerade von einem anderen laufenden Zintu ge\u00E4ndert. Bitte gleich "
                "noch einmal versuchen.";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool writeLibraryFile(const fs::path& target, std::string_view bytes, const std::string& stepName,
                      const ChangeStepHook& hook) {
    fs::path temporary = target;
    temporary += fs::path(kTemporaryEnding);
    std::error_code ec;
    // A killed change may have left its temporary file; it goes first so that the name is free for
    // a new one.
    fs::remove(temporary, ec);
    bool nameTaken = false;
    std::FILE* file = createNewFile(temporary, nameTaken);
    if (file == nullptr)
        return false;
    // Two halves let the hook act while the file is incomplete: 5 bytes go as 2 and 3. The flush
    // between them hands the first half to the system before the hook runs.
    const std::size_t half = bytes.size() / 2;
    bool written = std::fwrite(bytes.data(), 1, half, file) == half;
    if (written) {
        std::fflush(file);
        if (hook)
            hook(stepName + "-half-written");
        written = std::fwrite(bytes.data() + half, 1, bytes.size() - half, file) == bytes.size() - half;
    }
    // Both calls stand left of "&&" so that they run after a failed write as well; otherwise the
    // file would stay open.
    written = flushToDisk(file) && written;
    written = std::fclose(file) == 0 && written;
    if (written) {
        if (hook)
            hook(stepName + "-temporary-written");
        written = replaceFile(temporary, target);
    }
    if (!written)
        fs::remove(temporary, ec);
    return written;
}

LibraryFileReading readLibraryFile(const fs::path& path) {
    LibraryFileReading reading;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        reading.outcome = LibraryFileReading::Outcome::Missing;
        return reading;
    }
    // Only a kind known for certain is turned away here, before an open that could block on a
    // pipe. When the look itself failed, the reading below decides.
    if (!ec && status.type() != fs::file_type::regular) {
        reading.outcome = LibraryFileReading::Outcome::NotAFile;
        return reading;
    }
    WholeFile file = readWholeRegularFile(path, kLargestLibraryFile);
    if (file.outcome != WholeFile::Outcome::Read) {
        // Gone or replaced by a folder since it was looked at: as it is now.
        const fs::file_type now = fs::status(path, ec).type();
        reading.outcome = now == fs::file_type::not_found ? LibraryFileReading::Outcome::Missing
                          : whatLiesAt(path).empty()      ? LibraryFileReading::Outcome::Unreadable
                                                          : LibraryFileReading::Outcome::NotAFile;
        return reading;
    }
    reading.outcome = LibraryFileReading::Outcome::Read;
    reading.bytes = std::move(file.bytes);
    return reading;
}

} // namespace files
