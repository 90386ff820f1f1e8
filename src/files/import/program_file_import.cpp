// The program's own permanence file, item by item by the reading rules of
// permanence_reader.cpp: an item ends at a comma or a line end, blanks before
// it are skipped, a quoted item runs to the next double quote; items 2 to 4
// are the table, creation and label lines; "-" begins a separator, "=" the
// end marker. Unlike the window's reader it keeps every spin and zero, and
// it reads the details that an exported file carries in separator items
// before its spins (permanence_export.h).
#include "analysis/field_text.h"
#include "files/library/permanence_export.h"
#include "files/permanence_file.h"
#include "import_formats.h"

#include <optional>

namespace files {

namespace {

struct FileItem {
    std::string_view text;
    std::size_t offset = 0; // where the item begins in the text
};

class ItemCursor {
public:
    explicit ItemCursor(std::string_view text) : m_text(text) {}

    bool next(FileItem& item) {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
        if (m_pos >= m_text.size())
            return false;
        item.offset = m_pos;
        std::size_t end = m_pos;
        if (m_text[m_pos] == '"') {
            const std::size_t close = m_text.find('"', m_pos + 1);
            if (close == std::string_view::npos) {
                item.text = m_text.substr(m_pos + 1);
                m_pos = m_text.size();
                return true;
            }
            item.text = m_text.substr(m_pos + 1, close - m_pos - 1);
            end = close + 1;
            while (end < m_text.size() && !endsItem(m_text[end]))
                ++end;
        } else {
            while (end < m_text.size() && !endsItem(m_text[end]))
                ++end;
            item.text = m_text.substr(m_pos, end - m_pos);
        }
        if (end < m_text.size() && m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n')
            ++end;
        m_pos = end + 1;
        return true;
    }

private:
    static bool endsItem(char c) { return c == ',' || c == '\r' || c == '\n'; }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

constexpr std::string_view kLabelLine = "W\u00FCrfe:";

constexpr std::string_view kHeaders[] = {kHeaderBetvoyager, kHeaderOnline, kHeaderHamburg};

// The header text the item begins with, or empty.
std::string_view headerOf(std::string_view item) {
    for (std::string_view header : kHeaders) {
        if (item.starts_with(header))
            return header;
    }
    return {};
}

std::string tableOf(std::string_view item, TextEncoding encoding) {
    const std::string_view line = trimmed(item);
    if (lowerAscii(line.substr(0, 5)) != "tisch")
        return {};
    const std::string_view table = trimmed(line.substr(5));
    if (lowerAscii(table) == "unbekannt")
        return {};
    return utf8Of(table, encoding);
}

// "%XX" back to its byte; a "%" without two hex digits after it stays.
std::string unescapedDetail(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? analysis::hexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? analysis::hexDigitValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<Wheel> wheelNamed(const std::string& name) {
    for (const Wheel wheel : {Wheel::WithoutZero, Wheel::SingleZero, Wheel::DoubleZero}) {
        if (name == wheelText(wheel))
            return wheel;
    }
    return wheelStatedIn(lowerAscii(name));
}

// A detail of an exported file ("- Casino: Hamburg") into the draft; false
// when the item is none.
bool takeDetail(std::string_view item, TextEncoding encoding, ImportDraft& draft) {
    for (const std::string_view key : {kDetailCasino, kDetailTable, kDetailDay, kDetailWheel}) {
        if (!item.starts_with(key))
            continue;
        const std::string value = unescapedDetail(utf8Of(trimmed(item.substr(key.size())), encoding));
        if (key == kDetailCasino)
            draft.info.casino = value;
        else if (key == kDetailTable)
            draft.info.table = value;
        else if (key == kDetailDay)
            draft.info.date = value.empty() ? std::string() : isoDateIn(value, draft.dayReading());
        else if (const std::optional<Wheel> wheel = wheelNamed(value))
            draft.statedWheel = *wheel;
        return true;
    }
    return false;
}

} // namespace

bool looksLikeProgramFile(ImportText text) {
    ItemCursor items(text.bytes);
    FileItem item;
    if (!items.next(item) || headerOf(item.text).empty())
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!items.next(item))
            return true;
    }
    return !spinOfText(trimmed(item.text));
}

void readProgramFile(ImportText text, ImportDraft& draft) {
    draft.format = ImportFormat::ProgramFile;
    draft.order = FileOrder::OldestFirst;
    ItemCursor items(text.bytes);
    FileItem item;
    if (!items.next(item))
        return;
    const std::string_view header = headerOf(item.text);
    draft.info.casino = std::string(header.substr(header.find(' ') + 1));
    if (!items.next(item))
        return;
    draft.info.table = tableOf(item.text, text.encoding);
    if (!items.next(item))
        return;
    // The whole line: a short date with a comma ("Jan 3, 2027") is cut into
    // two items here, as the window's reader cuts it.
    const std::string_view creationLine =
        text.bytes.substr(item.offset, text.bytes.find_first_of("\r\n", item.offset) - item.offset);
    draft.info.date = isoDateIn(utf8Of(creationLine, text.encoding), draft.dayReading());
    if (!items.next(item))
        return;

    TextPosition position(text);
    bool spinSeen = false;
    while (items.next(item)) {
        const std::string_view value = trimmed(item.text);
        if (item.text.empty() || value.empty())
            continue;
        if (item.text.front() == '-') {
            if (!spinSeen)
                takeDetail(item.text, text.encoding, draft);
            continue; // separator
        }
        if (item.text.front() == '=')
            break; // end marker
        if (const auto spin = spinOfText(value)) {
            draft.addSpin(*spin);
            spinSeen = true;
        } else if (spinSeen || utf8Of(value, text.encoding) != kLabelLine) {
            draft.skip(position, item.offset, item.text, text.encoding);
        } // else the label line, pushed down by a comma in the creation line
    }
}

} // namespace files
