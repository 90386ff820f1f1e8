#pragma once

// The permanences a system test plays, from files in any format the
// importer reads or from the permanence library, kept together with the
// spins the tester reads in place.

#include "files/import/permanence_import.h"
#include "files/library/permanence_library.h"
#include "systems/system_run.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace systems {

class PermanenceSet {
public:
    void add(files::Permanence permanence);

    const std::vector<files::Permanence>& permanences() const { return m_permanences; }
    bool empty() const { return m_permanences.empty(); }
    std::size_t spinCount() const;

    // The permanences as the tester takes them; valid while the set lives
    // unchanged.
    std::vector<TestedPermanence> tested() const;

private:
    std::vector<files::Permanence> m_permanences;
};

// Permanences read, and the German sentence for each that could not be,
// "liste.txt: …".
struct ReadPermanences {
    PermanenceSet set;
    std::vector<std::string> refusals;
};

// Each file through the importer; `reverseUnstated` turns round the files
// that do not state their order.
ReadPermanences permanencesFromFiles(const std::vector<std::filesystem::path>& files, bool reverseUnstated);

// The library's permanences that `filter` lets through, in the library's
// order.
ReadPermanences permanencesFromLibrary(const files::PermanenceLibrary& library,
                                       const files::LibraryFilter& filter);

// The library's permanences of these ids, in the order given; an unknown id
// is a refusal.
ReadPermanences permanencesFromLibrary(const files::PermanenceLibrary& library,
                                       const std::vector<std::uint64_t>& ids);

} // namespace systems
