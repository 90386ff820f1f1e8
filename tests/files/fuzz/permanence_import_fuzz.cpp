// Fuzz target for the importer. Besides crashes, hangs and reads out of
// bounds it checks what every import promises: a refusal or spins, counts
// that match the spins, places that exist, UTF-8 texts, and that turning an
// unstated order round gives the same spins the other way round.
#include "files/import/import_text.h"
#include "files/import/permanence_import.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborts instead of using assert, so a broken promise still ends the run as a crash when NDEBUG is
// defined.
void check(bool condition) {
    if (!condition)
        std::abort();
}

bool isDate(const std::string& date) {
    // A file need not state a date, so an empty one passes. The size is tested before date[4] and
    // date[7] are read, which keeps both in range.
    if (date.empty())
        return true;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    return std::all_of(date.begin(), date.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const files::ImportResult result = files::importPermanence(bytes, "f.txt");
    check(result.permanence.info.sourceFile == "f.txt");
    // A refusal must leave no spins behind. The checks further down need an accepted result, so
    // the run ends here.
    if (!result.accepted()) {
        check(result.permanence.spins.empty());
        check(files::isValidUtf8(result.refusal));
        return 0;
    }

    const std::vector<std::uint8_t>& spins = result.permanence.spins;
    const files::ImportReport& report = result.report;
    check(!spins.empty());
    check(report.spins == spins.size());
    const auto zeros = static_cast<std::size_t>(std::count_if(
        spins.begin(), spins.end(), [](std::uint8_t s) { return s == 0 || s == files::kDoubleZero; }));
    check(report.zeros == zeros);
    check(std::all_of(spins.begin(), spins.end(), [](std::uint8_t s) { return s <= files::kDoubleZero; }));
    const bool doubleZero = std::find(spins.begin(), spins.end(), files::kDoubleZero) != spins.end();
    // This holds in one direction: a 00 needs the double-zero wheel, but that wheel may come
    // without a 00 among its spins.
    check(!doubleZero || result.permanence.info.wheel == files::Wheel::DoubleZero);
    check(report.skipped.size() <= 1000);
    check(report.skippedMore == 0 || report.skipped.size() == 1000);
    // Kept and merely counted skipped items together may not outnumber the spins.
    check(report.skipped.size() + report.skippedMore <= spins.size());
    for (const files::SkippedItem& item : report.skipped) {
        // An input of n bytes has at most n line ends and so at most n + 1 lines; a column is
        // bounded the same way.
        check(item.line >= 1 && item.column >= 1 && item.line <= size + 1 && item.column <= size + 1);
        check(files::isValidUtf8(item.text));
    }
    const files::PermanenceInfo& info = result.permanence.info;
    check(files::isValidUtf8(info.casino) && files::isValidUtf8(info.table));
    check(isDate(info.date));
    check(files::isValidUtf8(files::importReportText(report)));

    files::ImportChoices flip;
    flip.flipUnstatedOrder = true;
    const files::ImportResult flipped = files::importPermanence(bytes, "f.txt", flip);
    check(flipped.accepted());
    // The choice may act on an unstated order alone; a stated order must give the same spins as
    // before. The four-iterator std::equal also compares the lengths.
    check(flipped.report.flipped == (report.order == files::FileOrder::Unstated));
    if (flipped.report.flipped)
        check(std::equal(spins.begin(), spins.end(), flipped.permanence.spins.rbegin(),
                         flipped.permanence.spins.rend()));
    else
        check(flipped.permanence.spins == spins);
    return 0;
}
