/*
 * Turns the bytes of one file into a permanence with its report, or into a German refusal
 * sentence. Reading from disk comes first, then the byte checks, then the choice of a format
 * reader, which fills an ImportDraft; the finished draft is judged as a whole before anything
 * moves from it into the result. The order matters: choosing a format relies on the text holding
 * at least one character that is not blank, which the earlier checks ensure.
 */
#include "permanence_import.h"

#include "files/path_text.h"
#include "files/regular_file.h"
#include "import_formats.h"

#include <algorithm>
#include <cstring>

namespace files {

namespace {

const std::string kExpected = "Erwartet wird eine Permanenz: Zahlen von 0 bis 36, eine je Zeile oder durch "
                              "Leerzeichen, Kommas oder Semikolons getrennt.";

std::string emptyRefusal() {
    return "Die Datei ist leer. " + kExpected;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Bytes no text holds: control characters other than blanks and line ends,
// and the five bytes Windows-1252 leaves undefined.
bool isNonText(unsigned char c, TextEncoding encoding) {
    if (c < 0x20)
        return !isBlank(static_cast<char>(c));
    if (c == 0x7F)
        return true;
    // Only for Windows-1252: in UTF-8 the same byte values occur inside ordinary letters, as in C3
    // 81 for a capital A with acute.
    return encoding == TextEncoding::Windows1252 &&
           (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D);
}

// A NUL byte anywhere, or more than one byte in twenty of the first
// megabyte that no text holds.
bool looksBinary(ImportText text) {
    // One NUL anywhere decides, beyond the first megabyte too. UTF-16 text without a byte order
    // mark is caught here when it holds ASCII characters, since each of those carries a zero byte.
    if (std::memchr(text.bytes.data(), 0, text.bytes.size()) != nullptr)
        return true;
    const std::string_view start = text.bytes.substr(0, 1024 * 1024);
    std::size_t nonText = 0;
    for (char c : start)
        nonText += isNonText(static_cast<unsigned char>(c), text.encoding) ? 1 : 0;
    // Multiplying avoids a rounded quotient: 1 such byte in 20 gives 20 > 20 and passes, 2 in 20
    // give 40 > 20 and count as binary.
    return nonText * 20 > start.size();
}

// Only the name is lowered, so `extension` must be passed in lower case.
bool endsWith(const std::string& name, std::string_view extension) {
    return name.size() >= extension.size() &&
           lowerAscii(name.substr(name.size() - extension.size())) == extension;
}

void readFormat(ImportText text, const std::string& fileName, const ImportChoices& choices,
                ImportDraft& draft) {
    draft.slashDates = choices.slashDates;
    if (looksLikeProgramFile(text)) {
        readProgramFile(text, draft);
        return;
    }
    // Cannot be npos, because importPermanence has refused text made only of these same
    // characters; the two sets must stay equal, or the indexing below could run out of range.
    const std::size_t first = text.bytes.find_first_not_of(" \t\r\n\f\v");
    if (text.bytes[first] == '[' || text.bytes[first] == '{') {
        readJson(text, draft);
        return;
    }
    // CSV is tried on a draft of its own, so that an attempt that turns out not to be CSV leaves
    // nothing behind in `draft`. A new draft needs the slash date choice again.
    ImportDraft csv;
    csv.slashDates = choices.slashDates;
    // False means the text is no CSV and is read as a list. True can still come with a refusal in
    // `csv`, which the code below either replaces by a clean list or passes on.
    if (!readCsv(text, choices, endsWith(fileName, ".csv"), csv)) {
        readNumberList(text, draft);
        return;
    }
    // A day file's header line may split like a heading ("Spielbank
    // Wiesbaden, Tisch 3" over "17, 5"): without a number column it is read
    // as a list when every item of that is a spin.
    if (!csv.refusal.empty() && choices.csvColumn.empty()) {
        ImportDraft list;
        list.slashDates = choices.slashDates;
        readNumberList(text, list);
        // One skipped item is enough to keep the CSV refusal. In the example above, the heading is
        // taken as a header line and not counted as skipped, so 17 and 5 make a list of two spins.
        if (!list.spins.empty() && list.skippedCount() == 0) {
            draft = std::move(list);
            return;
        }
    }
    draft = std::move(csv);
}

std::string placeText(const SkippedItem& item) {
    return "Zeile " + std::to_string(item.line) + ", Spalte " + std::to_string(item.column) + ": \u201E" +
           item.text + "\u201C";
}

// The first rule that applies wins, so a double zero outranks a stated wheel. Missing zeros
// suggest a wheel without zero only in the program's own files; other formats fall back to a
// single zero.
Wheel wheelOf(const ImportDraft& draft) {
    if (draft.doubleZero)
        return Wheel::DoubleZero;
    if (draft.statedWheel)
        return *draft.statedWheel;
    if (draft.format == ImportFormat::ProgramFile)
        return draft.zeros > 0 ? Wheel::SingleZero : Wheel::WithoutZero;
    return Wheel::SingleZero;
}

} // namespace

ImportResult importPermanence(std::string_view bytes, const std::string& fileName,
                              const ImportChoices& choices) {
    ImportResult result;
    result.permanence.info.sourceFile = fileName;
    // Returns a copy of `result`. Each refusal happens before the report and spins are filled, so
    // a refused result carries just the source name and the sentence.
    const auto refuse = [&](std::string refusal) {
        result.refusal = std::move(refusal);
        return result;
    };

    // Tested on the raw bytes, before an encoding is chosen for them.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return refuse("Die Datei ist in UTF-16 gespeichert. Erwartet wird eine Textdatei in UTF-8 oder "
                      "Windows-1252.");
    const ImportText text = importTextOf(bytes);
    if (text.bytes.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos)
        return refuse(emptyRefusal());
    if (looksBinary(text))
        return refuse("Die Datei ist keine Textdatei. " + kExpected);

    ImportDraft draft;
    readFormat(text, fileName, choices, draft);
    if (!draft.refusal.empty())
        return refuse(draft.refusal);
    if (draft.spins.empty())
        return refuse("In der Datei wurde keine Zahl von 0 bis 36 gefunden. " + kExpected);
    // Equal counts still pass: 10 skipped beside 10 spins are imported, 11 are refused. At least
    // one spin exists here, so at least two items were skipped and front() has an item to show.
    if (draft.skippedCount() > draft.spins.size())
        return refuse(
            "Die Datei enth\u00E4lt mehr Eintr\u00E4ge, die keine Zahl von 0 bis 36 sind (" +
            std::to_string(draft.skippedCount()) + "), als Zahlen (" + std::to_string(draft.spins.size()) +
            "); \u00FCbernommen wurde nichts. Der erste steht in " + placeText(draft.skipped.front()) + ".");

    ImportReport& report = result.report;
    report.format = draft.format;
    report.order = draft.order;
    report.spins = draft.spins.size();
    report.zeros = draft.zeros;
    report.skipped = std::move(draft.skipped);
    report.skippedMore = draft.skippedMore;
    // Stays false for a file that states newest first, although its spins are reversed too; the
    // flag records only the user's choice.
    report.flipped = draft.order == FileOrder::Unstated && choices.flipUnstatedOrder;
    // The result holds spins oldest first: 5, 17, 0 read newest first becomes 0, 17, 5.
    if (draft.order == FileOrder::NewestFirst || report.flipped)
        std::reverse(draft.spins.begin(), draft.spins.end());

    PermanenceInfo& info = result.permanence.info;
    info.casino = std::move(draft.info.casino);
    info.table = std::move(draft.info.table);
    info.date = std::move(draft.info.date);
    info.wheel = wheelOf(draft);
    result.permanence.spins = std::move(draft.spins);
    return result;
}

ImportResult importPermanenceFile(const std::filesystem::path& path, const ImportChoices& choices) {
    const std::string fileName = utf8TextOf(path.filename());
    const auto refused = [&](std::string refusal) {
        ImportResult result;
        result.permanence.info.sourceFile = fileName;
        result.refusal = std::move(refusal);
        return result;
    };
    const WholeFile file = readWholeRegularFile(path, kMaxImportFileBytes);
    switch (file.outcome) {
    case WholeFile::Outcome::Read:
        break;
    case WholeFile::Outcome::CannotOpen:
        return refused(
            "Die Datei l\u00E4sst sich nicht \u00F6ffnen. Erwartet wird eine gew\u00F6hnliche Datei, "
            "die gelesen werden darf.");
    case WholeFile::Outcome::TooLarge:
        // The maximum keeps the figure from falling below the limit if a smaller size was
        // reported. Division rounds down, so 600.5 MB shows as 600.
        return refused("Die Datei ist mit " +
                       std::to_string(std::max(file.size, kMaxImportFileBytes + 1) / (1024 * 1024)) +
                       " MB zu gro\u00DF. Erwartet wird eine Permanenz bis 512 MB.");
    case WholeFile::Outcome::CannotRead:
        return refused("Die Datei l\u00E4sst sich nicht lesen. Erwartet wird eine gew\u00F6hnliche Datei, "
                       "die gelesen werden darf.");
    case WholeFile::Outcome::Changing:
        return refused(kFileChangingText);
    }
    return importPermanence(file.bytes, fileName, choices);
}

std::string importReportText(const ImportReport& report) {
    std::string text = "Format: " + formatName(report.format) + "\n";
    text += "Reihenfolge: " + orderName(report.order);
    if (report.order != FileOrder::Unstated)
        text += " (aus der Datei)";
    else if (report.flipped)
        text += ", umgedreht (neueste zuerst gelesen)";
    else
        text += " (wie gelesen, \u00E4lteste zuerst)";
    text += "\n";
    text += "W\u00FCrfe: " + std::to_string(report.spins) +
            ", davon Nullen: " + std::to_string(report.zeros) + "\n";
    constexpr std::size_t kListed = 20;
    for (std::size_t i = 0; i < report.skipped.size() && i < kListed; ++i)
        text += "\u00DCbersprungen: " + placeText(report.skipped[i]) + "\n";
    // Counts kept and uncounted items together: 1000 kept and 50 more give 1050, of which 20 are
    // listed and 1030 are reported as further ones.
    const std::size_t total = report.skipped.size() + report.skippedMore;
    if (total > kListed)
        text += "\u00DCbersprungen: " + std::to_string(total - kListed) + " weitere\n";
    return text;
}

std::string formatName(ImportFormat format) {
    switch (format) {
    case ImportFormat::ProgramFile:
        return "eigene Permanenzdatei";
    case ImportFormat::PlainList:
        return "Liste";
    case ImportFormat::Csv:
        return "CSV";
    case ImportFormat::DayFile:
        return "Tagesdatei";
    case ImportFormat::Json:
        return "JSON";
    }
    // Reached only by a value outside the enumerators; the name is then empty.
    return {};
}

std::string orderName(FileOrder order) {
    switch (order) {
    case FileOrder::OldestFirst:
        return "\u00E4lteste zuerst";
    case FileOrder::NewestFirst:
        return "neueste zuerst";
    case FileOrder::Unstated:
        return "ohne Angabe";
    }
    return {};
}

} // namespace files
