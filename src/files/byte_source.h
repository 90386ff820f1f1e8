#pragma once

#include <cstddef>
#include <cstdint>

namespace files {

// Gives the bytes of a file piece by piece.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to `capacity` bytes into `buffer` and returns how many; 0 means
    // the input is used up (or failed, see failed()).
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
    // True when the input ended by a read error rather than at its end.
    virtual bool failed() const { return false; }
};

// The bytes of a file whose size is known before it is read.
class FileByteSource : public ByteSource {
public:
    virtual std::uint64_t size() const = 0;
};

} // namespace files
