#pragma once

// A LibraryFilter made ready for many entries: its texts folded to lower
// case once.

#include "files/library/permanence_library.h"

#include <string>

namespace files {

class PreparedFilter {
public:
    explicit PreparedFilter(const LibraryFilter& filter);
    bool matches(const LibraryEntry& entry) const;

private:
    const LibraryFilter& m_filter;
    std::string m_casino;
    std::string m_table;
    mutable std::string m_buffer;
};

} // namespace files
