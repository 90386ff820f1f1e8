// Fuzz target for the permanence reader. Besides crashes, hangs and reads out
// of bounds it checks the streaming reader against a plain reader that keeps
// every item whole, and checks that the pieces the bytes come in do not
// matter.
#include "../piecewise_source.h"
#include "analysis/text_value.h"
#include "files/permanence_file.h"
#include "files/permanence_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The reading rules applied to whole items held in memory.
files::ReadResult plainRead(std::string_view bytes) {
    std::vector<std::string> items;
    std::size_t i = 0;
    auto endsItem = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    // Steps over one separator: CR LF counts as one, and a comma, lone CR or lone LF is a single
    // character. At the end of the bytes it does nothing.
    auto skipLineEnd = [&] {
        if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        if (i < bytes.size())
            ++i;
    };
    for (;;) {
        // Only leading spaces go; those after an unquoted item stay part of it. Because the end is
        // tested after them, "a," gives one item and not an empty second one.
        while (i < bytes.size() && bytes[i] == ' ')
            ++i;
        if (i >= bytes.size())
            break;
        std::string item;
        if (bytes[i] == '"') {
            // A quoted item may hold commas and line ends. Without a closing quote it runs to the
            // end of the bytes and is the last item.
            const std::size_t close = bytes.find('"', i + 1);
            item = std::string(bytes.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
            if (close == std::string_view::npos) {
                items.push_back(item);
                break;
            }
            // Text between the closing quote and the next separator is dropped: "14"x,5 gives 14
            // and then 5.
            i = close + 1;
            while (i < bytes.size() && !endsItem(bytes[i]))
                ++i;
        } else {
            while (i < bytes.size() && !endsItem(bytes[i]))
                item.push_back(bytes[i++]);
        }
        skipLineEnd();
        items.push_back(item);
    }

    files::ReadResult result;
    if (items.empty())
        return result;
    const std::string& header = items[0];
    const bool accepted = header.starts_with(files::kHeaderBetvoyager) ||
                          header.starts_with(files::kHeaderOnline) ||
                          header.starts_with(files::kHeaderHamburg);
    if (!accepted) {
        result.status = files::ReadStatus::InvalidFormat;
        return result;
    }
    result.headerAccepted = true;
    // The header is accepted, but the status is not yet set to Read.
    if (items.size() < 4)
        return result;
    // Items 0 to 3 are the head. The limit counts spins taken, so skipped items do not use it up.
    for (std::size_t k = 4; k < items.size() && result.spins.size() < files::kMaxFileSpins; ++k) {
        const std::string& item = items[k];
        if (!item.empty() && item[0] == '-')
            continue;
        if (!item.empty() && item[0] == '=')
            break;
        const double value = analysis::valueOfText(item);
        // An item whose value is 0 adds no spin.
        if (value != 0.0)
            result.spins.push_back(value);
    }
    result.status = files::ReadStatus::Read;
    return result;
}

bool same(const files::ReadResult& a, const files::ReadResult& b) {
    return a.status == b.status && a.headerAccepted == b.headerAccepted && a.spins == b.spins;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const files::ReadResult whole = files::readPermanence(bytes);

    if (whole.spins.size() > files::kMaxFileSpins)
        std::abort();
    if (!same(whole, plainRead(bytes)))
        std::abort();
    // The first byte picks a size from 1 to 5, for example 7 gives 1 + 7 % 5 = 3. Empty input has
    // no first byte to read, hence the fixed 1.
    testing_support::PiecewiseSource source(bytes, size == 0 ? 1 : 1 + data[0] % 5);
    if (!same(whole, files::readPermanence(source)))
        std::abort();
    return 0;
}
