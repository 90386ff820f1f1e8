#pragma once

#include "files/byte_sources.h"

#include <algorithm>
#include <string_view>

namespace testing_support {

// Hands out the bytes a few at a time, so that every item and line end comes
// to lie across the pieces.
class PiecewiseSource : public files::ByteSource {
public:
    PiecewiseSource(std::string_view bytes, std::size_t piece) : m_rest(bytes), m_piece(piece) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = std::min({capacity, m_piece, m_rest.size()});
        m_rest.copy(buffer, n);
        m_rest.remove_prefix(n);
        return n;
    }

private:
    std::string_view m_rest;
    std::size_t m_piece;
};

} // namespace testing_support
