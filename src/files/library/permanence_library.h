#pragma once

// The library of permanences ("Permanenzen"): a folder that keeps imported
// permanences with their metadata. Plain C++. Every change is atomic: the
// library's index is replaced in one rename after the spins it names are on
// the disk, so a change killed halfway leaves the library as it was.

#include "permanence_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace files {

// One permanence as the library lists it, without its spins.
struct LibraryEntry {
    std::uint64_t id = 0; // never used twice in one library
    PermanenceInfo info;
    std::size_t spinCount = 0;
    std::size_t zeroCount = 0;
    bool operator==(const LibraryEntry&) const = default;
};

// What to list: each field empty or unset matches everything. Casino and
// table match case-insensitively as a part of the text (ASCII letters and
// the capitals of Latin-1 such as Ä, Ö, Ü); the dates bound the day played,
// both included ("YYYY-MM-DD"), and a permanence whose day is not known
// lies outside every bound.
struct LibraryFilter {
    std::string casino;
    std::string table;
    std::string fromDate;
    std::string toDate;
};

bool matches(const LibraryEntry& entry, const LibraryFilter& filter);

class PermanenceLibrary {
public:
    // Opens the library in `folder`, creating it when missing. On failure
    // (the folder cannot be made, the index is damaged) `error()` says why in
    // German and the library is empty and refuses changes.
    explicit PermanenceLibrary(std::filesystem::path folder);
    ~PermanenceLibrary();
    PermanenceLibrary(const PermanenceLibrary&) = delete;
    PermanenceLibrary& operator=(const PermanenceLibrary&) = delete;

    const std::filesystem::path& folder() const;
    const std::string& error() const;
    // True when the library was refused for its index, damaged, missing
    // beside spins or no file: repairLibrary can make it again from the
    // packs. False for an index that cannot be read now (its rights) or
    // that a newer version wrote.
    bool indexNeedsRepair() const;

    // Every permanence, in the order they were added (ids ascending).
    const std::vector<LibraryEntry>& entries() const;
    std::vector<LibraryEntry> list(const LibraryFilter& filter) const;

    // Adds permanences in one change; their ids, in order. Nothing when the
    // change failed, with `error()` saying why; the library is then as it was.
    // A change starts from the index as it is on the disk, so that what
    // another program changed meanwhile is kept (and shown from then on); a
    // successful change clears `error()`. Spin values above kDoubleZero and
    // days not of the form "YYYY-MM-DD" are refused.
    std::optional<std::vector<std::uint64_t>> add(const std::vector<Permanence>& permanences);
    // Removes permanences in one change; false (and `error()`) on failure.
    bool remove(const std::vector<std::uint64_t>& ids);
    // The spins of a permanence; nothing when the id is unknown or its data
    // cannot be read (`error()` says why).
    std::optional<Permanence> load(std::uint64_t id) const;

    // For tests: called with the name of each step a change reaches
    // ("locked", "pack-half-written", "pack-temporary-written",
    // "pack-written", "index-half-written", "index-temporary-written",
    // "index-replaced"; a removal writes the lists of its packs again
    // first, through "pack-half-written" and "pack-temporary-written"), so
    // that a test can end the process there.
    void setChangeStepHook(std::function<void(const std::string& step)> hook);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The data folder's library folder when the user chose none.
std::filesystem::path defaultLibraryFolder(const std::filesystem::path& dataFolder);

} // namespace files
