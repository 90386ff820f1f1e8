/*
 * Turns a permanence's metadata into what other code needs: the wheel as the pockets the
 * statistics count, and the known texts as one line to show.
 */
#include "permanence_record.h"

namespace files {

analysis::ZeroPockets zeroPocketsOf(Wheel wheel) {
    switch (wheel) {
    case Wheel::WithoutZero:
        return analysis::ZeroPockets::None;
    case Wheel::SingleZero:
        return analysis::ZeroPockets::Zero;
    case Wheel::DoubleZero:
        return analysis::ZeroPockets::ZeroAndDoubleZero;
    }
    // Reached only for a value that is no enumerator, such as 3 cast to Wheel; it counts as a
    // wheel without zero.
    return analysis::ZeroPockets::None;
}

std::string permanenceTitle(const files::PermanenceInfo& info) {
    // A table known only by its number is named as a table: "Tisch 3".
    const bool numbered =
        !info.table.empty() && info.table.find_first_not_of("0123456789") == std::string::npos;
    const std::string table = numbered ? "Tisch " + info.table : info.table;
    std::string title;
    for (const std::string* part : {&info.casino, &table, &info.date}) {
        if (part->empty())
            continue;
        // The blank goes only between known parts: no casino, table "3" and date "2026-12-17" give
        // "Tisch 3 2026-12-17".
        if (!title.empty())
            title += ' ';
        title += *part;
    }
    if (title.empty())
        title = info.sourceFile.empty() ? "Permanenz" : info.sourceFile;
    return title;
}

} // namespace files
