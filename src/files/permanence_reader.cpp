#include "permanence_reader.h"

#include "analysis/number_scanner.h"
#include "import/permanence_import.h"
#include "permanence_file.h"
#include "regular_file.h"

#include <memory>
#include <utility>

namespace files {

static_assert(kLargestPermanenceFile == kMaxImportFileBytes,
              "the window loads no file the importer refuses for its size, and refuses none it takes");

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr int kEnd = -1;

// Pulls bytes from a source through a fixed buffer.
class ByteReader {
public:
    explicit ByteReader(ByteSource& source)
        : m_source(source), m_buffer(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

    int get() {
        if (!fill())
            return kEnd;
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }

    int peek() {
        if (!fill())
            return kEnd;
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }

    bool failed() const { return m_source.failed(); }

private:
    bool fill() {
        if (m_pos < m_size)
            return true;
        if (m_atEnd)
            return false;
        m_pos = 0;
        m_size = m_source.read(m_buffer.get(), kChunkSize);
        if (m_size > kChunkSize)
            m_size = kChunkSize; // a source that claims more than it was given
        m_atEnd = m_size == 0;
        return !m_atEnd;
    }

    ByteSource& m_source;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
    bool m_atEnd = false;
};

// One item as far as the reader needs it.
struct Item {
    // The first bytes, enough for the longest header text.
    std::string start;
    // Its numeric value, taken byte by byte in bounded memory.
    analysis::NumberScanner number;

    void reset() {
        start.clear();
        number.reset();
    }

    void add(char c) {
        if (start.size() < kHeaderBetvoyager.size())
            start.push_back(c);
        number.add(c);
    }

    char first() const { return start.empty() ? '\0' : start.front(); }
};

// Divides the input into items: an item ends at a comma or a line end (CR LF,
// a lone CR or a lone LF), blanks before it are skipped, and an item that
// begins with a double quote runs to the next double quote, commas and line
// ends included; what follows the closing quote up to the next comma or line
// end is dropped.
class ItemScanner {
public:
    explicit ItemScanner(ByteSource& source) : m_in(source) {}

    // False when the input is used up before another item begins.
    bool next(Item& item) {
        item.reset();
        int c = m_in.get();
        while (c == ' ')
            c = m_in.get();
        if (c == kEnd)
            return false;
        if (c == '"') {
            while ((c = m_in.get()) != kEnd && c != '"')
                item.add(static_cast<char>(c));
            if (c == kEnd)
                return true;
            c = m_in.get();
            while (c != kEnd && !endsItem(c))
                c = m_in.get();
        } else {
            while (c != kEnd && !endsItem(c)) {
                item.add(static_cast<char>(c));
                c = m_in.get();
            }
        }
        if (c == '\r' && m_in.peek() == '\n')
            m_in.get();
        return true;
    }

    bool failed() const { return m_in.failed(); }

private:
    static bool endsItem(int c) { return c == ',' || c == '\r' || c == '\n'; }

    ByteReader m_in;
};

bool headerAccepted(std::string_view start) {
    for (std::string_view header : {kHeaderBetvoyager, kHeaderOnline, kHeaderHamburg}) {
        if (start.substr(0, header.size()) == header)
            return true;
    }
    return false;
}

ReadResult unusable(ReadResult result) {
    result.status = ReadStatus::Unusable;
    result.spins.clear();
    return result;
}

} // namespace

ReadResult readPermanence(ByteSource& source) {
    ReadResult result;
    ItemScanner items(source);
    Item item;

    if (!items.next(item) || items.failed())
        return unusable(std::move(result));
    result.header = item.start;
    if (!headerAccepted(item.start)) {
        result.status = items.failed() ? ReadStatus::Unusable : ReadStatus::InvalidFormat;
        return result;
    }
    result.headerAccepted = true;

    // Items 2 to 4: the table line, the creation line and the label line.
    for (int i = 0; i < 3; ++i) {
        if (!items.next(item))
            return unusable(std::move(result));
    }

    while (result.spins.size() < kMaxFileSpins && items.next(item)) {
        const char first = item.first();
        if (first == '-')
            continue; // separator
        if (first == '=')
            break; // end marker
        const double value = item.number.value();
        if (value == 0.0)
            continue; // empty item, word or zero
        result.spins.push_back(value);
    }
    if (items.failed())
        return unusable(std::move(result));
    result.status = ReadStatus::Read;
    return result;
}

ReadResult readPermanence(std::istream& in) {
    StreamSource source(in);
    return readPermanence(source);
}

ReadResult readPermanence(std::string_view bytes) {
    MemorySource source(bytes);
    return readPermanence(source);
}

std::optional<ReadResult> refusedForItsSize(std::uint64_t size) {
    if (size <= kLargestPermanenceFile)
        return std::nullopt;
    ReadResult result;
    result.status = ReadStatus::InvalidFormat;
    return result;
}

ReadResult readSteadyPermanence(std::unique_ptr<FileByteSource> file, const FileOpener& reopen,
                                ReadingProgress* progress) {
    for (int read = 1;; ++read) {
        ReadResult result;
        if (progress) {
            progress->bytesRead = 0;
            ProgressSource source(*file, *progress);
            result = readPermanence(source);
            if (progress->cancelled.load())
                return result;
        } else {
            result = readPermanence(*file);
        }
        if (!file->changed())
            return result;
        file.reset(); // closed before it is opened again
        if (read == kReadsOfAChangingFile)
            return ReadResult{};
        file = reopen();
        if (!file)
            return ReadResult{};
    }
}

ReadResult readPermanenceFile(const std::filesystem::path& path) {
    std::unique_ptr<FileByteSource> file = openRegularFile(path);
    if (!file)
        return ReadResult{};
    if (std::optional<ReadResult> refused = refusedForItsSize(file->size()))
        return std::move(*refused);
    return readSteadyPermanence(std::move(file), [&path] { return openRegularFile(path); });
}

} // namespace files
