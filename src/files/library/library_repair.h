#pragma once

// Making the index of a library again from its packs, when it is damaged,
// missing beside spins or no file ("zintu repair", and the library
// window's "Verzeichnis neu aufbauen …"). Plain C++.
//
// A pack written since packs end with the list of their permanences gives
// them back whole, with every detail. A pack of an older version holds only
// spins: its permanences are those the damaged index still names in a
// readable line whose spins check out; spins that no such line names become
// one permanence without details for each stretch of them (casino, table
// and day not known; such a stretch may hold several permanences, or one
// that was deleted). A pack of a change that never finished is left out.
// The damaged index is kept beside the new one under a name of its own,
// never over another file; the spins are not touched.

#include "library_storage.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace files {

struct RepairOutcome {
    // 0 the index was made again or was whole already, 1 it could not be.
    int exitCode = 0;
    bool rebuilt = false;
    // What was done, or why nothing was, in German lines ending in "\n".
    std::string report;
    // Where the damaged index lies now; empty when there was none to keep.
    std::filesystem::path keptAside;
    std::size_t permanences = 0;    // in the new index
    std::size_t withoutDetails = 0; // of them, spins no line names
};

// Repairs the library in `folder`. `today` ("YYYY-MM-DD") is the import day
// of a permanence without details, `stamp` ("YYYY-MM-DD-HHMMSS") goes into
// the damaged index's new name. The hook hears "locked", "aside-kept",
// "index-half-written", "index-temporary-written" and "index-replaced".
RepairOutcome repairLibrary(const std::filesystem::path& folder, const std::string& today,
                            const std::string& stamp, const ChangeStepHook& hook = {});

} // namespace files
