#include "permanence_library.h"

#include "files/disk_sync.h"
#include "files/path_text.h"
#include "library_filter.h"
#include "library_index.h"
#include "library_storage.h"
#include "pack_file.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

namespace files {

namespace {

namespace fs = std::filesystem;

std::string notSaved(const fs::path& file) {
    return "Die \u00C4nderung an der Bibliothek konnte nicht gespeichert werden, weil sich " +
           quotedPath(file) +
           " nicht schreiben lie\u00DF. Die Bibliothek ist, wie sie war. Bitte den freien Platz und die "
           "Rechte "
           "am Ordner pr\u00FCfen.";
}

std::size_t zerosIn(const std::vector<std::uint8_t>& spins) {
    return static_cast<std::size_t>(std::count_if(
        spins.begin(), spins.end(), [](std::uint8_t spin) { return spin == 0 || spin == kDoubleZero; }));
}

// Why a permanence cannot be taken into the library; empty when it can.
std::string refusalOf(const Permanence& permanence, std::size_t place) {
    const std::string which = "Die " + std::to_string(place) + ". Permanenz ";
    for (const std::uint8_t spin : permanence.spins) {
        if (spin > kDoubleZero)
            return which + "enth\u00E4lt den Wert " + std::to_string(spin) +
                   ", der kein Wurf ist. Es wurde nichts aufgenommen.";
    }
    if (!isDayText(permanence.info.date))
        return which + "hat kein Datum der Form JJJJ-MM-TT (\u201E" + permanence.info.date +
               "\u201C). Es wurde nichts aufgenommen.";
    if (!isDayText(permanence.info.importDate))
        return which + "hat kein Einlesedatum der Form JJJJ-MM-TT (\u201E" + permanence.info.importDate +
               "\u201C). Es wurde nichts aufgenommen.";
    return {};
}

} // namespace

struct PermanenceLibrary::Impl {
    fs::path folder;
    fs::path packFolder;
    fs::path indexPath;
    mutable std::string error;
    bool refusesChanges = false;
    bool needsRepair = false;
    LibraryIndex index;
    ChangeStepHook hook;

    void step(const std::string& name) const {
        if (hook)
            hook(name);
    }

    void refuse(std::string why) {
        error = std::move(why);
        refusesChanges = true;
        index = LibraryIndex{};
    }

    // Reads the index from the disk; false (with `error` set) when it is
    // missing, cannot be read or is damaged. `damaged` tells an index that
    // the packs can replace (damaged, no file) from one that only cannot be
    // read now or comes from a newer version.
    bool readIndex(LibraryIndex& into, bool& missing, bool& damaged) const {
        missing = false;
        damaged = false;
        LibraryFileReading file = readLibraryFile(indexPath);
        switch (file.outcome) {
        case LibraryFileReading::Outcome::Read:
            break;
        case LibraryFileReading::Outcome::Missing:
            missing = true;
            error = "Das Verzeichnis der Bibliothek (" + std::string(kIndexFileName) + ") fehlt im Ordner " +
                    quotedPath(folder) + ".";
            return false;
        case LibraryFileReading::Outcome::NotAFile:
            damaged = true;
            error = "Das Verzeichnis der Bibliothek " + quotedPath(indexPath) + " ist keine Datei, sondern " +
                    whatLiesAt(indexPath) + ". Die Bibliothek nimmt keine \u00C4nderungen an.";
            return false;
        case LibraryFileReading::Outcome::Unreadable:
            error = "Das Verzeichnis der Bibliothek " + quotedPath(indexPath) +
                    " kann nicht gelesen werden. Bitte die Rechte an der Datei pr\u00FCfen.";
            return false;
        }
        IndexReading reading = readIndexText(file.bytes);
        if (!reading.refusal.empty()) {
            damaged = !reading.fromNewerVersion;
            error = std::move(reading.refusal);
            return false;
        }
        into = std::move(reading.index);
        return true;
    }

    bool packsPresent() const {
        std::error_code ec;
        for (fs::directory_iterator it(packFolder, ec), end; !ec && it != end; it.increment(ec)) {
            if (packNumberOf(utf8TextOf(it->path().filename())) != 0)
                return true;
        }
        return false;
    }

    std::unique_ptr<JournalLock> lock() const { return lockLibrary(folder, hook, error); }

    // Removes what no entry of `current` uses: pack files of changes that
    // were killed or whose permanences are all removed, temporary files.
    void removeUnused(const LibraryIndex& current) const {
        std::set<std::uint64_t> used;
        for (const SpinPlace& place : current.places)
            used.insert(place.pack);
        std::vector<fs::path> unused;
        std::error_code ec;
        for (fs::directory_iterator it(packFolder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = utf8TextOf(it->path().filename());
            if (name.ends_with(kTemporaryEnding))
                name.resize(name.size() - kTemporaryEnding.size());
            const std::uint64_t pack = packNumberOf(name);
            if (pack != 0 && (!used.contains(pack) || name != utf8TextOf(it->path().filename())))
                unused.push_back(it->path());
        }
        for (const fs::path& path : unused)
            fs::remove(path, ec);
        fs::path indexTemporary = indexPath;
        indexTemporary += fs::path(kTemporaryEnding);
        fs::remove(indexTemporary, ec);
        if (!unused.empty())
            syncFolder(packFolder);
    }

    // The start of every change: the lock, the index as it is on the disk
    // now (another program may have changed it), the unused files removed.
    std::unique_ptr<JournalLock> beginChange() {
        if (refusesChanges)
            return nullptr;
        std::unique_ptr<JournalLock> held = lock();
        if (!held)
            return nullptr;
        LibraryIndex current;
        bool missing = false;
        bool damaged = false;
        if (!readIndex(current, missing, damaged))
            return nullptr;
        index = std::move(current);
        removeUnused(index);
        return held;
    }

    bool writeIndex(const LibraryIndex& next) const {
        if (!writeLibraryFile(indexPath, indexText(next), "index", hook)) {
            error = notSaved(indexPath);
            return false;
        }
        step("index-replaced");
        syncFolder(folder);
        return true;
    }

    // Writes the list at the end of each pack in `packs` again with the
    // entries of `next` whose spins lie there, before `next` replaces the
    // index: a list never names a permanence the index no longer keeps. A
    // pack that cannot be read is left as it is. False when one cannot be
    // written.
    bool writePackLists(const std::set<std::uint64_t>& packs, const LibraryIndex& next) const {
        std::map<std::uint64_t, std::pair<std::vector<LibraryEntry>, std::vector<SpinPlace>>> kept;
        for (std::size_t i = 0; i < next.entries.size(); ++i) {
            if (packs.contains(next.places[i].pack)) {
                kept[next.places[i].pack].first.push_back(next.entries[i]);
                kept[next.places[i].pack].second.push_back(next.places[i]);
            }
        }
        bool written = false;
        for (const std::uint64_t pack : packs) {
            const fs::path packPath = packFolder / fs::path(packFileName(pack));
            LibraryFileReading file = readLibraryFile(packPath);
            if (file.outcome != LibraryFileReading::Outcome::Read)
                continue;
            const PackReading reading = readPack(file.bytes, pack);
            if (reading.spinsEnd == 0)
                continue;
            file.bytes.resize(static_cast<std::size_t>(reading.spinsEnd));
            file.bytes += packListText(kept[pack].first, kept[pack].second, reading.spinsEnd);
            if (!writeLibraryFile(packPath, file.bytes, "pack", hook)) {
                error = notSaved(packPath);
                return false;
            }
            written = true;
        }
        if (written)
            syncFolder(packFolder);
        return true;
    }

    std::size_t placeOf(std::uint64_t id) const {
        const auto found = std::lower_bound(
            index.entries.begin(), index.entries.end(), id,
            [](const LibraryEntry& entry, std::uint64_t wanted) { return entry.id < wanted; });
        return found != index.entries.end() && found->id == id
                   ? static_cast<std::size_t>(found - index.entries.begin())
                   : index.entries.size();
    }
};

PermanenceLibrary::PermanenceLibrary(fs::path folder) : m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    impl.folder = std::move(folder);
    impl.packFolder = impl.folder / fs::path(kPackFolderName);
    impl.indexPath = impl.folder / fs::path(kIndexFileName);
    std::error_code ec;
    if (impl.folder.empty() || (fs::create_directories(impl.packFolder, ec), ec) ||
        !fs::is_directory(impl.packFolder, ec)) {
        if (fs::is_directory(impl.folder, ec) && fs::exists(impl.packFolder, ec))
            impl.refuse("Im Ordner der Bibliothek " + quotedPath(impl.folder) + " ist " +
                        quotedPath(fs::path(kPackFolderName)) +
                        ", wo die W\u00FCrfe liegen, kein Ordner. Die Bibliothek nimmt keine "
                        "\u00C4nderungen an.");
        else
            impl.refuse("Der Ordner der Bibliothek " + quotedPath(impl.folder) +
                        " kann nicht angelegt werden.");
        return;
    }
    bool missing = false;
    bool damaged = false;
    if (impl.readIndex(impl.index, missing, damaged))
        return;
    if (!missing) {
        impl.needsRepair = damaged;
        impl.refuse(impl.error);
        return;
    }
    // A new library gets its empty index at once, so that an index found
    // missing later is a fault and never taken for an empty library.
    if (impl.packsPresent()) {
        impl.needsRepair = true;
        impl.refuse(impl.error +
                    " Der Ordner enth\u00E4lt aber W\u00FCrfe; damit nichts verloren geht, nimmt die "
                    "Bibliothek keine \u00C4nderungen an.");
        return;
    }
    const std::unique_ptr<JournalLock> held = impl.lock();
    if (!held) {
        impl.refuse(impl.error);
        return;
    }
    if (impl.readIndex(impl.index, missing, damaged)) // another program made it meanwhile
        return;
    if (!missing) {
        impl.needsRepair = damaged;
        impl.refuse(impl.error);
        return;
    }
    impl.index = LibraryIndex{};
    if (!impl.writeIndex(impl.index)) {
        impl.refuse(impl.error);
        return;
    }
    impl.error.clear();
}

PermanenceLibrary::~PermanenceLibrary() = default;

const fs::path& PermanenceLibrary::folder() const {
    return m_impl->folder;
}

const std::string& PermanenceLibrary::error() const {
    return m_impl->error;
}

bool PermanenceLibrary::indexNeedsRepair() const {
    return m_impl->needsRepair;
}

const std::vector<LibraryEntry>& PermanenceLibrary::entries() const {
    return m_impl->index.entries;
}

std::vector<LibraryEntry> PermanenceLibrary::list(const LibraryFilter& filter) const {
    if (filter.casino.empty() && filter.table.empty() && filter.fromDate.empty() && filter.toDate.empty())
        return m_impl->index.entries;
    const PreparedFilter prepared(filter);
    std::vector<LibraryEntry> listed;
    for (const LibraryEntry& entry : m_impl->index.entries) {
        if (prepared.matches(entry))
            listed.push_back(entry);
    }
    return listed;
}

std::optional<std::vector<std::uint64_t>> PermanenceLibrary::add(const std::vector<Permanence>& permanences) {
    Impl& impl = *m_impl;
    for (std::size_t i = 0; i < permanences.size(); ++i) {
        std::string refusal = refusalOf(permanences[i], i + 1);
        if (!refusal.empty()) {
            impl.error = std::move(refusal);
            return std::nullopt;
        }
    }
    if (permanences.empty())
        return std::vector<std::uint64_t>{};
    const std::unique_ptr<JournalLock> held = impl.beginChange();
    if (!held)
        return std::nullopt;

    LibraryIndex next = impl.index;
    const std::uint64_t pack = next.nextPack++;
    std::string bytes(kPackMagic);
    std::size_t total = 0;
    for (const Permanence& permanence : permanences)
        total += permanence.spins.size();
    bytes.reserve(bytes.size() + total);
    std::vector<std::uint64_t> ids;
    for (const Permanence& permanence : permanences) {
        LibraryEntry entry;
        entry.id = next.nextId++;
        entry.info = permanence.info;
        entry.spinCount = permanence.spins.size();
        entry.zeroCount = zerosIn(permanence.spins);
        next.places.push_back(SpinPlace{pack, bytes.size()});
        next.entries.push_back(std::move(entry));
        ids.push_back(next.entries.back().id);
        bytes.append(permanence.spins.begin(), permanence.spins.end());
    }

    const std::size_t firstNew = impl.index.entries.size();
    bytes +=
        packListText(std::vector<LibraryEntry>(next.entries.begin() + static_cast<std::ptrdiff_t>(firstNew),
                                               next.entries.end()),
                     std::vector<SpinPlace>(next.places.begin() + static_cast<std::ptrdiff_t>(firstNew),
                                            next.places.end()),
                     bytes.size());
    const fs::path packPath = impl.packFolder / fs::path(packFileName(pack));
    if (!writeLibraryFile(packPath, bytes, "pack", impl.hook)) {
        impl.error = notSaved(packPath);
        return std::nullopt;
    }
    syncFolder(impl.packFolder);
    impl.step("pack-written");
    if (!impl.writeIndex(next)) {
        std::error_code ec;
        fs::remove(packPath, ec);
        return std::nullopt;
    }
    impl.index = std::move(next);
    impl.error.clear();
    return ids;
}

bool PermanenceLibrary::remove(const std::vector<std::uint64_t>& ids) {
    Impl& impl = *m_impl;
    const std::unique_ptr<JournalLock> held = impl.beginChange();
    if (!held)
        return false;
    std::set<std::uint64_t> removed;
    for (const std::uint64_t id : ids) {
        if (impl.placeOf(id) == impl.index.entries.size()) {
            impl.error = "Die Permanenz Nr. " + std::to_string(id) +
                         " gibt es in der Bibliothek nicht. Es wurde nichts entfernt.";
            return false;
        }
        removed.insert(id);
    }
    if (removed.empty()) {
        impl.error.clear();
        return true;
    }
    LibraryIndex next;
    next.nextId = impl.index.nextId;
    next.nextPack = impl.index.nextPack;
    std::set<std::uint64_t> touchedPacks;
    for (std::size_t i = 0; i < impl.index.entries.size(); ++i) {
        if (removed.contains(impl.index.entries[i].id)) {
            touchedPacks.insert(impl.index.places[i].pack);
            continue;
        }
        next.entries.push_back(impl.index.entries[i]);
        next.places.push_back(impl.index.places[i]);
    }
    if (!impl.writePackLists(touchedPacks, next) || !impl.writeIndex(next))
        return false;
    impl.index = std::move(next);
    impl.removeUnused(impl.index);
    impl.error.clear();
    return true;
}

std::optional<Permanence> PermanenceLibrary::load(std::uint64_t id) const {
    const Impl& impl = *m_impl;
    const std::size_t place = impl.placeOf(id);
    if (place == impl.index.entries.size()) {
        impl.error = "Die Permanenz Nr. " + std::to_string(id) + " gibt es in der Bibliothek nicht.";
        return std::nullopt;
    }
    const LibraryEntry& entry = impl.index.entries[place];
    const SpinPlace& where = impl.index.places[place];
    const fs::path packPath = impl.packFolder / fs::path(packFileName(where.pack));
    const std::string unreadable =
        "Die W\u00FCrfe der Permanenz Nr. " + std::to_string(id) + " sind nicht lesbar: ";
    // Never opened unless a file (a pipe would keep the reader waiting),
    // and never room made for more spins than the pack holds: an index may
    // name more.
    std::error_code ec;
    const std::uintmax_t packSize = fs::file_size(packPath, ec);
    const std::string kind = ec ? whatLiesAt(packPath) : std::string();
    if (!kind.empty()) {
        impl.error = unreadable + quotedPath(packPath) + " ist keine Datei, sondern " + kind + ".";
        return std::nullopt;
    }
    std::ifstream in;
    if (!ec)
        in.open(packPath, std::ios::binary);
    if (ec || !in) {
        impl.error = unreadable + "die Datei " + quotedPath(packPath) +
                     " fehlt oder l\u00E4sst sich nicht \u00F6ffnen.";
        return std::nullopt;
    }
    if (packSize < where.offset || packSize - where.offset < entry.spinCount) {
        impl.error = unreadable + "die Datei " + quotedPath(packPath) + " ist besch\u00E4digt oder zu kurz.";
        return std::nullopt;
    }
    std::string magic(kPackMagic.size(), '\0');
    in.read(magic.data(), static_cast<std::streamsize>(magic.size()));
    Permanence permanence;
    permanence.info = entry.info;
    permanence.spins.resize(entry.spinCount);
    bool whole = in.gcount() == static_cast<std::streamsize>(magic.size()) && magic == kPackMagic;
    if (whole) {
        in.seekg(static_cast<std::streamoff>(where.offset));
        in.read(reinterpret_cast<char*>(permanence.spins.data()),
                static_cast<std::streamsize>(entry.spinCount));
        whole = in.gcount() == static_cast<std::streamsize>(entry.spinCount);
    }
    if (!whole) {
        impl.error = unreadable + "die Datei " + quotedPath(packPath) + " ist besch\u00E4digt oder zu kurz.";
        return std::nullopt;
    }
    const bool valid = std::all_of(permanence.spins.begin(), permanence.spins.end(),
                                   [](std::uint8_t spin) { return spin <= kDoubleZero; });
    if (!valid || zerosIn(permanence.spins) != entry.zeroCount) {
        impl.error = unreadable + "die Datei " + quotedPath(packPath) +
                     " enth\u00E4lt andere W\u00FCrfe als verzeichnet.";
        return std::nullopt;
    }
    return permanence;
}

void PermanenceLibrary::setChangeStepHook(std::function<void(const std::string& step)> hook) {
    m_impl->hook = std::move(hook);
}

fs::path defaultLibraryFolder(const fs::path& dataFolder) {
    return dataFolder / fs::path("permanenzen");
}

} // namespace files
