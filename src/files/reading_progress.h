#pragma once

#include "byte_sources.h"

#include <atomic>
#include <cstdint>

namespace files {

// A read that another thread follows: how far it got, and whether it is to
// stop.
struct ReadingProgress {
    std::atomic<std::uint64_t> bytesRead{0};
    std::atomic<bool> cancelled{false};
};

// Passes the bytes of a source on and counts them; once the reading is
// cancelled, the input ends (as failed) at the next piece.
class ProgressSource : public ByteSource {
public:
    ProgressSource(ByteSource& source, ReadingProgress& progress) : m_source(source), m_progress(progress) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        if (m_progress.cancelled.load())
            return 0;
        const std::size_t n = m_source.read(buffer, capacity);
        m_progress.bytesRead.fetch_add(n);
        return n;
    }
    bool failed() const override { return m_progress.cancelled.load() || m_source.failed(); }

private:
    ByteSource& m_source;
    ReadingProgress& m_progress;
};

} // namespace files
