#include "library_filter.h"

#include <string_view>

namespace files {

namespace {

// Lower case for comparing: ASCII letters, and the capitals of Latin-1 in
// UTF-8 (Ä, Ö, Ü, À to Þ but ×), which lie 0x20 below their small letters.
void appendFolded(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            out += static_cast<char>(byte + 0x20);
        } else if (byte == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            out += text[i];
            out += static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next);
            ++i;
        } else {
            out += text[i];
        }
    }
}

bool containsFolded(std::string_view text, std::string_view foldedPart, std::string& buffer) {
    if (foldedPart.empty())
        return true;
    buffer.clear();
    appendFolded(buffer, text);
    return buffer.find(foldedPart) != std::string::npos;
}

} // namespace

PreparedFilter::PreparedFilter(const LibraryFilter& filter) : m_filter(filter) {
    appendFolded(m_casino, filter.casino);
    appendFolded(m_table, filter.table);
}

bool PreparedFilter::matches(const LibraryEntry& entry) const {
    const PermanenceInfo& info = entry.info;
    if (!m_filter.fromDate.empty() && (info.date.empty() || info.date < m_filter.fromDate))
        return false;
    if (!m_filter.toDate.empty() && (info.date.empty() || info.date > m_filter.toDate))
        return false;
    return containsFolded(info.casino, m_casino, m_buffer) && containsFolded(info.table, m_table, m_buffer);
}

bool matches(const LibraryEntry& entry, const LibraryFilter& filter) {
    return PreparedFilter(filter).matches(entry);
}

} // namespace files
