/*
 * Rebuilds a library's index from its pack files when the index is damaged, missing or no file.
 * repairLibrary takes the lock, reads the index and either stops there or goes on; what is still
 * legible becomes a DamagedIndex, which Repair compares with the packs. A pack with its own list
 * describes itself, for the others the index's lines give the details, and spins that no line
 * claims become permanences without details. Repair must be called in the order readPacks, index,
 * report, because these share m_found and the notes gathered on the way. Repair itself writes
 * nothing: the old index is put aside first, then the new one is written.
 */
#include "library_repair.h"

#include "files/disk_sync.h"
#include "files/path_text.h"
#include "files/save_target.h"
#include "library_index.h"
#include "pack_file.h"
#include "permanence_library.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace files {

namespace {

namespace fs = std::filesystem;

// Start of the name a damaged index is kept under; keepAside appends the stamp and, from the
// second attempt on, a number.
constexpr std::string_view kAsideName = "permanenzen.index.besch\u00E4digt-";
// At most this many lines of one kind are listed; the rest are counted.
constexpr std::size_t kListedLines = 20;

// Where the details of a permanence came from. PackList and IndexLine bring an id of their own,
// which Repair::index keeps if it is unique; Unnamed has none until that method gives it one.
enum class Origin { PackList, IndexLine, Unnamed };

// One permanence that goes into the new index. Its entry and place stay together here so that
// sorting by id cannot separate them; they are split into the index's two parallel vectors at the
// very end.
struct Found {
    LibraryEntry entry;
    SpinPlace place;
    Origin origin = Origin::PackList;
};

// A permanence line that could be read. That proves its form, not its content: whether it fits the
// spins is decided later in takeLinesAndRest.
struct IndexLine {
    // Counted from 1, as the report names it to the user.
    std::size_t number = 0;
    LibraryEntry entry;
    SpinPlace place;
};

// What a damaged index still gives, line by line.
struct DamagedIndex {
    // True when both numbers of the "next" line were read. Otherwise the two below keep their 1
    // and must not be taken as limits, or each pack would count as belonging to an unfinished
    // change.
    bool nextKnown = false;
    std::uint64_t nextId = 1;
    std::uint64_t nextPack = 1;
    std::vector<IndexLine> lines;
    std::vector<std::size_t> unreadable; // line numbers
};

// "1 Permanenz", but "0 Permanenzen" and "3 Permanenzen".
std::string permanencesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " Permanenz" : " Permanenzen");
}

// The number must fill the rest of the text: with the key "id=", "id=4" gives 4, while "id=4x",
// "id=", "id=-4", "id=0" and a number too large for 64 bits give nothing.
std::optional<std::uint64_t> numberAfter(std::string_view text, std::string_view key) {
    if (!text.starts_with(key))
        return std::nullopt;
    text.remove_prefix(key.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0)
        return std::nullopt;
    return number;
}

// Unlike readIndexText, which refuses the index as a whole, this takes each line on its own and
// goes on after a bad one. Ids, places and the count at the end are not compared with one another
// here.
DamagedIndex readDamagedIndex(std::string_view text) {
    DamagedIndex index;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Removes the line end too. For a last line without one, `end` is npos and the whole rest
        // is taken, so the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.starts_with("permanence")) {
            IndexLine read;
            read.number = number;
            // A last line without its LF may have been cut in the middle of a number and still
            // look complete, offset=1 instead of offset=15, so it counts as unreadable.
            if (end != std::string_view::npos && readPermanenceLine(line, read.entry, read.place).empty())
                index.lines.push_back(std::move(read));
            else
                index.unreadable.push_back(number);
            continue;
        }
        if (line.starts_with("next id=")) {
            // For "next id=4 pack=3" the search starts at the "i" and finds the blank at 9, so the
            // id part is the 4 characters "id=4" and the pack part is "pack=3". Without a second
            // blank there is no pack, and the line is not used.
            const std::size_t blank = line.find(' ', 5);
            const auto id = numberAfter(line.substr(5, blank - std::min(blank, std::size_t{5})), "id=");
            const auto pack =
                blank == std::string_view::npos ? std::nullopt : numberAfter(line.substr(blank + 1), "pack=");
            // Both or neither: a line with one legible number leaves nextKnown false, and the
            // limits are then worked out from what the packs hold.
            if (id && pack) {
                index.nextKnown = true;
                index.nextId = *id;
                index.nextPack = *pack;
            }
            continue;
        }
        // The header and the count at the end hold nothing the rebuilding needs, so they are
        // passed over without being checked; any other unknown line is noted for the report.
        if (!line.starts_with("end count=") && !line.starts_with("Zintu-Permanenzen "))
            index.unreadable.push_back(number);
    }
    return index;
}

// Whether the spins at `place` are those `entry` counts: in the pack's
// spins, each a spin, its zeros as many.
bool spinsFit(std::string_view bytes, std::uint64_t spinsEnd, const LibraryEntry& entry,
              const SpinPlace& place) {
    // The order matters, as the numbers are unsigned: offset > spinsEnd is ruled out before the
    // subtraction, which would otherwise wrap to a huge value. With spinsEnd 315 and offset 15,
    // 300 spins just fit and 301 do not. Comparing the room left, instead of adding offset and
    // count, also avoids an overflow from a damaged line.
    if (place.offset < kPackMagic.size() || place.offset > spinsEnd ||
        spinsEnd - place.offset < entry.spinCount)
        return false;
    std::size_t zeros = 0;
    for (std::size_t i = 0; i < entry.spinCount; ++i) {
        const auto spin = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(place.offset) + i]);
        // kDoubleZero is the highest value a spin can have; the byte is made unsigned first so
        // that values from 128 on do not turn negative and pass.
        if (spin > kDoubleZero)
            return false;
        zeros += spin == 0 || spin == kDoubleZero ? 1 : 0;
    }
    // The count of zeros serves as a check on the content: a line that points to the wrong spins
    // can have a fitting length, but often not the same number of zeros.
    return zeros == entry.zeroCount;
}

// Tells the wheel from what was spun: one double zero decides it, else one zero. A run with
// neither becomes WithoutZero, even if its table had a zero that did not come up.
Wheel wheelOfSpins(std::string_view spins) {
    if (spins.find(static_cast<char>(kDoubleZero)) != std::string_view::npos)
        return Wheel::DoubleZero;
    return spins.find('\0') != std::string_view::npos ? Wheel::SingleZero : Wheel::WithoutZero;
}

// The pack's name in German quotation marks, for the report's sentences; not a path to open.
std::string packName(std::uint64_t pack) {
    return "\u201E" + std::string(kPackFolderName) + "/" + packFileName(pack) + "\u201C";
}

// Gathers the permanences and the notes for the report during one repair. Meant for a single pass:
// index() changes the ids in m_found, and a second call would number the unnamed ones anew.
class Repair {
public:
    Repair(fs::path folder, std::string today) : m_folder(std::move(folder)), m_today(std::move(today)) {}

    // Takes what each pack gives.
    void readPacks(const DamagedIndex& index) {
        const fs::path packFolder = m_folder / fs::path(kPackFolderName);
        // Sorted by number, since a folder is listed in no fixed order. The order of the packs
        // decides which of two equal ids is kept and how the unnamed permanences are numbered.
        std::map<std::uint64_t, fs::path> packs;
        std::error_code ec;
        for (fs::directory_iterator it(packFolder, ec), end; !ec && it != end; it.increment(ec)) {
            // Other files in the folder give 0 here and are passed over.
            const std::uint64_t pack = packNumberOf(utf8TextOf(it->path().filename()));
            if (pack != 0)
                packs.emplace(pack, it->path());
        }
        std::set<std::uint64_t> taken;
        for (const auto& [pack, path] : packs) {
            // Raised before the pack can be left out, so that the new index never hands out the
            // number of a file that still lies there.
            m_highestPack = std::max(m_highestPack, pack);
            // The index names the next free pack number, so a file at or above it was never
            // entered. With pack=3 in the "next" line, packs 1 and 2 are read and pack 3 is left
            // out.
            if (index.nextKnown && pack >= index.nextPack) {
                m_leftOut.push_back(packName(pack) +
                                    " geh\u00F6rt zu einer \u00C4nderung, die nicht zu Ende kam.");
                continue;
            }
            // Asked before reading, so that a folder or the like under a pack's name is reported
            // as what it is and not as an unreadable file.
            const std::string kind = whatLiesAt(path);
            const LibraryFileReading file = readLibraryFile(path);
            if (file.outcome != LibraryFileReading::Outcome::Read) {
                m_leftOut.push_back(packName(pack) + (kind.empty()
                                                          ? std::string(" l\u00E4sst sich nicht lesen.")
                                                          : " ist keine Datei, sondern " + kind + "."));
                continue;
            }
            const PackReading reading = readPack(file.bytes, pack);
            // No end of the spins means that nothing in the file can be used. Damage with an end,
            // handled below, still leaves spins to take.
            if (reading.spinsEnd == 0) {
                m_leftOut.push_back(packName(pack) + ": " + reading.damage + ".");
                continue;
            }
            if (!reading.damage.empty())
                m_leftOut.push_back(packName(pack) + ": " + reading.damage +
                                    "; ihre W\u00FCrfe werden wie die einer \u00E4lteren Datei gelesen.");
            // Marks the pack as read; lines that name any other pack are reported as lost at the
            // end of this method.
            taken.insert(pack);
            if (reading.listed)
                takeList(file.bytes, reading, pack);
            else
                takeLinesAndRest(file.bytes, reading.spinsEnd, pack, index);
        }
        // These lines are legible, but their spins are not to be had: the pack is missing,
        // unreadable or was left out. They count as mattering, so the unreadable lines get
        // reported as well.
        for (const IndexLine& line : index.lines) {
            if (!taken.contains(line.place.pack)) {
                m_lostLines.push_back(line.number);
                m_linesMattered = true;
            }
        }
    }

    // The new index: ids kept where they are unique, new ones after every
    // id known for the rest.
    LibraryIndex index(const DamagedIndex& damaged) {
        // Starting from the old limit keeps the numbers of deleted permanences from being given
        // out again. The loop below raises it past each id found, in case the limit is unknown or
        // too low.
        std::uint64_t nextId = damaged.nextKnown ? damaged.nextId : 1;
        for (const Found& found : m_found)
            nextId = std::max(nextId, found.entry.id + 1);
        std::set<std::uint64_t> used;
        for (Found& found : m_found) {
            // The first one found keeps the id, which is the one in the lower pack. With ids 1, 2,
            // 2 and nextId 4, the second 2 becomes 4 and nextId 5. The new id needs no entry in
            // `used`, as nextId lies above all ids found.
            if (found.origin != Origin::Unnamed && !used.insert(found.entry.id).second) {
                m_renumbered.push_back("Nr. " + std::to_string(found.entry.id) +
                                       " gab es zweimal; die zweite hei\u00DFt jetzt Nr. " +
                                       std::to_string(nextId) + ".");
                found.entry.id = nextId++;
            }
        }
        // Numbered after the doubles are settled, in the order of pack and offset in which they
        // were found; in the example above the first gets 5.
        for (Found& found : m_found) {
            if (found.origin == Origin::Unnamed)
                found.entry.id = nextId++;
        }
        // LibraryIndex requires ascending ids, and renumbering may have put a high id between
        // lower ones.
        std::stable_sort(m_found.begin(), m_found.end(),
                         [](const Found& a, const Found& b) { return a.entry.id < b.entry.id; });
        LibraryIndex index;
        index.nextId = nextId;
        // If pack 3 was left out because the old index said pack=3, the highest pack is 3 and the
        // new index goes on with 4.
        index.nextPack = std::max(damaged.nextKnown ? damaged.nextPack : 1, m_highestPack + 1);
        for (const Found& found : m_found) {
            index.entries.push_back(found.entry);
            index.places.push_back(found.place);
        }
        return index;
    }

    // Needs index() to have run, which sets the ids of the unnamed permanences and writes the
    // notes on renumbering.
    std::string report(const DamagedIndex& damaged) const {
        std::size_t fromLists = 0;
        std::size_t fromLines = 0;
        std::vector<const Found*> unnamed;
        for (const Found& found : m_found) {
            if (found.origin == Origin::PackList)
                ++fromLists;
            else if (found.origin == Origin::IndexLine)
                ++fromLines;
            else
                unnamed.push_back(&found);
        }
        std::string text;
        if (fromLists > 0)
            text += permanencesText(fromLists) + " mit allen Angaben aus den Dateien der W\u00FCrfe.\n";
        if (fromLines > 0)
            text += permanencesText(fromLines) +
                    " mit allen Angaben aus lesbaren Zeilen des besch\u00E4digten Verzeichnisses.\n";
        if (!unnamed.empty()) {
            text += permanencesText(unnamed.size()) +
                    " ohne Angaben: W\u00FCrfe einer \u00E4lteren Datei, die keine lesbare Zeile mehr nennt. "
                    "Casino, Tisch und Tag sind nicht bekannt, und eine solche Permanenz kann mehrere Tage "
                    "oder eine gel\u00F6schte Permanenz enthalten:\n";
            for (const Found* found : unnamed)
                text += "  Nr. " + std::to_string(found->entry.id) + ": " +
                        std::to_string(found->entry.spinCount) + " W\u00FCrfe aus " +
                        packName(found->place.pack) + "\n";
        }
        // A copy, because the method is const and adds its own notes after those gathered while
        // reading.
        std::vector<std::string> leftOut = m_leftOut;
        // Lists up to kListedLines numbers and counts the rest: 25 lines give 20 numbers and " und
        // 5 weitere".
        const auto lineList = [](const std::vector<std::size_t>& numbers) {
            std::string list;
            for (std::size_t i = 0; i < numbers.size() && i < kListedLines; ++i)
                list += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
            if (numbers.size() > kListedLines)
                list += " und " + std::to_string(numbers.size() - kListedLines) + " weitere";
            return list;
        };
        const auto lines = [&](const std::vector<std::size_t>& numbers, const char* one,
                               const char* several) {
            return (numbers.size() == 1 ? "Zeile " : "Zeilen ") + lineList(numbers) +
                   (numbers.size() == 1 ? one : several);
        };
        // If all packs brought their own lists and no line was lost, nothing was taken from the
        // index's lines, and unreadable ones cost the user nothing.
        if (m_linesMattered && !damaged.unreadable.empty())
            leftOut.push_back(lines(damaged.unreadable, " des besch\u00E4digten Verzeichnisses ist unlesbar.",
                                    " des besch\u00E4digten Verzeichnisses sind unlesbar."));
        if (!m_mismatched.empty())
            leftOut.push_back(
                lines(m_mismatched,
                      " des besch\u00E4digten Verzeichnisses passt nicht zu den W\u00FCrfen in "
                      "der Datei; diese z\u00E4hlen zu denen ohne Angaben.",
                      " des besch\u00E4digten Verzeichnisses passen nicht zu den W\u00FCrfen in "
                      "der Datei; diese z\u00E4hlen zu denen ohne Angaben."));
        if (!m_lostLines.empty())
            leftOut.push_back(
                lines(m_lostLines,
                      " des besch\u00E4digten Verzeichnisses nennt W\u00FCrfe einer Datei, die "
                      "fehlt oder nicht lesbar ist.",
                      " des besch\u00E4digten Verzeichnisses nennen W\u00FCrfe einer Datei, die "
                      "fehlt oder nicht lesbar ist."));
        if (m_badBytes > 0)
            leftOut.push_back(std::to_string(m_badBytes) +
                              " Bytes der Dateien der W\u00FCrfe sind keine W\u00FCrfe.");
        for (const std::string& note : m_renumbered)
            leftOut.push_back(note);
        if (!leftOut.empty()) {
            text += "Nicht \u00FCbernommen oder ge\u00E4ndert:\n";
            for (const std::string& note : leftOut)
                text += "  " + note + "\n";
        }
        return text;
    }

    // Counts the permanences whose casino, table and day are unknown.
    std::size_t withoutDetails() const {
        return static_cast<std::size_t>(std::count_if(
            m_found.begin(), m_found.end(), [](const Found& f) { return f.origin == Origin::Unnamed; }));
    }

private:
    // Checks each listed permanence against its spins. One that does not fit is reported and left
    // out; its spins are not taken as unnamed ones, unlike in takeLinesAndRest.
    void takeList(std::string_view bytes, const PackReading& reading, std::uint64_t pack) {
        for (std::size_t i = 0; i < reading.entries.size(); ++i) {
            if (spinsFit(bytes, reading.spinsEnd, reading.entries[i], reading.places[i]))
                m_found.push_back({reading.entries[i], reading.places[i], Origin::PackList});
            else
                m_leftOut.push_back(packName(pack) + ": die W\u00FCrfe der Permanenz Nr. " +
                                    std::to_string(reading.entries[i].id) +
                                    " stimmen nicht mit ihrer Liste \u00FCberein.");
        }
    }

    // For a pack without a usable list: lays the index's lines over the spins in order of their
    // offset and gives the gaps to takeUnnamed, so that the permanences taken do not overlap.
    void takeLinesAndRest(std::string_view bytes, std::uint64_t spinsEnd, std::uint64_t pack,
                          const DamagedIndex& index) {
        m_linesMattered = true;
        std::vector<const IndexLine*> claims;
        for (const IndexLine& line : index.lines) {
            if (line.place.pack == pack)
                claims.push_back(&line);
        }
        // `covered` moves forward only, so the claims must come by offset. For equal offsets the
        // earlier line of the index is tried first.
        std::stable_sort(claims.begin(), claims.end(), [](const IndexLine* a, const IndexLine* b) {
            return a->place.offset < b->place.offset;
        });
        // The first byte not yet assigned, starting after the file's opening mark. If a line with
        // 300 spins at 15 was taken, it is 315; a line at 400 then makes 315 to 399 unnamed, and
        // one at 200 is refused as overlapping.
        std::uint64_t covered = kPackMagic.size();
        for (const IndexLine* line : claims) {
            // A refused line leaves `covered` where it is, so its spins fall into the next gap and
            // are kept without details.
            if (line->place.offset < covered || !spinsFit(bytes, spinsEnd, line->entry, line->place)) {
                m_mismatched.push_back(line->number);
                continue;
            }
            takeUnnamed(bytes, covered, line->place.offset, pack);
            m_found.push_back({line->entry, line->place, Origin::IndexLine});
            covered = line->place.offset + line->entry.spinCount;
        }
        // The rest behind the last accepted line, or all the spins if no line was accepted.
        takeUnnamed(bytes, covered, spinsEnd, pack);
        // They were added by pack and offset; the report lists them by line number.
        std::sort(m_mismatched.begin(), m_mismatched.end());
    }

    // The spins from `from` to `to` that no line names: a permanence
    // without details for each run of them.
    void takeUnnamed(std::string_view bytes, std::uint64_t from, std::uint64_t to, std::uint64_t pack) {
        std::uint64_t run = from;
        // Runs up to and including `to`: that last step reads no byte but closes a run reaching
        // the end. From 10 to 16 with a bad byte at 13, the runs are 10 to 12 and 14 to 15. An
        // empty range yields nothing.
        for (std::uint64_t at = from; at <= to; ++at) {
            const bool spin =
                at < to && static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(at)]) <= kDoubleZero;
            if (spin)
                continue;
            // Two bad bytes in a row, or one right at the start, leave no spins between them and
            // so no permanence.
            if (at > run) {
                const std::string_view spins =
                    bytes.substr(static_cast<std::size_t>(run), static_cast<std::size_t>(at - run));
                Found found;
                found.origin = Origin::Unnamed;
                found.entry.info.wheel = wheelOfSpins(spins);
                found.entry.info.sourceFile =
                    "wiederhergestellt aus " + std::string(kPackFolderName) + "/" + packFileName(pack);
                found.entry.info.importDate = m_today;
                found.entry.spinCount = spins.size();
                found.entry.zeroCount =
                    static_cast<std::size_t>(std::count_if(spins.begin(), spins.end(), [](char c) {
                        return c == 0 || static_cast<std::uint8_t>(c) == kDoubleZero;
                    }));
                // `run` counts from the start of the file, as `bytes` is the whole file, and so is
                // already the offset the index wants.
                found.place = {pack, run};
                m_found.push_back(std::move(found));
            }
            // At `to` the run ended because the range did, not because of a bad byte.
            if (at < to)
                ++m_badBytes;
            run = at + 1;
        }
    }

    fs::path m_folder;
    std::string m_today;
    std::vector<Found> m_found;
    std::vector<std::string> m_leftOut;
    // Line numbers of the damaged index, as in m_lostLines: here the pack was read but the line
    // does not fit its spins, there the pack could not be used.
    std::vector<std::size_t> m_mismatched;
    std::vector<std::size_t> m_lostLines;
    std::vector<std::string> m_renumbered;
    // Includes packs that were left out.
    std::uint64_t m_highestPack = 0;
    // A pack without a list was read: the index's lines gave its details.
    bool m_linesMattered = false;
    std::size_t m_badBytes = 0;
};

// Keeps the damaged index under a new name beside the folder's other files:
// a copy of its bytes, or the thing itself renamed where it is no file.
// Never over an existing name. Empty on failure.
fs::path keepAside(const fs::path& folder, const fs::path& indexPath, const LibraryFileReading& damaged,
                   const std::string& stamp) {
    // The names tried are the stamp alone, then with "-2", "-3" up to "-100"; a further attempt is
    // made when the name was taken, while other failures end the search.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path aside = folder / pathOfUtf8(std::string(kAsideName) + stamp +
                                                   (attempt == 1 ? "" : "-" + std::to_string(attempt)));
        bool nameTaken = false;
        std::error_code ec;
        if (damaged.outcome != LibraryFileReading::Outcome::Read) {
            if (renameWithoutReplacing(indexPath, aside, nameTaken))
                return aside;
            if (nameTaken)
                continue;
            // A folder takes no second name: renamed while the lock keeps
            // other programs of the library out, after a look at the name.
            if (fs::exists(fs::symlink_status(aside, ec)))
                continue;
            fs::rename(indexPath, aside, ec);
            return ec ? fs::path() : aside;
        }
        // The copy is written under a temporary name and renamed when complete, so that a
        // half-written file never bears the final name. The index itself stays in place until the
        // new one replaces it.
        fs::path temporary = indexPath;
        temporary += fs::path(kTemporaryEnding);
        fs::remove(temporary, ec);
        std::FILE* file = createNewFile(temporary, nameTaken);
        if (file == nullptr)
            return {};
        bool written =
            std::fwrite(damaged.bytes.data(), 1, damaged.bytes.size(), file) == damaged.bytes.size();
        // The call stands before `&& written` here and in the next line so that it runs even after
        // a failed write; otherwise the file would stay open.
        written = flushToDisk(file) && written;
        written = std::fclose(file) == 0 && written;
        if (written && renameWithoutReplacing(temporary, aside, nameTaken))
            return aside;
        fs::remove(temporary, ec);
        if (!written || !nameTaken)
            return {};
    }
    return {};
}

// Ends a repair with exit code 1 and the reason as its report.
RepairOutcome refused(std::string why) {
    RepairOutcome outcome;
    outcome.exitCode = 1;
    outcome.report = std::move(why) + "\n";
    return outcome;
}

} // namespace

// Returns without changing the index if it is whole, was written by a newer version or cannot be
// read. `today` becomes the import date of unnamed permanences, `stamp` part of the name the old
// index is kept under; `hook`, if set, is told of the steps reached.
RepairOutcome repairLibrary(const fs::path& folder, const std::string& today, const std::string& stamp,
                            const ChangeStepHook& hook) {
    const std::string noLibrary = "Im Ordner " + quotedPath(folder) + " liegt keine Bibliothek.";
    std::error_code ec;
    const fs::path packFolder = folder / fs::path(kPackFolderName);
    if (!fs::is_directory(folder, ec) || !fs::is_directory(packFolder, ec))
        return refused(noLibrary);
    std::string error;
    // Held until the function returns, so the index and the packs are read and the index replaced
    // under one lock.
    const std::unique_ptr<JournalLock> held = lockLibrary(folder, hook, error);
    if (!held)
        return refused(error);

    const fs::path indexPath = folder / fs::path(kIndexFileName);
    const LibraryFileReading damaged = readLibraryFile(indexPath);
    DamagedIndex lines;
    switch (damaged.outcome) {
    case LibraryFileReading::Outcome::Read: {
        const IndexReading reading = readIndexText(damaged.bytes);
        if (reading.refusal.empty()) {
            RepairOutcome whole;
            whole.permanences = reading.index.entries.size();
            whole.report = "Das Verzeichnis der Bibliothek " + quotedPath(folder) +
                           " ist in Ordnung; es wurde nichts ge\u00E4ndert.\n";
            return whole;
        }
        if (reading.fromNewerVersion)
            return refused(reading.refusal + " Es wird nicht neu aufgebaut.");
        lines = readDamagedIndex(damaged.bytes);
        break;
    }
    case LibraryFileReading::Outcome::Missing:
    case LibraryFileReading::Outcome::NotAFile:
        break;
    // Unlike damage, this may be a matter of rights: the lines could still be whole, and
    // rebuilding without them would lose the details of packs that have no list.
    case LibraryFileReading::Outcome::Unreadable:
        return refused("Das Verzeichnis der Bibliothek " + quotedPath(indexPath) +
                       " kann nicht gelesen werden; es wird nicht neu aufgebaut, damit nichts verloren geht, "
                       "was darin noch steht. Bitte die Rechte an der Datei pr\u00FCfen.");
    }

    Repair repair(folder, today);
    repair.readPacks(lines);
    // Must come before repair.report, which names the ids given here.
    const LibraryIndex rebuilt = repair.index(lines);
    // With neither an index nor any spins there is nothing to show that this is a library. A
    // damaged index, on the other hand, is replaced even if the new one lists nothing.
    if (damaged.outcome == LibraryFileReading::Outcome::Missing && rebuilt.entries.empty())
        return refused(noLibrary);

    RepairOutcome outcome;
    if (damaged.outcome != LibraryFileReading::Outcome::Missing) {
        outcome.keptAside = keepAside(folder, indexPath, damaged, stamp);
        if (outcome.keptAside.empty())
            return refused(
                "Das besch\u00E4digte Verzeichnis " + quotedPath(indexPath) +
                " l\u00E4sst sich nicht beiseitelegen; es wurde nichts ge\u00E4ndert. Bitte den freien "
                "Platz und die Rechte am Ordner pr\u00FCfen.");
        // Puts the new name on the disk before the index is replaced, so that a power cut in
        // between does not cost both.
        syncFolder(folder);
        if (hook)
            hook("aside-kept");
    }
    // On failure the old index stays under its new name, and the message says where.
    if (!writeLibraryFile(indexPath, indexText(rebuilt), "index", hook))
        return refused("Das neue Verzeichnis " + quotedPath(indexPath) +
                       " l\u00E4sst sich nicht schreiben. Bitte den freien Platz und die Rechte am Ordner "
                       "pr\u00FCfen." +
                       (outcome.keptAside.empty()
                            ? std::string()
                            : " Das besch\u00E4digte liegt unter " + quotedPath(outcome.keptAside) + "."));
    if (hook)
        hook("index-replaced");
    syncFolder(folder);

    outcome.rebuilt = true;
    outcome.permanences = rebuilt.entries.size();
    outcome.withoutDetails = repair.withoutDetails();
    outcome.report = "Das Verzeichnis der Bibliothek " + quotedPath(folder) +
                     " wurde aus den Dateien der W\u00FCrfe neu aufgebaut; es nennt jetzt " +
                     permanencesText(rebuilt.entries.size()) + ".\n";
    if (!outcome.keptAside.empty())
        outcome.report += "Das besch\u00E4digte Verzeichnis liegt unver\u00E4ndert unter " +
                          quotedPath(outcome.keptAside) + ".\n";
    outcome.report += repair.report(lines);
    return outcome;
}

} // namespace files
