// CSV files with a header line: the separator (tab, semicolon or comma) is
// the one that splits the heading and the first rows alike; fields may be
// quoted ("" stands for a quote, line ends inside quotes belong to the
// field). The number column is chosen by its heading or, failing that, as
// the only other column whose values are all spins.
#include "import_formats.h"

#include <algorithm>
#include <array>

namespace files {

namespace {

struct CsvField {
    std::string_view view;
    std::string storage; // the value when it held doubled quotes
    bool unescaped = false;
    std::size_t offset = 0;

    std::string_view text() const { return unescaped ? std::string_view(storage) : view; }
};

// More fields than this make no heading; a row's further fields are read
// and dropped, so that a long line costs no memory.
constexpr std::size_t kMaxFields = 1024;

struct CsvRecord {
    std::vector<CsvField> fields; // only the first `count` belong to the record
    std::size_t count = 0;
    bool overlong = false; // had more than kMaxFields fields
    std::size_t offset = 0;
    std::size_t end = 0;

    bool blank() const {
        return count == 1 && fields[0].offset == offset && trimmed(fields[0].text()).empty();
    }
};

class CsvReader {
public:
    CsvReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    bool next(CsvRecord& record) {
        if (m_pos >= m_text.size())
            return false;
        record.count = 0;
        record.overlong = false;
        record.offset = m_pos;
        for (;;) {
            if (record.count == record.fields.size())
                record.fields.emplace_back();
            CsvField& field = record.fields[record.count];
            if (record.count < kMaxFields)
                ++record.count; // else the field goes to the slot after the kept ones
            else
                record.overlong = true;
            readField(field);
            if (m_pos < m_text.size() && m_text[m_pos] == m_separator) {
                ++m_pos;
                continue;
            }
            record.end = m_pos;
            skipLineEnd();
            return true;
        }
    }

private:
    bool endsField(char c) const { return c == m_separator || c == '\r' || c == '\n'; }

    void readField(CsvField& field) {
        field.offset = m_pos;
        field.unescaped = false;
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            readQuoted(field);
            while (m_pos < m_text.size() && !endsField(m_text[m_pos]))
                ++m_pos; // what follows the closing quote
            return;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !endsField(m_text[m_pos]))
            ++m_pos;
        field.view = trimmed(m_text.substr(start, m_pos - start));
    }

    void readQuoted(CsvField& field) {
        const std::size_t start = ++m_pos;
        for (;;) {
            const std::size_t quote = m_text.find('"', m_pos);
            if (quote == std::string_view::npos) {
                appendPiece(field, start, m_text.size());
                m_pos = m_text.size();
                return;
            }
            if (quote + 1 < m_text.size() && m_text[quote + 1] == '"') {
                if (!field.unescaped) {
                    field.unescaped = true;
                    field.storage.clear();
                    field.storage.append(m_text.substr(start, quote + 1 - start));
                } else {
                    field.storage.append(m_text.substr(m_pos, quote + 1 - m_pos));
                }
                m_pos = quote + 2;
                continue;
            }
            appendPiece(field, start, quote);
            m_pos = quote + 1;
            return;
        }
    }

    void appendPiece(CsvField& field, std::size_t start, std::size_t end) {
        if (field.unescaped)
            field.storage.append(m_text.substr(m_pos, end - m_pos));
        else
            field.view = m_text.substr(start, end - start);
    }

    void skipLineEnd() {
        if (m_pos < m_text.size() && m_text[m_pos] == '\r') {
            ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos] == '\n')
                ++m_pos;
        } else if (m_pos < m_text.size() && m_text[m_pos] == '\n') {
            ++m_pos;
        }
    }

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
};

// The next record that is not blank.
bool nextRecord(CsvReader& reader, CsvRecord& record) {
    while (reader.next(record)) {
        if (!record.blank())
            return true;
    }
    return false;
}

enum class Role { None, Number, Time, Numbering, Date, Table, Casino };

constexpr std::array<std::string_view, 24> kNumberHeadings{
    "zahl",           "zahlen",        "nummer",   "number", "numbers", "gewinnzahl",
    "winning number", "winningnumber", "ergebnis", "result", "results", "ergebnisse",
    "wurf",           "würfe",         "wuerfe",   "coup",   "coups",   "spin",
    "spins",          "outcome",       "value",    "wert",   "num",     "n"};

std::string normalHeading(std::string_view heading) {
    std::string text = lowerAscii(trimmed(heading));
    while (!text.empty() && (text.back() == ':' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The rank of a number heading (lower is better), or none.
std::optional<std::size_t> numberRank(const std::string& heading) {
    for (std::size_t i = 0; i < kNumberHeadings.size(); ++i) {
        if (heading == kNumberHeadings[i])
            return i;
    }
    return std::nullopt;
}

bool oneOf(const std::string& heading, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), heading) != words.end();
}

Role roleOf(const std::string& heading) {
    if (numberRank(heading))
        return Role::Number;
    if (oneOf(heading, {"zeit", "uhrzeit", "time", "timestamp", "zeitpunkt", "zeitstempel", "datetime",
                        "datum/zeit", "datum zeit", "date/time", "date time", "datum und zeit"}))
        return Role::Time;
    if (oneOf(heading,
              {"nr",       "nr.",     "no",      "no.",   "#",        "lfd",      "lfd.",    "lfd. nr",
               "lfd. nr.", "lfd nr",  "id",      "index", "coup-nr",  "coup-nr.", "coup nr", "coup nr.",
               "coupnr",   "spin-nr", "spin nr", "seq",   "sequence", "position", "pos",     "reihenfolge"}))
        return Role::Numbering;
    if (oneOf(heading, {"datum", "date", "tag", "day", "spieltag"}))
        return Role::Date;
    if (heading.starts_with("tisch") || heading.starts_with("table"))
        return Role::Table;
    if (heading.starts_with("casino") || heading.starts_with("kasino") || heading.starts_with("spielbank"))
        return Role::Casino;
    return Role::None;
}

bool hasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
    });
}

// The heading's field count when the separator splits the heading and the
// first rows alike, else 0.
std::size_t fitOf(std::string_view text, char separator) {
    CsvReader reader(text, separator);
    CsvRecord record;
    if (!nextRecord(reader, record) || record.count < 2 || record.overlong)
        return 0;
    bool letters = false;
    for (std::size_t i = 0; i < record.count; ++i)
        letters = letters || hasLetter(record.fields[i].text());
    if (!letters)
        return 0;
    const std::size_t columns = record.count;
    for (int row = 0; row < 5 && nextRecord(reader, record); ++row) {
        if (record.count != columns || record.overlong)
            return 0;
    }
    return columns;
}

// The headings for a message: the first twenty, each shortened.
std::string headingList(const std::vector<std::string>& headings) {
    constexpr std::size_t kListed = 20;
    std::string list;
    for (std::size_t i = 0; i < headings.size() && i < kListed; ++i) {
        if (!list.empty())
            list += ", ";
        list += "\u201E" + shortenedUtf8(headings[i], TextEncoding::Utf8) + "\u201C";
    }
    if (headings.size() > kListed)
        list += ", \u2026";
    return list;
}

struct ColumnCounts {
    std::size_t filled = 0;
    std::size_t spins = 0;
};

} // namespace

bool readCsv(ImportText text, const ImportChoices& choices, bool csvHint, ImportDraft& draft) {
    char separator = 0;
    std::size_t best = 0;
    for (char candidate : {'\t', ';', ','}) {
        const std::size_t fit = fitOf(text.bytes, candidate);
        if (fit > best) {
            best = fit;
            separator = candidate;
        }
    }
    if (separator == 0) {
        // One column: only a known heading in a file named ".csv".
        LineCursor lines(text.bytes);
        std::string_view line;
        std::size_t offset = 0;
        while (lines.next(line, offset) && trimmed(line).empty()) {
        }
        std::string_view heading = trimmed(line);
        if (heading.size() >= 2 && heading.front() == '"' && heading.back() == '"')
            heading = heading.substr(1, heading.size() - 2);
        if (!csvHint || roleOf(normalHeading(heading)) != Role::Number)
            return false;
        separator = ',';
    }
    draft.format = ImportFormat::Csv;

    CsvReader reader(text.bytes, separator);
    CsvRecord record;
    nextRecord(reader, record);
    std::vector<std::string> headings;
    std::vector<Role> roles;
    for (std::size_t i = 0; i < record.count; ++i) {
        headings.push_back(utf8Of(trimmed(record.fields[i].text()), text.encoding));
        roles.push_back(roleOf(normalHeading(headings.back())));
    }

    // First pass: how many values of each column are spins.
    std::vector<ColumnCounts> counts(headings.size());
    const CsvReader rows = reader;
    while (nextRecord(reader, record)) {
        for (std::size_t i = 0; i < record.count && i < counts.size(); ++i) {
            const std::string_view value = trimmed(record.fields[i].text());
            if (value.empty())
                continue;
            ++counts[i].filled;
            if (spinOfText(value))
                ++counts[i].spins;
        }
    }

    std::optional<std::size_t> column;
    if (!choices.csvColumn.empty()) {
        const std::string wanted = normalHeading(choices.csvColumn);
        for (std::size_t i = 0; i < headings.size() && !column; ++i) {
            if (normalHeading(headings[i]) == wanted)
                column = i;
        }
        if (!column) {
            draft.refusal = "Die CSV-Datei hat keine Spalte \u201E" + choices.csvColumn +
                            "\u201C (Spalten: " + headingList(headings) + ").";
            return true;
        }
    }
    if (!column) {
        for (std::size_t i = 0; i < headings.size(); ++i) {
            if (roles[i] != Role::Number)
                continue;
            if (!column || counts[i].spins > counts[*column].spins ||
                (counts[i].spins == counts[*column].spins &&
                 *numberRank(normalHeading(headings[i])) < *numberRank(normalHeading(headings[*column]))))
                column = i;
        }
    }
    if (!column) {
        std::size_t found = 0;
        for (std::size_t i = 0; i < headings.size(); ++i) {
            if (roles[i] == Role::None && counts[i].filled > 0 && counts[i].spins == counts[i].filled) {
                column = i;
                ++found;
            }
        }
        if (found != 1)
            column.reset();
    }
    if (!column) {
        draft.refusal =
            "In der CSV-Datei wurde keine Spalte mit den Zahlen gefunden (Spalten: " + headingList(headings) +
            "). Erwartet wird eine Spalte wie \u201EZahl\u201C oder \u201ENummer\u201C mit Zahlen "
            "von 0 bis 36.";
        return true;
    }

    // Second pass: the spins, the order and what stays the same.
    std::vector<OrderTracker> orders(headings.size());
    std::vector<ConstantValue> constants(headings.size());
    reader = rows;
    TextPosition position(text);
    std::string date;
    while (nextRecord(reader, record)) {
        if (record.count <= *column) {
            draft.skip(position, record.offset, text.bytes.substr(record.offset, record.end - record.offset),
                       text.encoding);
        } else {
            const CsvField& field = record.fields[*column];
            if (const auto spin = spinOfText(trimmed(field.text())))
                draft.addSpin(*spin);
            else
                draft.skip(position, field.offset, field.text(), text.encoding);
        }
        for (std::size_t i = 0; i < record.count && i < headings.size(); ++i) {
            switch (roles[i]) {
            case Role::Time:
            case Role::Numbering:
                orders[i].add(record.fields[i].text());
                break;
            case Role::Date:
                orders[i].add(record.fields[i].text());
                date = isoDateIn(text.encoding == TextEncoding::Utf8
                                     ? record.fields[i].text()
                                     : utf8Of(record.fields[i].text(), text.encoding),
                                 draft.dayReading());
                constants[i].add(date);
                break;
            case Role::Table:
            case Role::Casino:
                constants[i].add(trimmed(record.fields[i].text()));
                break;
            case Role::Number:
                if (i != *column)
                    orders[i].add(record.fields[i].text()); // "Spin" beside "Zahl": the numbering
                break;
            case Role::None:
                break;
            }
        }
    }

    for (Role role : {Role::Time, Role::Numbering, Role::Date, Role::Number}) {
        for (std::size_t i = 0; i < headings.size() && draft.order == FileOrder::Unstated; ++i) {
            if (roles[i] == role && i != *column)
                draft.order = orders[i].order();
        }
    }
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const std::string value = utf8Of(constants[i].value(), text.encoding);
        if (roles[i] == Role::Date && draft.info.date.empty())
            draft.info.date = value;
        if (roles[i] == Role::Table && draft.info.table.empty())
            draft.info.table = value;
        if (roles[i] == Role::Casino && draft.info.casino.empty())
            draft.info.casino = value;
    }
    return true;
}

} // namespace files
