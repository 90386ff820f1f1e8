#include "byte_sources.h"

#include <algorithm>
#include <istream>

namespace files {

std::size_t MemorySource::read(char* buffer, std::size_t capacity) {
    const std::size_t n = std::min(capacity, m_rest.size());
    m_rest.copy(buffer, n);
    m_rest.remove_prefix(n);
    return n;
}

std::size_t StreamSource::read(char* buffer, std::size_t capacity) {
    if (!m_in.good())
        return 0;
    m_in.read(buffer, static_cast<std::streamsize>(capacity));
    return static_cast<std::size_t>(m_in.gcount());
}

bool StreamSource::failed() const {
    return m_in.bad();
}

} // namespace files
