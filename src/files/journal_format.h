#pragma once

// The text format of the session journal (docs/journal-format.md): a version
// line, then one line per event, each ended by a line feed.

#include "analysis/journal_event.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The first line of every journal.
inline constexpr std::string_view kJournalVersionLine = "Zintu-Journal 1";

// One event as its line, without the line feed.
std::string journalLine(const analysis::JournalEvent& event);

// The event of one line (without its line feed), or nothing when the line is
// not one this format writes.
std::optional<analysis::JournalEvent> parseJournalLine(std::string_view line);

// What is wrong with a journal: the number of the first line that is not
// understood (1 for the version line) and why.
struct JournalDamage {
    std::size_t line = 0;
    std::string reason;
};

// A journal as read: the events of its lines up to the first damage; whether
// a last line without its line feed, torn by a power cut during its writing,
// was left out; and the damage, if any. An empty text is a journal without
// events.
struct JournalContents {
    std::vector<analysis::JournalEvent> events;
    bool tornLastLine = false;
    std::optional<JournalDamage> damage;
};

JournalContents parseJournal(std::string_view text);

} // namespace files
