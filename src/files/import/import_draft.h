#pragma once

// What the readers of the import formats share: the spin a text stands for,
// dates, the order told by times or numbering, and the draft a reader fills
// while it goes through a file.

#include "date_text.h"
#include "files/import/permanence_import.h"
#include "import_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// At most this many skipped items are kept with their place; the rest are
// only counted.
inline constexpr std::size_t kKeptSkippedItems = 1000;

// The spin of a text: "0" to "36" (one leading zero allowed, "07"), or
// kDoubleZero for "00". Anything else is none.
std::optional<std::uint8_t> spinOfText(std::string_view text);

// Whether a row of values (times, dates, numbering) rises or falls. A date
// in a value counts as its year, month and day.
class OrderTracker {
public:
    void add(std::string_view value);
    // OldestFirst when the values only rose, NewestFirst when they only
    // fell, else Unstated.
    FileOrder order() const;

private:
    std::vector<std::uint64_t> m_previous;
    std::vector<std::uint64_t> m_current;
    bool m_any = false;
    bool m_rose = false;
    bool m_fell = false;
    bool m_unusable = false;
};

// Whether a column or field holds one value all through.
class ConstantValue {
public:
    void add(std::string_view value);
    // The value when it never changed and was not empty.
    std::string value() const { return m_constant ? m_value : std::string(); }

private:
    std::string m_value;
    bool m_seen = false;
    bool m_constant = true;
};

// What a header line or field states about the wheel.
std::optional<Wheel> wheelStatedIn(std::string_view lowerText);
// What a header line or field states about the order.
std::optional<FileOrder> orderStatedIn(std::string_view lowerText);

// Filled by the reader of a format.
struct ImportDraft {
    ImportFormat format = ImportFormat::PlainList;
    FileOrder order = FileOrder::Unstated;
    PermanenceInfo info; // casino, table and date found
    // How a slash date whose day and month could be either is read.
    SlashDateOrder slashDates = SlashDateOrder::Unknown;
    std::optional<Wheel> statedWheel;
    std::vector<std::uint8_t> spins; // in file order
    std::size_t zeros = 0;
    bool doubleZero = false;
    std::vector<SkippedItem> skipped;
    std::size_t skippedMore = 0;
    std::string refusal;

    // How a day is read where one is expected: a header line, a date
    // column or field, the creation line.
    DateReading dayReading() const { return {slashDates, true}; }

    void addSpin(std::uint8_t spin) {
        spins.push_back(spin);
        if (spin == 0 || spin == kDoubleZero) {
            ++zeros;
            doubleZero = doubleZero || spin == kDoubleZero;
        }
    }
    // Notes an item that is no spin; its place is looked up only while
    // items are kept.
    void skip(TextPosition& position, std::size_t offset, std::string_view raw, TextEncoding encoding);
    std::size_t skippedCount() const { return skipped.size() + skippedMore; }
};

} // namespace files
