/*
 * Turns journal events into text lines and back, and rebuilds the event list from a text that
 * arrives in arbitrary pieces. journalLine and parseJournalLine mirror each other: both walk the
 * fields in one fixed order, so a change to one needs the same change in the other. JournalParser
 * joins the pieces into lines, checks the version line, parses the rest and compacts the events as
 * they grow. It stops taking events at the first damage but goes on counting lines, and finish
 * settles what the last line meant. Nothing may be read after finish, which moves the contents
 * out.
 */
#include "journal_format.h"

#include "analysis/field_text.h"
#include "analysis/journal_compaction.h"
#include "path_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <utility>

namespace files {

namespace {

using analysis::appendEscaped;
using analysis::EventKind;
using analysis::JournalEvent;
using analysis::OpenOutcome;
using analysis::SpinSource;
using analysis::unescaped;

// The name a line begins with. Every kind is listed, so that the compiler
// points here when a new one comes.
std::string_view kindName(EventKind kind) {
    switch (kind) {
    case EventKind::RotationApplied:
        return "rotation";
    case EventKind::SpinEntered:
        return "spin";
    case EventKind::EntryNotTaken:
        return "entry";
    case EventKind::AnalysisReset:
        return "reset";
    case EventKind::TempCounterToggled:
        return "temp-counter";
    case EventKind::ManualStart:
        return "new-start";
    case EventKind::PermanenceOpened:
        return "file-opened";
    case EventKind::ReplayStarted:
        return "replay";
    case EventKind::StepReplayed:
        return "step";
    case EventKind::LoadingCancelled:
        return "load-cancelled";
    case EventKind::PermanenceSaved:
        return "file-saved";
    case EventKind::FileNameLeft:
        return "file-name";
    case EventKind::TableReaderStarted:
        return "reader-started";
    case EventKind::TableReaderStopped:
        return "reader-stopped";
    case EventKind::Undone:
        return "undo";
    case EventKind::Redone:
        return "redo";
    case EventKind::EntryRestored:
        return "entry-restored";
    case EventKind::StepLengthRestored:
        return "step-restored";
    case EventKind::ReplayChoiceRestored:
        return "replay-restored";
    }
    return {}; // no kind: the value after the last one
}

// The kind a line's name stands for. The kinds are numbered from 0 without a
// gap; the first number without a name is past the last kind.
std::optional<EventKind> kindNamed(std::string_view name) {
    // An empty name matches no kind either: the loop passes the named ones and stops at the first
    // value without a name.
    for (int value = 0;; ++value) {
        const auto kind = static_cast<EventKind>(value);
        const std::string_view known = kindName(kind);
        if (known.empty())
            return std::nullopt;
        if (known == name)
            return kind;
    }
}

// These words stand in the journal files themselves and are compared exactly, so changing one
// makes lines already written with it unreadable. A new source needs a row here: without one its
// line would carry an empty "source=", which parseJournalLine refuses.
constexpr std::array<std::pair<SpinSource, std::string_view>, 5> kSourceNames{{
    {SpinSource::Typed, "typed"},
    {SpinSource::Tableau, "tableau"},
    {SpinSource::RandomNumber, "random"},
    {SpinSource::File, "file"},
    {SpinSource::TableReader, "reader"},
}};

constexpr std::array<std::pair<OpenOutcome, std::string_view>, 3> kOutcomeNames{{
    {OpenOutcome::Read, "read"},
    {OpenOutcome::InvalidFormat, "invalid"},
    {OpenOutcome::Unusable, "unusable"},
}};

// Gives an empty text for a value that has no row in the table.
template <typename Value, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Value, std::string_view>, N>& names, Value value) {
    for (const auto& [v, name] : names) {
        if (v == value)
            return name;
    }
    return {};
}

// The reverse of nameOf. An unknown word gives nothing, which the caller takes as a line not
// understood, rather than falling back to some default value.
template <typename Value, std::size_t N>
std::optional<Value> valueNamed(const std::array<std::pair<Value, std::string_view>, N>& names,
                                std::string_view name) {
    for (const auto& [v, n] : names) {
        if (n == name)
            return v;
    }
    return std::nullopt;
}

// Numbers are written so that reading them back gives the same double.
void appendNumbers(std::string& out, const std::vector<double>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            out += ',';
        // The shortest form of a double that reads back exactly needs at most 24 characters, so 32
        // always suffice and the result needs no error check. to_chars also ignores the locale: a
        // decimal comma would be taken for the separator. The values 1 and 2.5 become "1,2.5".
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), numbers[i]);
        out.append(buffer.data(), result.ptr);
    }
}

std::optional<std::vector<double>> numbersOf(std::string_view text) {
    std::vector<double> numbers;
    // An empty text is a valid empty list, as written for a file without spins. For "1,2.5" the
    // first round takes "1" and removes two characters; the second finds no comma, takes "2.5" and
    // leaves the loop.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        double value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // from_chars stops quietly at the first character it cannot use, so the end is compared
        // too: "5x" is refused. An empty item, as in "1,,2", fails with an error code.
        if (error != std::errc() || end != item.data() + item.size())
            return std::nullopt;
        numbers.push_back(value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (text.empty())
            return std::nullopt; // a trailing comma
    }
    return numbers;
}

// For values that need no escaping, such as flags, table names and digits. FieldReader::take ends
// a value at the next space, so a value passed here must not contain one.
void appendField(std::string& out, std::string_view key, std::string_view escapedValue) {
    out += ' ';
    out += key;
    out += '=';
    out += escapedValue;
}

// For free text, which may hold characters that the line format uses itself. It is escaped here
// and turned back by unescaped when read.
void appendTextField(std::string& out, std::string_view key, std::string_view value) {
    out += ' ';
    out += key;
    out += '=';
    appendEscaped(out, value);
}

} // namespace

// Builds the line in three parts: the name of the kind, the fields of that kind, then the path,
// spins and draws where they apply. The reader takes fields by position as well as by key, so
// moving one here makes parseJournalLine refuse the line.
std::string journalLine(const JournalEvent& event) {
    std::string line(kindName(event.kind));
    switch (event.kind) {
    case EventKind::RotationApplied:
    case EventKind::StepReplayed:
    case EventKind::PermanenceSaved:
    case EventKind::EntryRestored:
    case EventKind::StepLengthRestored:
        appendTextField(line, "text", event.text);
        break;
    case EventKind::ReplayChoiceRestored:
        appendField(line, "all", event.allAtOnce ? "1" : "0");
        break;
    case EventKind::SpinEntered:
    case EventKind::EntryNotTaken: {
        appendTextField(line, "text", event.text);
        appendField(line, "source", nameOf(kSourceNames, event.source));
        // Written in base 16 without a prefix, so 255 becomes "ff". Sixteen characters hold the
        // hexadecimal digits of a 64-bit value.
        std::array<char, 16> colour{};
        const auto result =
            std::to_chars(colour.data(), colour.data() + colour.size(), event.entryBackground, 16);
        appendField(line, "entry",
                    std::string_view(colour.data(), static_cast<std::size_t>(result.ptr - colour.data())));
        appendTextField(line, "rotation", event.rotationText);
        // Left out when empty; the reader then leaves event.picture as eventOf made it.
        if (!event.picture.empty())
            appendTextField(line, "picture", event.picture);
        // Written only when set: a journal without replays reads as one
        // written before the mark was added.
        if (event.replayed)
            appendField(line, "replayed", "1");
        break;
    }
    case EventKind::PermanenceOpened:
        appendTextField(line, "text", event.text);
        appendField(line, "outcome", nameOf(kOutcomeNames, event.outcome));
        appendField(line, "header", event.headerAccepted ? "1" : "0");
        break;
    case EventKind::ReplayStarted:
        appendField(line, "all", event.allAtOnce ? "1" : "0");
        appendTextField(line, "rotation", event.rotationText);
        break;
    case EventKind::AnalysisReset:
    case EventKind::TempCounterToggled:
    case EventKind::ManualStart:
    case EventKind::LoadingCancelled:
    case EventKind::FileNameLeft: // its path follows below
    case EventKind::TableReaderStarted:
    case EventKind::TableReaderStopped:
    case EventKind::Undone:
    case EventKind::Redone:
        break;
    }
    if (event.kind == EventKind::PermanenceOpened || event.kind == EventKind::PermanenceSaved ||
        event.kind == EventKind::FileNameLeft) {
        appendTextField(line, "path", utf8TextOf(event.path));
    }
    if (event.kind == EventKind::PermanenceOpened) {
        // Written even when there are no spins: the reader demands this field for an opened file
        // and reads "spins=" as an empty list.
        line += " spins=";
        appendNumbers(line, event.spins.values());
    }
    // Can follow any kind, so it comes last. An empty list is left out, and the reader refuses
    // "draws=" without numbers.
    if (!event.draws.empty()) {
        line += " draws=";
        appendNumbers(line, event.draws);
    }
    return line;
}

namespace {

// Reads "key=value" fields in the order the writer puts them.
class FieldReader {
public:
    // The rest is either empty or begins with the space before the first field; take keeps it that
    // way by removing that space together with the field. Only views are held, so the line must
    // outlive the reader and the raw values taken from it.
    explicit FieldReader(std::string_view rest) : m_rest(rest) {}

    // The raw value of the next field if it has this key.
    std::optional<std::string_view> take(std::string_view key) {
        // On a mismatch nothing is consumed. This is what makes optional fields possible: the
        // caller asks for one, gets nothing, and the next key is tried at the same place.
        if (m_rest.empty() || m_rest.front() != ' ')
            return std::nullopt;
        // With " all=1 rotation=x" the next space is at 6, so the field is the 5 characters
        // "all=1", and 6 characters are removed afterwards. In the last field find gives npos, and
        // the count, still huge after subtracting 1, reaches to the end.
        const std::string_view field = m_rest.substr(1, m_rest.find(' ', 1) - 1);
        // The size is checked first, so that looking at the character behind the key stays inside
        // the field. That character must be '=', so a longer key that merely begins with this one
        // does not match.
        if (field.size() <= key.size() || field.substr(0, key.size()) != key || field[key.size()] != '=')
            return std::nullopt;
        m_rest.remove_prefix(1 + field.size());
        return field.substr(key.size() + 1);
    }
    std::optional<std::string> takeText(std::string_view key) {
        const auto raw = take(key);
        // Nothing comes back both for a missing field and for one whose escapes are wrong. That
        // suits required fields; an optional one has to call take and unescaped separately.
        return raw ? unescaped(*raw) : std::nullopt;
    }
    std::optional<bool> takeFlag(std::string_view key) {
        const auto raw = take(key);
        // A missing field compares unequal to both texts, so it ends as nothing, just like a value
        // other than 0 or 1.
        if (raw == "1")
            return true;
        if (raw == "0")
            return false;
        return std::nullopt;
    }
    bool done() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

} // namespace

std::optional<JournalEvent> parseJournalLine(std::string_view line) {
    const std::size_t space = line.find(' ');
    const auto kind = kindNamed(line.substr(0, space));
    if (!kind)
        return std::nullopt;
    JournalEvent event = analysis::eventOf(*kind);
    // The space stays in front of the rest, because take expects one before each field. A line
    // with only a name gives an empty rest, which is right for kinds without fields.
    FieldReader fields(space == std::string_view::npos ? std::string_view() : line.substr(space));

    switch (event.kind) {
    case EventKind::RotationApplied:
    case EventKind::StepReplayed:
    case EventKind::PermanenceSaved:
    case EventKind::EntryRestored:
    case EventKind::StepLengthRestored: {
        auto text = fields.takeText("text");
        if (!text)
            return std::nullopt;
        event.text = std::move(*text);
        break;
    }
    case EventKind::SpinEntered:
    case EventKind::EntryNotTaken: {
        // All four are taken before any is checked. If one is missing, the reader stays at that
        // place and the check below refuses the line.
        auto text = fields.takeText("text");
        const auto source = fields.take("source");
        const auto colour = fields.take("entry");
        auto rotation = fields.takeText("rotation");
        if (!text || !source || !colour || !rotation)
            return std::nullopt;
        event.text = std::move(*text);
        event.rotationText = std::move(*rotation);
        const auto sourceValue = valueNamed(kSourceNames, *source);
        // Reads the digits back without a prefix: "ff" gives 255, while "0xff" stops at the x and
        // is refused because the end is not reached.
        const auto [end, error] =
            std::from_chars(colour->data(), colour->data() + colour->size(), event.entryBackground, 16);
        if (!sourceValue || error != std::errc() || end != colour->data() + colour->size())
            return std::nullopt;
        event.source = *sourceValue;
        // Taken raw first, so that a missing picture is accepted while one with broken escapes
        // makes the whole line invalid.
        if (const auto picture = fields.take("picture")) {
            auto name = unescaped(*picture);
            if (!name)
                return std::nullopt;
            event.picture = std::move(*name);
        }
        // Left out unless set; journals written before it have none.
        if (const auto replayed = fields.take("replayed")) {
            // The writer puts down only "1", so "replayed=0" is not a line of this format.
            if (*replayed != "1")
                return std::nullopt;
            event.replayed = true;
        }
        break;
    }
    case EventKind::PermanenceOpened: {
        auto text = fields.takeText("text");
        const auto outcome = fields.take("outcome");
        const auto header = fields.takeFlag("header");
        if (!text || !outcome || !header)
            return std::nullopt;
        const auto outcomeValue = valueNamed(kOutcomeNames, *outcome);
        if (!outcomeValue)
            return std::nullopt;
        event.text = std::move(*text);
        event.outcome = *outcomeValue;
        event.headerAccepted = *header;
        break;
    }
    case EventKind::ReplayChoiceRestored: {
        const auto all = fields.takeFlag("all");
        if (!all)
            return std::nullopt;
        event.allAtOnce = *all;
        break;
    }
    case EventKind::ReplayStarted: {
        const auto all = fields.takeFlag("all");
        auto rotation = fields.takeText("rotation");
        if (!all || !rotation)
            return std::nullopt;
        event.allAtOnce = *all;
        event.rotationText = std::move(*rotation);
        break;
    }
    case EventKind::AnalysisReset:
    case EventKind::TempCounterToggled:
    case EventKind::ManualStart:
    case EventKind::LoadingCancelled:
    case EventKind::FileNameLeft: // its path follows below
    case EventKind::TableReaderStarted:
    case EventKind::TableReaderStopped:
    case EventKind::Undone:
    case EventKind::Redone:
        break;
    }
    if (event.kind == EventKind::PermanenceOpened || event.kind == EventKind::PermanenceSaved ||
        event.kind == EventKind::FileNameLeft) {
        const auto path = fields.takeText("path");
        if (!path)
            return std::nullopt;
        event.path = pathOfUtf8(*path);
    }
    if (event.kind == EventKind::PermanenceOpened) {
        // Kept apart from the parsing so that a missing field and a bad list both refuse the line,
        // while a present but empty value gives no spins.
        const auto raw = fields.take("spins");
        auto spins = raw ? numbersOf(*raw) : std::nullopt;
        if (!spins)
            return std::nullopt;
        event.spins = analysis::FileItems(std::move(*spins));
    }
    if (const auto raw = fields.take("draws")) {
        auto draws = numbersOf(*raw);
        if (!draws || draws->empty())
            return std::nullopt;
        event.draws = std::move(*draws);
    }
    // Whatever is left was not expected here: an unknown key, a field given twice or one out of
    // order. Accepting it would silently lose part of what the line says.
    if (!fields.done())
        return std::nullopt;
    return event;
}

// Pieces may end anywhere. With "rese" and then "t\nundo\n", the first call only stores "rese";
// the second completes "reset", reads it, and then reads "undo" straight from the given bytes.
// Only lines cut by the end of a piece are copied.
void JournalParser::read(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            m_partialLine.append(bytes);
            return;
        }
        if (m_partialLine.empty()) {
            readLine(bytes.substr(0, end));
        } else {
            m_partialLine.append(bytes.substr(0, end));
            // readLine gets a view of m_partialLine, so the text may be cleared only after it
            // returns.
            readLine(m_partialLine);
            m_partialLine.clear();
        }
        bytes.remove_prefix(end + 1);
    }
}

// Handles one complete line, without its line feed. The line number rises for every line, also
// after damage, so it stays the position in the file.
void JournalParser::readLine(std::string_view line) {
    ++m_lineNumber;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // An end line with a line after it is none.
    if (m_endLineAt != 0) {
        damageAt(m_endLineAt, "line not understood");
        m_endLineAt = 0;
    }
    // The first line is never an end line, since it has to be the version line. An empty m_endLine
    // turns the check off; without that condition every blank line would count as an end.
    if (m_lineNumber > 1 && !m_endLine.empty() && line == m_endLine) {
        m_endLineAt = m_lineNumber;
        return;
    }
    // The events stay as they were before the damage, but the lines after it still pass the end
    // line check above, so a damaged journal can be reported as ended.
    if (m_contents.damage)
        return; // only a last end line counts now
    if (m_lineNumber == 1) {
        if (line != kJournalVersionLine)
            damageAt(1, "unknown version line");
        return;
    }
    auto event = parseJournalLine(line);
    if (!event) {
        damageAt(m_lineNumber, "line not understood");
        return;
    }
    std::vector<analysis::JournalEvent>& events = m_contents.events;
    events.push_back(std::move(*event));
    // Counts lines, not kept events: compaction shrinks the vector but leaves this number alone.
    ++m_contents.eventLines;
    if (analysis::compactionDueWhileReading(events.size(), m_sizeAfterCompaction))
        compact();
}

void JournalParser::compact() {
    std::vector<analysis::JournalEvent>& events = m_contents.events;
    // Into the same buffer: its memory serves the lines still to come.
    std::vector<analysis::JournalEvent> compacted = analysis::compactedJournal(std::move(events));
    // The vector was moved from, and its contents must not be relied on after that; clearing gives
    // it a known empty state before it is filled again.
    events.clear();
    std::move(compacted.begin(), compacted.end(), std::back_inserter(events));
    // The size against which later growth is measured, both in readLine and in finish.
    m_sizeAfterCompaction = events.size();
    m_compacted = true;
}

void JournalParser::damageAt(std::size_t line, const char* reason) {
    // The first damage stays. Later calls change nothing, so the reported line is the one where
    // the events stop.
    if (!m_contents.damage)
        m_contents.damage = JournalDamage{line, reason};
}

// Decides about the text after the last line feed, or about a waiting end line when there is none.
JournalContents JournalParser::finish() {
    if (!m_partialLine.empty()) {
        // A power cut while the last line was written; a first line that
        // does not begin as the version line is no journal's.
        const std::string_view torn = m_partialLine;
        if (m_lineNumber == 0 && !kJournalVersionLine.starts_with(torn) &&
            torn != std::string(kJournalVersionLine) + "\r") {
            damageAt(1, "unknown version line");
        } else if (m_endLineAt != 0) {
            // Even a torn line after the end line means the end line was not the last, so the
            // session does not count as ended and the damage lies at the end line.
            damageAt(m_endLineAt, "line not understood");
        } else if (!m_contents.damage) {
            // A torn line is reported only when nothing before it was damaged. Its text is
            // dropped, even if it would parse as an event.
            m_contents.tornLastLine = true;
        }
    } else if (m_endLineAt != 0) {
        // The end line came with its line feed and nothing after it, which is the only way to
        // ended. A torn "end" does not count.
        m_contents.ended = true;
    }
    m_endLineAt = 0;
    // A journal long enough to be compacted while it was read leaves
    // compacted whole.
    if (m_compacted && m_contents.events.size() > m_sizeAfterCompaction)
        compact();
    return std::move(m_contents);
}

// Without an endLine no line has the special meaning, and an "end" in the text is damage like any
// other unknown name. The parser keeps only a view of endLine, which is enough here because it
// does not outlive this call.
JournalContents parseJournal(std::string_view text, std::string_view endLine) {
    JournalParser parser(endLine);
    parser.read(text);
    return parser.finish();
}

} // namespace files
