#pragma once

// Where the bytes of a permanence come from: the interface the reader pulls
// them through, and the sources over memory and over a stream.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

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
    // True when the file is no longer as it was when it was opened: it ended
    // before the size it had then or ran past it, or its size or time of
    // change differ now (another program writes it). Asked once the reading
    // is done; what was read may then be a part of two versions.
    virtual bool changed() const { return false; }
};

// The bytes of a block of memory, which must outlive the source.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : m_rest(bytes) {}
    std::size_t read(char* buffer, std::size_t capacity) override;

private:
    std::string_view m_rest;
};

// The bytes of an input stream, from where it stands; failed once the stream
// reports a read error.
class StreamSource : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : m_in(in) {}
    std::size_t read(char* buffer, std::size_t capacity) override;
    bool failed() const override;

private:
    std::istream& m_in;
};

} // namespace files
