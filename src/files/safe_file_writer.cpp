#include "safe_file_writer.h"

#include "disk_sync.h"
#include "path_text.h"
#include "save_target.h"
#include "system_error.h"

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace files {

namespace {

namespace fs = std::filesystem;

// A chain of more links than this is taken for a loop, as the system does.
constexpr int kMaxLinks = 40;
// Attempts at a temporary name before the save gives up.
constexpr int kMaxNameAttempts = 100;

bool writeWithStdio(std::FILE* file, std::string_view block) {
    return std::fwrite(block.data(), 1, block.size(), file) == block.size();
}

// Follows a link at `path` to the file it names, a relative one from the
// link's own folder, through any chain of links, also when the last one names
// nothing yet: `path` becomes the file a save writes. Nothing on success,
// else why the path cannot be followed (and the system's words for it).
std::optional<SaveError> followLinks(fs::path& path, std::string& systemText) {
    for (int links = 0;; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (status.type() == fs::file_type::not_found)
            return std::nullopt;
        if (ec)
            systemText = ec.message();
        if (ec == std::errc::too_many_symbolic_link_levels)
            return SaveError::LinkLoop; // a loop among the folders on the way
        if (ec)
            return SaveError::PathUnusable;
        if (status.type() != fs::file_type::symlink)
            return std::nullopt;
        if (links == kMaxLinks)
            return SaveError::LinkLoop;
        const fs::path content = fs::read_symlink(path, ec);
        if (ec) {
            systemText = ec.message();
            return SaveError::PathUnusable;
        }
        path = content.is_absolute() ? content : path.parent_path() / content;
    }
}

// Why a save to what lies at the target is refused, if it is.
std::optional<SaveError> refusal(TargetKind kind) {
    switch (kind) {
    case TargetKind::Missing:
    case TargetKind::WritableFile:
        return std::nullopt;
    case TargetKind::NotRegularFile:
        return SaveError::TargetNotRegularFile;
    case TargetKind::NotWritable:
        return SaveError::TargetNotWritable;
    case TargetKind::Unusable:
        break;
    }
    return SaveError::PathUnusable;
}

// A short hidden name, so that a temporary file fits wherever its target
// does, whatever the target's own name; created exclusively, so a clash
// only costs another attempt.
std::string temporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string name = ".zintu-";
    for (int i = 0; i < 6; ++i)
        name.push_back(kLetters[generator() % (sizeof kLetters - 1)]);
    return name;
}

// Writes `bytes` in blocks of kBlockSize through `write`.
bool writeBlocks(const SafeFileWriter::WriteFunction& write, std::FILE* file, std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size(); pos += SafeFileWriter::kBlockSize) {
        if (!write(file, bytes.substr(pos, SafeFileWriter::kBlockSize)))
            return false;
    }
    return true;
}

// Why a write that failed failed, as far as the player can act on it.
SaveError writeError() {
    return lastSystemErrorIsDiskFull() ? SaveError::DiskFull : SaveError::WriteFailed;
}

// Copies the rest of `from` to `to`, counting the bytes in `size`: whether
// every byte read was written; nothing when reading failed.
std::optional<bool> copyStream(std::FILE* from, std::FILE* to, std::uint64_t& size) {
    std::vector<char> buffer(SafeFileWriter::kBlockSize * 16);
    while (true) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), from);
        if (n > 0 && std::fwrite(buffer.data(), 1, n, to) != n)
            return false;
        size += n;
        if (n < buffer.size())
            break;
    }
    if (std::ferror(from))
        return std::nullopt;
    return true;
}

// Creates a new file in `folder`: `first` when it is given and free, else
// the first free of short hidden names. Why not, on failure.
std::optional<SaveError> createInFolder(const fs::path& folder, const fs::path& first, std::FILE*& file,
                                        fs::path& path, std::string& systemText) {
    file = nullptr;
    if (!first.empty()) {
        path = folder / first;
        bool nameTaken = false;
        file = createNewFile(path, nameTaken);
        if (file)
            return std::nullopt;
    }
    for (int attempt = 0; attempt < kMaxNameAttempts && !file; ++attempt) {
        path = folder / temporaryName();
        bool nameTaken = false;
        clearSystemError();
        file = createNewFile(path, nameTaken);
        if (!file && !nameTaken) {
            systemText = lastSystemErrorText();
            return lastSystemErrorIsDiskFull() ? SaveError::DiskFull : SaveError::FolderNotWritable;
        }
    }
    if (!file)
        return SaveError::NoTemporaryName;
    return std::nullopt;
}

} // namespace

SafeFileWriter::SafeFileWriter() : m_write(writeWithStdio) {}

SafeFileWriter::SafeFileWriter(WriteFunction write) : m_write(write ? std::move(write) : writeWithStdio) {}

std::optional<SaveError> SafeFileWriter::write(const fs::path& chosen, std::string_view bytes,
                                               std::string* systemText) const {
    std::string text;
    const std::optional<SaveError> error = writeTo(chosen, bytes, text);
    if (error && systemText)
        *systemText = std::move(text);
    return error;
}

std::optional<SaveError> SafeFileWriter::writeTo(const fs::path& chosen, std::string_view bytes,
                                                 std::string& systemText) const {
    if (chosen.filename().empty())
        return SaveError::NoFileName;
    fs::path target = chosen;
    if (const std::optional<SaveError> error = followLinks(target, systemText))
        return error;
    if (target.filename().empty())
        return SaveError::NoFileName;
    clearSystemError();
    const TargetCheck check = checkSaveTarget(target);
    if (const std::optional<SaveError> error = refusal(check.kind)) {
        // Only a look that failed has the system's words; a folder there does not.
        if (check.kind == TargetKind::Unusable || check.kind == TargetKind::NotWritable)
            systemText = lastSystemErrorText();
        return error;
    }

    // A rename would split a file of several names, or give another user's
    // file to this one: such a file is written in place.
    const bool replacing = check.kind == TargetKind::WritableFile;
    if (replacing && (check.replaced.links > 1 || !check.replaced.ownerCanBeHandedOn))
        return rewriteInPlace(target, bytes, check.replaced, systemText);
    const fs::path folder = target.parent_path();
    fs::path temporary;
    bool ownerKept = true;
    if (const std::optional<SaveError> error =
            writeTemporary(folder, bytes, replacing ? &check : nullptr, temporary, systemText, ownerKept))
        return error;
    if (!ownerKept)
        return rewriteInPlace(target, bytes, check.replaced, systemText);
    clearSystemError();
    if (!replaceFile(temporary, target)) {
        systemText = lastSystemErrorText();
        std::error_code ec;
        fs::remove(temporary, ec);
        return SaveError::ReplaceFailed;
    }
    // Makes the rename itself durable; a failure here does not undo the save.
    syncFolder(folder);
    return std::nullopt;
}

std::optional<fs::path> SafeFileWriter::writeNew(std::span<const fs::path> names,
                                                 std::string_view bytes) const {
    if (names.empty())
        return std::nullopt;
    const fs::path folder = names.front().parent_path();
    fs::path temporary;
    std::string systemText;
    bool ownerKept = true;
    if (writeTemporary(folder, bytes, nullptr, temporary, systemText, ownerKept))
        return std::nullopt;
    const std::optional<fs::path> name = renameToFreeName(temporary, names);
    if (!name) {
        std::error_code ec;
        fs::remove(temporary, ec);
    }
    return name;
}

std::optional<fs::path> renameToFreeName(const fs::path& from, std::span<const fs::path> names) {
    for (const fs::path& name : names) {
        bool nameTaken = false;
        if (renameWithoutReplacing(from, name, nameTaken)) {
            syncFolder(from.parent_path());
            return name;
        }
        if (!nameTaken)
            break;
    }
    return std::nullopt;
}

std::optional<SaveError> SafeFileWriter::writeTemporary(const fs::path& folder, std::string_view bytes,
                                                        const TargetCheck* takeOver, fs::path& temporary,
                                                        std::string& systemText, bool& ownerKept) const {
    std::FILE* file = nullptr;
    if (const std::optional<SaveError> error = createInFolder(folder, {}, file, temporary, systemText))
        return error;
    ownerKept = !takeOver || takeOverFrom(takeOver->replaced, file);
    if (!ownerKept) {
        std::fclose(file);
        std::error_code ec;
        fs::remove(temporary, ec);
        return std::nullopt;
    }

    clearSystemError();
    bool written = writeBlocks(m_write, file, bytes);
    written = written && flushToDisk(file);
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        const SaveError error = writeError();
        systemText = lastSystemErrorText();
        std::error_code ec;
        fs::remove(temporary, ec);
        return error;
    }
    return std::nullopt;
}

std::optional<SaveError> SafeFileWriter::rewriteInPlace(const fs::path& target, std::string_view bytes,
                                                        const ReplacedFile& replaced,
                                                        std::string& systemText) const {
    clearSystemError();
    std::FILE* file = openInPlace(target);
    if (!file) {
        systemText = lastSystemErrorText();
        return SaveError::TargetNotReadable;
    }
    const fs::path folder = target.parent_path();

    // 1. The copy of the old content, on the disk before the file changes.
    std::FILE* copy = nullptr;
    fs::path copyPath;
    fs::path copyName = target.filename();
    copyName += kInPlaceCopySuffix;
    if (const std::optional<SaveError> error = createInFolder(folder, copyName, copy, copyPath, systemText)) {
        std::fclose(file);
        return error;
    }
    // Readable by no group and no other user the old file was not readable
    // by; its owner, this process, may read it back and write it.
    ReplacedFile copyMode = replaced;
    copyMode.permissions = (replaced.permissions & 0077u) | 0600u;
    takeOverFrom(copyMode, copy);
    const auto removeCopy = [&] {
        std::error_code ec;
        fs::remove(copyPath, ec);
        syncFolder(folder);
    };
    clearSystemError();
    std::uint64_t oldSize = 0;
    const std::optional<bool> readWhole = copyStream(file, copy, oldSize);
    bool copied = readWhole.value_or(false) && flushToDisk(copy);
    copied = (std::fclose(copy) == 0) && copied;
    if (!copied) {
        const SaveError error = !readWhole ? SaveError::TargetNotReadable : writeError();
        systemText = lastSystemErrorText();
        std::fclose(file);
        removeCopy();
        return error;
    }
    syncFolder(folder);

    // 2. The file itself, from its start.
    clearSystemError();
    bool written = std::fseek(file, 0, SEEK_SET) == 0 && writeBlocks(m_write, file, bytes) &&
                   cutTo(file, bytes.size()) && flushToDisk(file);
    if (written) {
        std::fclose(file);
        removeCopy();
        return std::nullopt;
    }
    const SaveError error = writeError();
    systemText = lastSystemErrorText();

    // 3. Failed: the old content back, from the copy.
    bool restored = false;
    if (std::FILE* from = openInPlace(copyPath)) {
        std::uint64_t size = 0;
        restored = std::fseek(file, 0, SEEK_SET) == 0 && copyStream(from, file, size).value_or(false) &&
                   size == oldSize && cutTo(file, oldSize) && flushToDisk(file);
        std::fclose(from);
    }
    restored = (std::fclose(file) == 0) && restored;
    if (!restored) {
        systemText += (systemText.empty() ? "" : "; ") + std::string("the old content is kept in \"") +
                      utf8TextOf(copyPath) + "\"";
        return SaveError::RewriteFailed;
    }
    removeCopy();
    return error;
}

const char* saveErrorText(SaveError error) {
    switch (error) {
    case SaveError::NoFileName:
        return "the path names a folder, not a file";
    case SaveError::PathUnusable:
        return "the system cannot look at the path (a name too long, or a folder on the way that may not "
               "be searched or is a file)";
    case SaveError::LinkLoop:
        return "the links from the path run in a loop";
    case SaveError::TargetNotRegularFile:
        return "a folder, a named pipe or a device lies at the target";
    case SaveError::TargetNotWritable:
        return "the file there may not be written";
    case SaveError::FolderNotWritable:
        return "the target's folder is missing or takes no new file";
    case SaveError::NoTemporaryName:
        return "every name tried for the temporary file was taken";
    case SaveError::WriteFailed:
        return "writing the temporary file (or the file in place) or putting it on the disk failed";
    case SaveError::DiskFull:
        return "the disk, or the user's share of it, is full";
    case SaveError::ReplaceFailed:
        return "the temporary file could not be renamed to the target";
    case SaveError::TargetNotReadable:
        return "the file must be written in place (it has a second name, or an owner or group a new file "
               "could not have) but may not be read, so no copy of it can be kept first";
    case SaveError::RewriteFailed:
        return "writing the file in place failed and its old content could not be written back";
    }
    return "an unknown reason";
}

const char* saveErrorSentence(SaveError error) {
    switch (error) {
    case SaveError::NoFileName:
        return "Der Name nennt einen Ordner, keine Datei.";
    case SaveError::PathUnusable:
        return "Der Pfad l\u00E4sst sich nicht verwenden: ein Name ist zu lang, oder ein Ordner auf dem Weg "
               "darf nicht ge\u00F6ffnet werden oder ist eine Datei.";
    case SaveError::LinkLoop:
        return "Die Verkn\u00FCpfungen auf dem Weg dorthin f\u00FChren im Kreis.";
    case SaveError::TargetNotRegularFile:
        return "Dort liegt keine gew\u00F6hnliche Datei, sondern ein Ordner, eine Pipe oder ein Ger\u00E4t.";
    case SaveError::TargetNotWritable:
        return "Die Datei dort darf nicht geschrieben werden (schreibgesch\u00FCtzt, oder sie geh\u00F6rt "
               "einem anderen Benutzer, oder ein anderes Programm h\u00E4lt sie offen).";
    case SaveError::FolderNotWritable:
        return "Der Ordner fehlt, oder in ihm darf keine neue Datei angelegt werden.";
    case SaveError::NoTemporaryName:
        return "Im Ordner war kein Name f\u00FCr die Zwischendatei frei.";
    case SaveError::WriteFailed:
        return "Das Schreiben auf den Datentr\u00E4ger ist fehlgeschlagen.";
    case SaveError::DiskFull:
        return "Der Datentr\u00E4ger ist voll. Bitte Platz schaffen oder einen anderen Ordner w\u00E4hlen.";
    case SaveError::ReplaceFailed:
        return "Die neue Datei konnte nicht an die Stelle der alten treten; die alte ist unver\u00E4ndert.";
    case SaveError::TargetNotReadable:
        return "Die Datei hat einen zweiten Namen oder geh\u00F6rt einem anderen Benutzer und kann darum nur "
               "an Ort und Stelle \u00FCberschrieben werden; dazu muss sie vorher kopiert werden, aber sie "
               "darf nicht gelesen werden.";
    case SaveError::RewriteFailed:
        return "Die Datei konnte nicht ganz geschrieben werden, und ihr alter Inhalt lie\u00DF sich nicht "
               "zur\u00FCckschreiben. Er liegt unver\u00E4ndert in der Kopie daneben, deren Name auf "
               "\u201E.zintu-sicherung\u201C endet.";
    }
    return "Der Grund ist unbekannt.";
}

std::string notWrittenLine(const std::filesystem::path& target, SaveError error) {
    return "Die Datei \u201E" + utf8TextOf(target) + "\u201C konnte nicht geschrieben werden. " +
           saveErrorSentence(error) + "\n";
}

std::string saveFailureText(const std::filesystem::path& target, SaveError error,
                            const std::string& systemText) {
    std::string text = "saving \"" + utf8TextOf(target) + "\" failed: " + saveErrorText(error);
    if (!systemText.empty())
        text += " (" + systemText + ")";
    return text;
}

} // namespace files
