/*
 * Tests how readPermanence turns the bytes of a file into a status, a header verdict and a list of
 * spins. One table of cases serves two tests: it is read once as a whole string and again through
 * a source that hands out a few bytes at a time, and both must agree. The remaining tests check
 * when the reader stops asking its source for bytes: at the spin limit, at the end marker, and
 * when the reading is cancelled through the shared progress object. A file that cannot be opened
 * gives an ordinary result as well.
 */
#include "file_test_doubles.h"
#include "files/permanence_reader.h"
#include "files/reading_progress.h"
#include "piecewise_source.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using files::readPermanence;
using files::ReadResult;
using files::ReadStatus;

namespace {

// The four header lines as the program writes them.
const std::string kHead =
    "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: 15.12.2024\r\nW\xFC"
    "rfe:\r\n";
// The same with another header text and other line ends.
std::string head(const std::string& header, const std::string& lineEnd = "\r\n") {
    // Four items, each closed by the given line end, so that data appended by a case starts as the
    // fifth item.
    return header + lineEnd + "Tisch 3" + lineEnd + "Erzeugt am: 1.1.2020" + lineEnd + "Wuerfe:" + lineEnd;
}

// The values run from 1 to 36 and start over, so they are all positive and the reader keeps each
// one. The 37th line is 1 again.
std::string spinLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += " " + std::to_string(i % 36 + 1) + " \r\n";
    return lines;
}

// A string literal with its NUL bytes.
template <std::size_t N> std::string withNul(const char (&literal)[N]) {
    // The length is passed explicitly, since a string built from the pointer alone would end at
    // the first NUL. N counts the closing NUL of the literal, which is left out.
    return std::string(literal, N - 1);
}

// What a run of digits becomes when its value is too large for a double. The reader keeps it as a
// spin rather than dropping it.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
    std::string name;
    std::string bytes;
    ReadStatus status;
    // Kept apart from the status because a file can have a good header and still be unusable, for
    // example when it ends after two lines.
    bool headerAccepted;
    std::vector<double> spins;
};

// The header must begin with one of the known texts, in the same upper and lower case; blanks
// before it are skipped, a tab is not. It is judged before the items are counted, so a short file
// with a wrong header is InvalidFormat and not Unusable. Commas separate items in the header lines
// too: a date written "Sonntag, 15. Dezember 2024" supplies items 3 and 4, and the line after it
// is then read as data and dropped as a word.
std::vector<Case> readerCases() {
    const auto R = ReadStatus::Read;
    const auto I = ReadStatus::InvalidFormat;
    const auto U = ReadStatus::Unusable;
    // The first 999 values of spinLines, which is what must remain of 1200 lines.
    std::vector<double> upTo999;
    for (int i = 0; i < 999; ++i)
        upTo999.push_back(i % 36 + 1);
    // An item whose first character after blanks is "-" is skipped, and one with "=" there ends
    // the reading. Otherwise blanks and tabs are ignored and the number ends at the first
    // character that does not fit: "17 23" gives 1723, "12abc" gives 12. A value of zero is
    // dropped, and so are words and fractions too small for a double. A tab is no blank for the
    // first rule, so a tab before "-3" gives -3. In the NUL case the first item starts with a NUL
    // and yields nothing; the second is 5.
    return {
        // Headers.
        {"Betvoyager header", kHead + " 17 \r\n 5 \r\n", R, true, {17, 5}},
        {"Online header", head("Spielbank Online") + "7\r\n", R, true, {7}},
        {"Hamburg header", head("Spielbank Hamburg") + "7\r\n", R, true, {7}},
        {"only the header's start counts", head("Spielbank Betvoyager Roulette 2") + "7\r\n", R, true, {7}},
        {"blanks before the header", head("   Spielbank Online") + "7\r\n", R, true, {7}},
        {"Hamburg in lower case", head("spielbank hamburg") + "7\r\n", I, false, {}},
        {"header cut short", head("Spielbank Hambur") + "7\r\n", I, false, {}},
        {"tab before the header", head("\tSpielbank Online") + "7\r\n", I, false, {}},
        {"rejected even when too short to use", "Spielbank\r\n", I, false, {}},
        {"header item ends at a comma",
         "Spielbank Hamburg, Tisch 5\r\nline 2\r\nline 3\r\n12\r\n13\r\n",
         R,
         true,
         {12, 13}},
        {"quoted header keeps its comma",
         "\"Spielbank Online, Berlin\"\r\na\r\nb\r\nc\r\n4\r\n",
         R,
         true,
         {4}},
        // Items 2 to 4 must be there.
        {"four lines, no spins", kHead, R, true, {}},
        {"four lines without the last line end", "Spielbank Online\r\na\r\nb\r\nc", R, true, {}},
        {"empty lines count as items", "Spielbank Online\r\n\r\n\r\n\r\n8\r\n", R, true, {8}},
        {"two lines", "Spielbank Online\r\nTisch\r\n", U, true, {}},
        {"three items", "Spielbank Online\r\nTisch\r\nErzeugt\r\n", U, true, {}},
        {"empty file", "", U, false, {}},
        {"only blanks", "    ", U, false, {}},
        // Data items, in the order of their rules.
        {"separators", kHead + "-5\r\n--------\r\n   -7\r\n 9 \r\n", R, true, {9}},
        {"end marker", kHead + " 3 \r\n=====\r\n 4 \r\n 5 \r\n", R, true, {3}},
        {"end marker at once", kHead + "=\r\n 4 \r\n", R, true, {}},
        {"end marker inside a line", kHead + "3,=,4\r\n", R, true, {3}},
        {"words and zeros", kHead + "Montag\r\n0\r\n 00 \r\nTisch 4\r\n0.0\r\n 9 \r\n\r\n", R, true, {9}},
        {"comma between numbers", kHead + "17,23\r\n", R, true, {17, 23}},
        {"blank between numbers", kHead + "17 23\r\n", R, true, {1723}},
        {"tabs ignored inside", kHead + "\t3\t6\r\n", R, true, {36}},
        {"values kept as read", kHead + "2.5\r\n40\r\n+8\r\n\t-3\r\n", R, true, {2.5, 40, 8, -3}},
        {"number ends at a letter", kHead + "12abc\r\nabc12\r\n", R, true, {12}},
        {"quoted item with commas", kHead + "\"17,23\"\r\n\"4\"\r\n", R, true, {17, 4}},
        {"text after a closing quote dropped", kHead + "\"5\" 99,8\r\n", R, true, {5, 8}},
        {"quote runs over a line end", kHead + "\"6\r\n7\"\r\n8\r\n", R, true, {6, 8}},
        {"unclosed quote", kHead + "\"5,6,7", R, true, {5}},
        {"comma at the end of a line", kHead + "5,\r\n6\r\n", R, true, {5, 6}},
        // Line ends.
        {"lone LF", head("Spielbank Online", "\n") + "4\n5", R, true, {4, 5}},
        {"lone CR", head("Spielbank Online", "\r") + "4\r5\r", R, true, {4, 5}},
        {"CR LF is one line end", "Spielbank Online\r\na\r\nb\r\n", U, true, {}},
        {"LF CR is two", "Spielbank Online\n\rb\r\n", U, true, {}},
        // Limits and odd bytes.
        {"1200 spins give 999", kHead + spinLines(1200), R, true, upTo999},
        {"short date with a comma",
         "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: Sonntag, "
         "15. Dezember 2024\r\nW\xFCrfe:\r\n 17 \r\n",
         R,
         true,
         {17}},
        {"NUL bytes", kHead + withNul("\0005\r\n5\0\r\n"), R, true, {5}},
        {"NUL in the header", withNul("Spielbank\0Online\r\na\r\nb\r\nc\r\n"), I, false, {}},
        {"long line of digits", kHead + std::string(1'000'000, '7') + "\r\n3\r\n", R, true, {kInf, 3}},
        {"long run of zeros", kHead + std::string(1'000'000, '0') + "8\r\n", R, true, {8}},
        {"long run of blanks", kHead + std::string(1'000'000, ' ') + "9\r\n", R, true, {9}},
        {"long fraction", kHead + "3." + std::string(100'000, '0') + "1\r\n", R, true, {3}},
        // Values rounded from all their digits.
        {"forty zeros behind the point", kHead + "0." + std::string(40, '0') + "1\r\n", R, true, {1e-41}},
        {"long fraction just above a tie",
         kHead + "1.000000000000000111022302462515654042363166809082031251\r\n",
         R,
         true,
         {1.0000000000000002}},
        {"a tie broken far behind",
         kHead + "1.00000000000000011102230246251565404236316680908203125" + std::string(100'000, '0') +
             "1\r\n",
         R,
         true,
         {1.0000000000000002}},
        {"far below every double", kHead + "0." + std::string(100'000, '0') + "1\r\n 4 \r\n", R, true, {4}},
        {"no line ends at all", "Spielbank Online" + std::string(200'000, 'x'), U, true, {}},
    };
}

// The spins are compared exactly, with no tolerance, because some cases differ from 1 by just the
// last bit of a double. Infinity equals itself, so that case works too.
void expectResult(const ReadResult& result, const Case& c) {
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.headerAccepted, c.headerAccepted);
    EXPECT_EQ(result.spins, c.spins);
}

} // namespace

TEST(PermanenceReader, ReadsItemsByTheRules) {
    for (const Case& c : readerCases()) {
        SCOPED_TRACE(c.name);
        expectResult(readPermanence(std::string_view(c.bytes)), c);
    }
}

TEST(PermanenceReader, GivesTheSameResultWhateverPiecesTheBytesComeIn) {
    for (const Case& c : readerCases()) {
        if (c.bytes.size() > 20'000)
            continue; // the long cases cross many pieces of the reader's own buffer anyway
        // Pieces of one byte split each CR LF, quoted item and number at every possible place; 2,
        // 3 and 7 shift the cuts so that they fall differently from line to line.
        for (std::size_t piece : {1, 2, 3, 7}) {
            SCOPED_TRACE(c.name + ", pieces of " + std::to_string(piece));
            // Built anew for each size, since a reading uses the source up.
            testing_support::PiecewiseSource source(c.bytes, piece);
            expectResult(readPermanence(source), c);
        }
    }
}

TEST(PermanenceReader, LineEndSplitAcrossTheReadBuffer) {
    // Place the CR of a CR LF at every position around the 64 KiB boundary of
    // the reader's buffer; the LF must never count as a line end of its own.
    for (std::size_t pad = 65'530; pad < 65'540; ++pad) {
        SCOPED_TRACE("pad " + std::to_string(pad));
        const std::string bytes = "Spielbank Online" + std::string(pad, ' ') + "\r\na\r\nb\r\n";
        // The text has three items if each CR LF counts once, too few for a usable file. A LF
        // counted by itself would add an empty fourth item and turn the status into Read.
        EXPECT_EQ(readPermanence(std::string_view(bytes)).status, ReadStatus::Unusable);
    }
}

TEST(PermanenceReader, StopsReadingAtTheLimitAndAtTheEndMarker) {
    // A stream that fails once read past the point where reading must stop.
    class Guard : public files::ByteSource {
    public:
        explicit Guard(std::string bytes) : m_bytes(std::move(bytes)) {}
        std::size_t read(char* buffer, std::size_t capacity) override {
            if (m_pos >= m_bytes.size()) {
                // Set when the reader asks again after the last byte was handed out; the 0
                // returned tells it that the source has ended.
                readPastEnd = true;
                return 0;
            }
            // At most 16 bytes per call, so the reader needs many calls and has many chances to
            // stop.
            const std::size_t n = std::min<std::size_t>({capacity, 16, m_bytes.size() - m_pos});
            m_bytes.copy(buffer, n, m_pos);
            m_pos += n;
            return n;
        }
        bool readPastEnd = false;

    private:
        std::string m_bytes;
        std::size_t m_pos = 0;
    };
    for (const std::string& rest :
         {spinLines(999) + " 1 \r\n 2 \r\n", std::string(" 5 \r\n===\r\n 6 \r\n")}) {
        // The long tail allows the reader to fetch some bytes ahead into its buffer. Running
        // through all 100,000 of them would mean that it did not stop at the limit or the marker.
        Guard source(kHead + rest + std::string(100'000, 'x'));
        const ReadResult result = readPermanence(source);
        EXPECT_EQ(result.status, ReadStatus::Read);
        EXPECT_FALSE(source.readPastEnd);
    }
}

TEST(PermanenceReader, FileThatCannotBeOpenedIsUnusable) {
    const ReadResult result = files::readPermanenceFile("/nonexistent-folder/permanence.txt");
    EXPECT_EQ(result.status, ReadStatus::Unusable);
    EXPECT_FALSE(result.headerAccepted);
}

TEST(PermanenceReader, ACancelledReadingEndsAtTheNextPiece) {
    // An endless file: the header, then " 0 " lines for ever. It cancels the
    // reading itself at its 100th piece, as the window's thread would.
    class Endless : public files::ByteSource {
    public:
        explicit Endless(files::ReadingProgress& progress) : m_progress(progress) {}
        std::size_t read(char* buffer, std::size_t capacity) override {
            if (++pieces == 100)
                m_progress.cancelled = true;
            if (pieces > 10'000)
                return 0; // not cancelled after all: end, so that the test fails instead of hanging
            // Zeros are dropped, so these lines never add up to the limit of 999 spins, and no end
            // marker comes. That leaves the cancel as the reason for the reading to end early.
            const std::string piece = pieces == 1 ? kHead : std::string(" 0 \r\n");
            const std::size_t n = std::min(capacity, piece.size());
            piece.copy(buffer, n);
            return n;
        }
        int pieces = 0;

    private:
        // A reference, because the cancel has to reach the same object that the ProgressSource
        // around this source looks at.
        files::ReadingProgress& m_progress;
    };
    files::ReadingProgress progress;
    Endless endless(progress);
    files::ProgressSource source(endless, progress);

    const ReadResult result = readPermanence(source);
    // A cancelled reading has the same status as an unusable file, though its header was good. The
    // status alone therefore does not tell the two apart.
    EXPECT_EQ(result.status, ReadStatus::Unusable);
    EXPECT_EQ(endless.pieces, 100);
    // The piece during which the cancel was set is still counted: the header plus 99 lines of 5
    // bytes, 495 in all.
    EXPECT_EQ(progress.bytesRead, kHead.size() + 99 * std::string(" 0 \r\n").size());
}
