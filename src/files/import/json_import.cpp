// JSON: an array of records, each an object with a number field (or the
// number itself), or an object that holds such an array beside what it says
// of the table. A time, id or numbering field of the records tells the order
// when it only rises or only falls.
#include "import_formats.h"
#include "json_reader.h"

#include <algorithm>
#include <array>

namespace files {

namespace {

// By rank: a record's number is its first field of these names.
constexpr std::array<std::string_view, 16> kNumberNames{
    "number", "zahl", "nummer",  "result", "ergebnis", "winningnumber", "winning_number", "gewinnzahl",
    "value",  "wert", "outcome", "num",    "n",        "spin",          "coup",           "wurf"};
// By rank: the field whose values give the order.
constexpr std::array<std::string_view, 19> kOrderNames{
    "time",       "timestamp", "zeit",     "zeitpunkt", "datetime", "date_time", "created",
    "created_at", "id",        "spin",     "coup",      "nr",       "no",        "index",
    "seq",        "sequence",  "position", "datum",     "date"};
constexpr std::array<std::string_view, 17> kArrayNames{
    "spins",  "coups", "numbers", "zahlen", "permanence", "permanenz", "results", "ergebnisse", "würfe",
    "wuerfe", "data",  "records", "items",  "entries",    "rows",      "values",  "list"};

template <std::size_t N>
std::optional<std::size_t> rankIn(const std::array<std::string_view, N>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - names.begin());
}

bool oneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A scalar's text: a string's value, or the raw number or literal.
std::string scalarText(std::string_view raw, TextEncoding encoding) {
    if (!raw.empty() && raw.front() == '"')
        return JsonReader::stringValue(raw, encoding);
    return std::string(raw);
}

struct RecordFields {
    std::optional<std::size_t> numberRank;
    std::string_view number;
    std::size_t numberOffset = 0;
    std::vector<std::pair<std::string, std::string>> orderValues;
    std::string table;
    std::string casino;
    std::string date;

    void clear() {
        numberRank.reset();
        orderValues.clear();
        table.clear();
        casino.clear();
        date.clear();
    }
};

class RecordReader {
public:
    RecordReader(ImportText text, ImportDraft& draft) : m_text(text), m_draft(draft), m_position(text) {}

    // Reads the array the reader stands before.
    bool readArray(JsonReader& reader) {
        if (!reader.enterArray())
            return false;
        bool more = false;
        while (reader.nextElement(more) && more) {
            if (!readElement(reader))
                return false;
        }
        if (reader.failed())
            return false;
        finish();
        return true;
    }

private:
    bool readElement(JsonReader& reader) {
        const JsonKind kind = reader.peek();
        const std::size_t start = reader.offset();
        if (kind == JsonKind::String || kind == JsonKind::Number) {
            std::string_view raw;
            if (!reader.readScalar(raw))
                return false;
            takeNumber(raw, start);
            return true;
        }
        if (kind != JsonKind::Object) {
            if (!reader.skipValue())
                return false;
            m_draft.skip(m_position, start, m_text.bytes.substr(start, reader.offset() - start),
                         m_text.encoding);
            return true;
        }
        if (!readRecord(reader))
            return false;
        if (m_fields.numberRank)
            takeNumber(m_fields.number, m_fields.numberOffset);
        else
            m_draft.skip(m_position, start, m_text.bytes.substr(start, reader.offset() - start),
                         m_text.encoding);
        takeOrder();
        m_table.add(m_fields.table);
        m_casino.add(m_fields.casino);
        m_date.add(m_fields.date);
        return true;
    }

    bool readRecord(JsonReader& reader) {
        m_fields.clear();
        if (!reader.enterObject())
            return false;
        bool more = false;
        while (reader.nextMember(m_name, m_text.encoding, more) && more) {
            const JsonKind kind = reader.peek();
            if (kind == JsonKind::Object || kind == JsonKind::Array) {
                if (!reader.skipValue())
                    return false;
                continue;
            }
            const std::size_t start = reader.offset();
            std::string_view raw;
            if (!reader.readScalar(raw))
                return false;
            const std::string name = lowerAscii(m_name);
            const auto numberRank = rankIn(kNumberNames, name);
            if (numberRank && (!m_fields.numberRank || *numberRank < *m_fields.numberRank)) {
                m_fields.numberRank = numberRank;
                m_fields.number = raw;
                m_fields.numberOffset = start;
            }
            if (rankIn(kOrderNames, name))
                m_fields.orderValues.emplace_back(name, scalarText(raw, m_text.encoding));
            if (oneOf(name, {"table", "tisch"}))
                m_fields.table = scalarText(raw, m_text.encoding);
            else if (oneOf(name, {"casino", "kasino", "spielbank"}))
                m_fields.casino = scalarText(raw, m_text.encoding);
            // A year of two digits only in a field of the day: "14.03.10" in
            // a field of the time is a time.
            if (oneOf(name, {"date", "datum", "datetime", "timestamp", "time", "zeit", "zeitpunkt"}) &&
                m_fields.date.empty())
                m_fields.date = isoDateIn(scalarText(raw, m_text.encoding),
                                          {m_draft.slashDates, oneOf(name, {"date", "datum"})});
        }
        return !reader.failed();
    }

    void takeNumber(std::string_view raw, std::size_t offset) {
        const std::string text = scalarText(raw, m_text.encoding);
        if (const auto spin = spinOfText(raw.front() == '"' ? trimmed(text) : std::string_view(text)))
            m_draft.addSpin(*spin);
        else
            m_draft.skip(m_position, offset, raw, m_text.encoding);
    }

    // The order field is the best one the first record has, other than the
    // number; a record without it leaves the order unstated.
    void takeOrder() {
        if (!m_orderName) {
            std::optional<std::size_t> best;
            for (const auto& [name, value] : m_fields.orderValues) {
                const std::size_t rank = *rankIn(kOrderNames, name);
                if (m_fields.numberRank && kNumberNames[*m_fields.numberRank] == name)
                    continue;
                if (!best || rank < *best)
                    best = rank;
            }
            m_orderName = best ? std::string(kOrderNames[*best]) : std::string();
        }
        if (m_orderName->empty())
            return;
        for (const auto& [name, value] : m_fields.orderValues) {
            if (name == *m_orderName) {
                m_order.add(value);
                return;
            }
        }
        m_order.add("");
    }

    void finish() {
        if (m_draft.order == FileOrder::Unstated)
            m_draft.order = m_order.order();
        if (m_draft.info.table.empty())
            m_draft.info.table = m_table.value();
        if (m_draft.info.casino.empty())
            m_draft.info.casino = m_casino.value();
        if (m_draft.info.date.empty())
            m_draft.info.date = m_date.value();
    }

    ImportText m_text;
    ImportDraft& m_draft;
    TextPosition m_position;
    RecordFields m_fields;
    std::string m_name;
    std::optional<std::string> m_orderName;
    OrderTracker m_order;
    ConstantValue m_table;
    ConstantValue m_casino;
    ConstantValue m_date;
};

// What an object around the records says of them.
void takeWrapperField(const std::string& name, const std::string& value, ImportDraft& draft) {
    const std::string lower = lowerAscii(value);
    if (oneOf(name, {"table", "tisch"}))
        draft.info.table = value;
    else if (oneOf(name, {"casino", "kasino", "spielbank"}))
        draft.info.casino = value;
    else if (oneOf(name, {"date", "datum", "day", "tag"}))
        draft.info.date = isoDateIn(value, draft.dayReading());
    else if (oneOf(name, {"order", "reihenfolge", "sort", "sortierung"})) {
        if (const auto order = orderStatedIn(lower))
            draft.order = *order;
        else if (lower == "desc")
            draft.order = FileOrder::NewestFirst;
        else if (lower == "asc")
            draft.order = FileOrder::OldestFirst;
    } else if (oneOf(name, {"wheel", "kessel", "roulette", "variant", "variante"})) {
        if (const auto wheel = wheelStatedIn(lower))
            draft.statedWheel = *wheel;
        else if (lower == "00")
            draft.statedWheel = Wheel::DoubleZero;
    }
}

std::string refusalOf(const JsonReader& reader, ImportText text) {
    TextPosition position(text);
    const std::size_t line = position.lineAt(reader.errorOffset());
    const std::size_t column = position.columnAt(reader.errorOffset());
    return "Die JSON-Datei l\u00E4sst sich nicht lesen: Zeile " + std::to_string(line) + ", Spalte " +
           std::to_string(column) + ": " + reader.error() +
           ". Erwartet wird eine Liste von Eintr\u00E4gen mit je einer Zahl, zum Beispiel "
           "[{\"zahl\": 17}, {\"zahl\": 0}].";
}

} // namespace

void readJson(ImportText text, ImportDraft& draft) {
    draft.format = ImportFormat::Json;
    JsonReader reader(text.bytes);
    const JsonKind kind = reader.peek();
    if (kind == JsonKind::Array) {
        RecordReader records(text, draft);
        if (!records.readArray(reader) || !reader.finishDocument())
            draft.refusal = refusalOf(reader, text);
        return;
    }
    if (kind != JsonKind::Object) {
        reader.enterArray();
        draft.refusal = refusalOf(reader, text);
        return;
    }

    // The wrapper: its fields first, then the array of records it holds.
    std::optional<std::size_t> arrayStart;
    std::optional<std::size_t> arrayRank;
    bool more = false;
    std::string name;
    reader.enterObject();
    while (reader.nextMember(name, text.encoding, more) && more) {
        const std::string lower = lowerAscii(name);
        const JsonKind value = reader.peek();
        const std::size_t start = reader.offset();
        if (value == JsonKind::Array) {
            const auto rank = rankIn(kArrayNames, lower);
            const bool better = !arrayStart || (rank && (!arrayRank || *rank < *arrayRank));
            if (better) {
                arrayStart = start;
                arrayRank = rank;
            }
        }
        if (value == JsonKind::String || value == JsonKind::Number || value == JsonKind::Literal) {
            std::string_view raw;
            if (reader.readScalar(raw))
                takeWrapperField(lower, scalarText(raw, text.encoding), draft);
        } else {
            reader.skipValue();
        }
    }
    if (!reader.finishDocument()) {
        draft.refusal = refusalOf(reader, text);
        return;
    }
    if (!arrayStart)
        return;
    JsonReader records(text.bytes, *arrayStart, 1);
    RecordReader recordReader(text, draft);
    if (!recordReader.readArray(records))
        draft.refusal = refusalOf(records, text);
}

} // namespace files
