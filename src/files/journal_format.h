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
// events. A long journal is read compacted (journal_compaction.h): then
// `events` are fewer than the event lines read, and make the same session.
struct JournalContents {
    std::vector<analysis::JournalEvent> events;
    bool tornLastLine = false;
    std::optional<JournalDamage> damage;
    // The event lines read up to the damage.
    std::size_t eventLines = 0;
    // Whether the last line is `endLine` (and its line feed, with or without
    // a carriage return before it): a session ended with "Beenden". That
    // line is no event and no damage.
    bool ended = false;
};

// Reads a journal's text in pieces, as they come from its file, so that a
// journal of millions of lines never lies in memory whole: each line is read
// as soon as its line feed has come, and the events are compacted whenever
// they have grown well. A line `endLine` is the session's end when it is
// the last line, damage anywhere else.
class JournalParser {
public:
    explicit JournalParser(std::string_view endLine) : m_endLine(endLine) {}

    void read(std::string_view bytes);
    // The end of the text.
    JournalContents finish();

private:
    void readLine(std::string_view line);
    void damageAt(std::size_t line, const char* reason);
    void compact();

    std::string_view m_endLine;
    JournalContents m_contents;
    std::string m_partialLine;
    std::size_t m_lineNumber = 0;
    // The line number of an end line read last, until the next line.
    std::size_t m_endLineAt = 0;
    std::size_t m_sizeAfterCompaction = 0;
    bool m_compacted = false;
};

// Reads a whole text at once.
JournalContents parseJournal(std::string_view text, std::string_view endLine = {});

} // namespace files
