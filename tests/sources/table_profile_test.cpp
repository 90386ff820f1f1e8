#include "number_pictures.h"
#include "sources/crc32.h"
#include "sources/table_profile.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace sources;
using sources_testing::numberBox;
using sources_testing::waitingBox;

namespace {

// A table with every number and its waiting picture taught.
TableProfile taughtTable() {
    TableProfile profile;
    // The '=' in the name is also the character that parts key from value, so the reader has to
    // split at the first one for this name to come back whole.
    profile.name = "Mein Tisch = 100% grün";
    profile.windowClass = "Chrome_WidgetWin_1";
    profile.titlePattern = "*Roulette – Tisch 3*";
    profile.box = {412, 230, 100, 100};
    profile.insideWidth = 1280;
    profile.insideHeight = 960;
    for (int number = 0; number <= 36; ++number)
        profile.pictures.teach(fingerprintOf(numberBox(number)), number);
    profile.pictures.teach(fingerprintOf(waitingBox()), kNoNumber);
    return profile;
}

std::string problemOf(const std::string& text) {
    const ProfileReading reading = readProfileText(text);
    EXPECT_FALSE(reading.profile.has_value());
    return reading.problem;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(TableProfileFile, ReadsBackWhatWasWrittenAndRecognisesAlike) {
    const TableProfile written = taughtTable();
    const std::string text = profileFileText(written);
    for (const std::string& variant : {text, replaced(text, "\n", "\r\n")}) {
        const ProfileReading reading = readProfileText(variant);
        ASSERT_TRUE(reading.profile.has_value()) << reading.problem;
        const TableProfile& read = *reading.profile;
        EXPECT_EQ(read.name, written.name);
        EXPECT_EQ(read.windowClass, written.windowClass);
        EXPECT_EQ(read.titlePattern, written.titlePattern);
        EXPECT_EQ(read.box, written.box);
        EXPECT_EQ(read.insideWidth, 1280);
        EXPECT_EQ(read.insideHeight, 960);
        ASSERT_EQ(read.pictures.size(), 38u);
        EXPECT_EQ(read.pictures.threshold(), written.pictures.threshold());
        // Compared by position, so the order of teaching has to survive too. Cells and tone are
        // compared without tolerance: the text must carry them exactly.
        for (std::size_t i = 0; i < read.pictures.size(); ++i) {
            EXPECT_EQ(read.pictures.taught()[i].meaning, written.pictures.taught()[i].meaning);
            EXPECT_EQ(read.pictures.taught()[i].picture.cells, written.pictures.taught()[i].picture.cells);
            EXPECT_EQ(read.pictures.taught()[i].picture.tone, written.pictures.taught()[i].picture.tone);
        }
    }
    // A profile taught nothing yet is a profile too.
    TableProfile empty = written;
    empty.pictures = {};
    const ProfileReading reading = readProfileText(profileFileText(empty));
    ASSERT_TRUE(reading.profile.has_value()) << reading.problem;
    EXPECT_EQ(reading.profile->pictures.size(), 0u);
}

// A file that is not a whole, sound profile is refused with a sentence the
// player can act on; nothing in it is half taken.
TEST(TableProfileFile, DamageIsRefusedWithItsReason) {
    const std::string text = profileFileText(taughtTable());
    const std::string cells = text.substr(text.find(" cells=") + 7, 40);
    // The cases also fix which reason wins, as none of them makes the checksum anew. An unreadable
    // line or a box outside the window (1200 + 100 = 1300, past the inside width of 1280) is named
    // before the checksum. A changed cell or a left-out picture leaves lines that still read well,
    // and so gives the checksum's sentence.
    const struct {
        const char* what;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"empty", "", "Die Datei ist kein Tischprofil von Zintu."},
        {"another file", "17\n5\n22\n", "Die Datei ist kein Tischprofil von Zintu."},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "Die Datei ist kein Tischprofil von Zintu."},
        {"newer", replaced(text, "Zintu-Tischprofil 1", "Zintu-Tischprofil 2"),
         "Das Tischprofil stammt aus einer neueren Version von Zintu und kann hier nicht gelesen werden."},
        {"cut before its end", text.substr(0, text.size() / 2),
         "Das Tischprofil ist unvollständig: sein Ende fehlt."},
        {"a cell changed", replaced(text, cells, "9" + cells.substr(1)),
         "Das Tischprofil ist beschädigt: sein Inhalt passt nicht zu seiner Prüfsumme."},
        {"a picture left out",
         text.substr(0, text.find("picture ")) + text.substr(text.find('\n', text.find("picture ")) + 1),
         "Das Tischprofil ist beschädigt: sein Inhalt passt nicht zu seiner Prüfsumme."},
        {"no name", replaced(text, "name=Mein", "Name=Mein"),
         "Das Tischprofil ist beschädigt: Zeile 2 ist nicht lesbar."},
        {"box outside", replaced(text, "box=412,230,100,100", "box=1200,230,100,100"),
         "Das Tischprofil ist beschädigt: sein Zahlenfeld liegt nicht im Fenster."},
        {"box of no size", replaced(text, "box=412,230,100,100", "box=412,230,0,100"),
         "Das Tischprofil ist beschädigt: sein Zahlenfeld liegt nicht im Fenster."},
        {"box too large", replaced(text, "box=412,230,100,100", "box=0,0,100,2147483647"),
         "Das Tischprofil ist beschädigt: sein Zahlenfeld liegt nicht im Fenster."},
        {"number 37", replaced(text, "meaning=17 ", "meaning=37 "),
         "Das Tischprofil ist beschädigt: Zeile 24 ist nicht lesbar."},
        {"not a number", replaced(text, " cells=" + cells.substr(0, 3), " cells=nan"),
         "Das Tischprofil ist beschädigt: Zeile 7 ist nicht lesbar."},
        {"text after its end", text + "picture meaning=3\n",
         "Das Tischprofil ist beschädigt: nach seinem Ende folgt noch Text."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(problemOf(c.bytes), c.problem);
    }
    // However it is cut, a cut file is never taken for a profile.
    for (std::size_t cut = 0; cut + 1 < text.size(); cut += 97) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(problemOf(text.substr(0, cut)).empty());
    }
}

// A picture twice, as a careless edit leaves it, with a checksum made to fit.
TEST(TableProfileFile, TheSamePictureTaughtTwiceIsDamage) {
    TableProfile profile;
    profile.name = "Zweimal";
    profile.windowClass = "Tisch";
    profile.box = {0, 0, 100, 100};
    profile.insideWidth = profile.insideHeight = 200;
    profile.pictures.teach(fingerprintOf(numberBox(17)), 17);
    const std::string text = profileFileText(profile);
    const std::size_t start = text.find("picture ");
    const std::size_t end = text.find("end pictures=");
    const std::string body = text.substr(0, end) + text.substr(start, end - start);
    // The checksum covers what stands before the end line. Made over the doubled body, with the
    // count set to 2, it leaves the repeat as the one thing to refuse.
    const auto crc = static_cast<std::uint32_t>(
        Crc32().checksum({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()}));
    char check[9];
    std::snprintf(check, sizeof check, "%08X", crc);
    EXPECT_EQ(problemOf(body + "end pictures=2 check=" + check + "\n"),
              "Das Tischprofil ist beschädigt: das Bild in Zeile 8 ist schon einmal eingelernt.");
}

TEST(TableProfile, TitlePatterns) {
    // A pattern has to fit the whole title, in the same case. '*' stands for a run of characters,
    // also an empty one, and '?' for exactly one: "ä" takes two bytes in UTF-8 and still counts as
    // one. "*a*b*c" fits "xaybzc" with x, y and z under the stars, but not "xaybzcd", where the d
    // is left over.
    const struct {
        const char* pattern;
        const char* title;
        bool fits;
    } cases[] = {
        {"", "irgendein Fenster", true},
        {"", "", true},
        {"Roulette", "Roulette", true},
        {"Roulette", "Live Roulette", false},
        {"*Roulette*", "Live Roulette – Tisch 3", true},
        {"*Roulette*", "Live roulette", false},
        {"Tisch ?", "Tisch 3", true},
        {"Tisch ?", "Tisch 12", false},
        {"Tisch ?", "Tisch ä", true},
        {"*a*b*c", "xaybzc", true},
        {"*a*b*c", "xaybzcd", false},
        {"a**", "a", true},
        {"*", "", true},
        {"?", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.title);
        EXPECT_EQ(titleMatches(c.pattern, c.title), c.fits);
    }
}
