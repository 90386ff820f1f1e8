// The system file: every system written is read back the same, a file a
// player writes by hand is read with its defaults, and a damaged or wrong
// file is refused as a whole with the German sentence that says why.
#include "systems/system_file.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace systems;

// A system of every kind the file can hold, from `random`: only the fields
// its Marsch and progression use are set, as the reader leaves the others.
SystemDefinition randomSystem(std::mt19937& random, int number) {
    const auto pick = [&](int lowest, int highest) {
        return std::uniform_int_distribution<int>(lowest, highest)(random);
    };
    const auto amount = [&](Cents highest) {
        return std::uniform_int_distribution<Cents>(0, highest)(random);
    };
    const char* const names[] = {"Nachsetzen", "Gegen die Serie", "Müllers Figur", "a=b # kein Kommentar",
                                 "d’Alembert über €"};
    SystemDefinition system;
    system.name = names[number % 5] + std::string(" ") + std::to_string(number);
    const int lines = pick(1, static_cast<int>(kMostLines));
    for (int i = 0; i < lines; ++i) {
        BetLine line;
        line.chance = static_cast<Chance>(pick(0, kChanceCount - 1));
        Marsch& marsch = line.marsch;
        marsch.kind = static_cast<MarschKind>(pick(0, 6));
        switch (marsch.kind) {
        case MarschKind::FixedSide:
            marsch.side = static_cast<BetSide>(pick(0, 1));
            break;
        case MarschKind::FollowLast:
        case MarschKind::AgainstLast:
            break;
        case MarschKind::AfterSeries:
            marsch.length = pick(1, kLongestSeries);
            marsch.continueSeries = pick(0, 1) == 1;
            break;
        case MarschKind::RotationWinner:
        case MarschKind::SideBehind:
            marsch.length = pick(1, kLongestRotation);
            break;
        case MarschKind::Figure:
            for (int k = pick(1, static_cast<int>(kLongestFigure)); k > 0; --k)
                marsch.figure.push_back(static_cast<BetSide>(pick(0, 1)));
            marsch.side = static_cast<BetSide>(pick(0, 1));
            break;
        }
        system.lines.push_back(std::move(line));
    }
    Progression& progression = system.progression;
    progression.kind = static_cast<ProgressionKind>(pick(0, 5));
    if (progression.kind == ProgressionKind::Paroli)
        progression.paroliWins = pick(1, kMostParoliWins);
    if (progression.kind == ProgressionKind::StakeList) {
        for (int k = pick(1, static_cast<int>(kMostListStakes)); k > 0; --k)
            progression.stakes.push_back(pick(0, 3) == 0 ? kLargestListStake : pick(1, 50));
        progression.onWin = static_cast<ListStep>(pick(0, 2));
        progression.onLoss = static_cast<ListStep>(pick(0, 2));
    }
    Limits& limits = system.limits;
    // Whole amounts, cents, and the largest amount there is.
    limits.unit = pick(0, 9) == 0 ? kLargestAmount : 1 + amount(pick(0, 1) == 0 ? 1000 : 99);
    limits.tableMinimum = amount(5 * limits.unit < kLargestAmount ? 5 * limits.unit : kLargestAmount);
    if (pick(0, 2) > 0 && limits.unit < kLargestAmount / 200) {
        const Cents lowest = std::max<Cents>(1, (limits.tableMinimum + limits.unit - 1) / limits.unit);
        limits.tableMaximum = lowest * limits.unit + amount(100 * limits.unit);
    }
    limits.atMaximum = static_cast<AtMaximum>(pick(0, 1));
    limits.capital = pick(0, 1) == 0 ? 0 : amount(kLargestAmount);
    limits.stopLoss = amount(100'000);
    limits.takeProfit = pick(0, 1) == 0 ? 0 : amount(99);
    system.zeroRule = static_cast<ZeroRule>(pick(0, 2));
    return system;
}

TEST(SystemFile, EverySystemWrittenIsReadBackTheSame) {
    std::mt19937 random(20261231);
    for (int number = 0; number < 400; ++number) {
        const SystemDefinition system = randomSystem(random, number);
        ASSERT_EQ(systemProblem(system), "") << systemFileText(system);
        const std::string text = systemFileText(system);
        const SystemReading reading = readSystemText(text);
        ASSERT_TRUE(reading.system) << reading.problem << "\n" << text;
        EXPECT_EQ(*reading.system, system) << text;
        EXPECT_EQ(systemFileText(*reading.system), text);
    }
}

// The file holds a name on one line and drops the blanks at its ends: a
// name it cannot keep is a problem of the system, so that the editor never
// saves a file that reads back as another system or not at all.
TEST(SystemFile, ASystemWithANameTheFileCannotKeepHasAProblem) {
    struct Row {
        const char* name;
        std::string systemName;
        std::string problem;
    };
    const Row rows[] = {
        {"a line end", "Rot\nzero=prison", "Der Name ist kein Text in UTF-8 oder enthält Steuerzeichen."},
        {"a tab", "Rot\tSchwarz", "Der Name ist kein Text in UTF-8 oder enthält Steuerzeichen."},
        {"Windows-1252", "M\xE4rz", "Der Name ist kein Text in UTF-8 oder enthält Steuerzeichen."},
        {"a blank first", " Rot", "Der Name beginnt oder endet mit einem Leerzeichen."},
        {"a blank last", "Rot ", "Der Name beginnt oder endet mit einem Leerzeichen."},
        {"201 characters", std::string(201, 'x'), "Der Name ist länger als 200 Zeichen."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SystemDefinition system;
        system.name = row.systemName;
        system.lines.push_back({});
        EXPECT_EQ(systemProblem(system), row.problem);
    }
}

TEST(SystemFile, WritesEveryEntryInTheDocumentedWords) {
    SystemDefinition system;
    system.name = "Beispiel";
    BetLine line;
    line.chance = Chance::ManquePasse;
    line.marsch.kind = MarschKind::Figure;
    line.marsch.figure = {BetSide::First, BetSide::First, BetSide::Second};
    line.marsch.side = BetSide::Second;
    system.lines.push_back(line);
    system.progression.kind = ProgressionKind::StakeList;
    system.progression.stakes = {1, 2, 4};
    system.progression.onWin = ListStep::Down;
    system.progression.onLoss = ListStep::Next;
    system.limits = {250, 5, 50000, AtMaximum::PlayMaximum, 100005, 1010, 0};
    system.zeroRule = ZeroRule::Prison;
    EXPECT_EQ(systemFileText(system), "Zintu-System 1\n"
                                      "name=Beispiel\n"
                                      "line=manque-passe figure manque manque passe -> passe\n"
                                      "progression=list 1,2,4 win=down loss=next\n"
                                      "unit=2.50\n"
                                      "table-minimum=0.05\n"
                                      "table-maximum=500\n"
                                      "at-maximum=maximum\n"
                                      "capital=1000.05\n"
                                      "stop-loss=10.10\n"
                                      "take-profit=0\n"
                                      "zero=prison\n");
}

TEST(SystemFile, AMinimalFileTakesTheDocumentedDefaults) {
    const SystemReading reading = readSystemText("Zintu-System 1\nname=Nur Rot\nline=red-black fixed red\n");
    ASSERT_TRUE(reading.system) << reading.problem;
    SystemDefinition expected;
    expected.name = "Nur Rot";
    BetLine line;
    line.chance = Chance::RedBlack;
    line.marsch.kind = MarschKind::FixedSide;
    line.marsch.side = BetSide::First;
    expected.lines.push_back(line);
    EXPECT_EQ(*reading.system, expected);
    // As docs/system-file.md lists them.
    EXPECT_EQ(reading.system->progression.kind, ProgressionKind::Flat);
    EXPECT_EQ(reading.system->limits.unit, 100);
    EXPECT_EQ(reading.system->limits.tableMinimum, 0);
    EXPECT_EQ(reading.system->limits.tableMaximum, 0);
    EXPECT_EQ(reading.system->limits.atMaximum, AtMaximum::RestartProgression);
    EXPECT_EQ(reading.system->limits.capital, 0);
    EXPECT_EQ(reading.system->limits.stopLoss, 0);
    EXPECT_EQ(reading.system->limits.takeProfit, 0);
    EXPECT_EQ(reading.system->zeroRule, ZeroRule::Loses);
}

// The example of docs/system-file.md, as a player might save it from an
// editor: a byte order mark, CR LF, comments, empty lines and blanks.
TEST(SystemFile, ReadsWhatAnEditorSavesLikeThePlainFile) {
    const std::string plain = "Zintu-System 1\n"
                              "name=Nachsetzen mit Martingale\n"
                              "line=red-black follow-last\n"
                              "line=even-odd rotation-winner 10\n"
                              "progression=martingale\n"
                              "unit=5\n"
                              "table-minimum=5\n"
                              "table-maximum=500\n"
                              "at-maximum=restart\n"
                              "capital=1000\n"
                              "stop-loss=200\n"
                              "take-profit=100\n"
                              "zero=partage\n";
    const std::string edited =
        "\xEF\xBB\xBFZintu-System 1 \r\n"
        "# Nachsetzen auf Rot/Schwarz, gegen die letzte Rotation auf Gerade/Ungerade\r\n"
        "\r\n"
        "  name = Nachsetzen mit Martingale  \r\n"
        "line=red-black   follow-last\r\n"
        "   # eingerückt\r\n"
        "line =  even-odd rotation-winner 10\r\n"
        "progression=martingale\r\n"
        "unit=5.00\r\n"
        "table-minimum=5\n"
        "table-maximum=500.0\r\n"
        "at-maximum=restart\r\n"
        "capital=1000\r\n"
        "    \r\n"
        "stop-loss=200\r\n"
        "take-profit=100\r\n"
        "zero=partage"; // no line end at the end
    const SystemReading fromPlain = readSystemText(plain);
    ASSERT_TRUE(fromPlain.system) << fromPlain.problem;
    const SystemReading fromEditor = readSystemText(edited);
    ASSERT_TRUE(fromEditor.system) << fromEditor.problem;
    EXPECT_EQ(*fromEditor.system, *fromPlain.system);
    EXPECT_EQ(fromPlain.system->limits.unit, 500);
    EXPECT_EQ(fromPlain.system->limits.tableMaximum, 50000);
    EXPECT_EQ(fromPlain.system->zeroRule, ZeroRule::Partage);
}

struct DamagedFile {
    const char* name;
    std::string bytes;
    std::string problem;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

std::string withHeader(const std::string& lines) {
    return "Zintu-System 1\nname=Test\n" + lines;
}

std::string repeated(const std::string& text, int times, const std::string& separator) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i == 0 ? "" : separator) + text;
    return out;
}

const std::string kRedLine = "line=red-black follow-last\n";

const DamagedFile kDamagedFiles[] = {
    {"UnknownKey", withHeader(kRedLine + "colour=red\n"), "Zeile 4: Unbekannter Eintrag „colour“."},
    {"KeyCaseMatters", withHeader(kRedLine + "Unit=5\n"), "Zeile 4: Unbekannter Eintrag „Unit“."},
    {"KeyTwice", withHeader(kRedLine + "unit=5\nunit=5\n"),
     "Zeile 5: Der Eintrag „unit“ steht zum zweiten Mal da."},
    {"NameTwice", withHeader(kRedLine + "name=Noch einer\n"),
     "Zeile 4: Der Eintrag „name“ steht zum zweiten Mal da."},
    {"NoKeyValue", withHeader(kRedLine + "martingale\n"),
     "Zeile 4: Erwartet wird ein Eintrag der Form „Name=Wert“."},
    {"DecimalComma", withHeader(kRedLine + "unit=2,50\n"),
     "Zeile 4: Der Betrag „2,50“ ist kein Geldbetrag wie „5“ oder „2.50“."},
    {"ThousandsPoint", withHeader(kRedLine + "capital=1.234\n"),
     "Zeile 4: Der Betrag „1.234“ ist kein Geldbetrag wie „5“ oder „2.50“."},
    {"NegativeAmount", withHeader(kRedLine + "stop-loss=-5\n"),
     "Zeile 4: Der Betrag „-5“ ist kein Geldbetrag wie „5“ oder „2.50“."},
    {"AmountWithCurrency", withHeader(kRedLine + "unit=5 €\n"),
     "Zeile 4: Der Betrag „5 €“ ist kein Geldbetrag wie „5“ oder „2.50“."},
    {"PointWithoutCents", withHeader(kRedLine + "unit=5.\n"),
     "Zeile 4: Der Betrag „5.“ ist kein Geldbetrag wie „5“ oder „2.50“."},
    {"AmountTooLarge", withHeader(kRedLine + "capital=10000000000.01\n"),
     "Zeile 4: Der Betrag „10000000000.01“ ist kein Geldbetrag wie „5“ oder „2.50“."},
    {"SideOfAnotherChance", withHeader("line=red-black fixed even\n"),
     "Zeile 3: Die Seite „even“ gehört nicht zu „red-black“."},
    {"FigureSideOfAnotherChance", withHeader("line=even-odd figure even red -> odd\n"),
     "Zeile 3: Die Seite „red“ gehört nicht zu „even-odd“."},
    {"UnknownChance", withHeader("line=rouge-noir follow-last\n"),
     "Zeile 3: Unbekannte Chance „rouge-noir“; erwartet wird „red-black“, „even-odd“ oder „manque-passe“."},
    {"LineWithoutMarsch", withHeader("line=red-black\n"),
     "Zeile 3: Eine Satzlinie nennt die Chance und den Marsch, etwa „red-black follow-last“."},
    {"UnknownMarsch", withHeader("line=red-black follow-first\n"),
     "Zeile 3: Unbekannter Marsch „follow-first“; erwartet wird etwa „follow-last“, „against-last“, „fixed "
     "red“, „series 3 continue“, „rotation-winner 10“, „behind 10“ oder „figure red red black -> red“."},
    {"SeriesWithoutItsEnd", withHeader("line=red-black series 3\n"),
     "Zeile 3: Unbekannter Marsch „series 3“; erwartet wird etwa „follow-last“, „against-last“, „fixed red“, "
     "„series 3 continue“, „rotation-winner 10“, „behind 10“ oder „figure red red black -> red“."},
    {"SeriesTooLong", withHeader("line=red-black series 101 break\n"),
     "Zeile 3: Die Serienlänge muss eine Zahl von 1 bis 100 sein."},
    {"RotationZero", withHeader("line=red-black rotation-winner 0\n"),
     "Zeile 3: Die Rotationslänge muss eine Zahl von 1 bis 1000 sein."},
    {"BehindTooLong", withHeader("line=even-odd behind 1001\n"),
     "Zeile 3: Die Rotationslänge muss eine Zahl von 1 bis 1000 sein."},
    {"FigureOf17", withHeader("line=red-black figure " + repeated("red", 17, " ") + " -> black\n"),
     "Zeile 3: Eine Figur hat höchstens 16 Würfe."},
    {"TenLines", withHeader(repeated("line=red-black follow-last", 10, "\n") + "\n"),
     "Zeile 12: Ein System hat höchstens 9 Satzlinien."},
    {"UnknownProgression", withHeader(kRedLine + "progression=labouchere\n"),
     "Zeile 4: Unbekannte Progression „labouchere“; erwartet wird „flat“, „martingale“, „dalembert“, "
     "„fibonacci“, „paroli 3“ oder „list 1,2,4 win=first loss=next“."},
    {"ParoliZero", withHeader(kRedLine + "progression=paroli 0\n"),
     "Zeile 4: Der Paroli braucht eine Zahl von 1 bis 20 Gewinnen."},
    {"ParoliTooLong", withHeader(kRedLine + "progression=paroli 21\n"),
     "Zeile 4: Der Paroli braucht eine Zahl von 1 bis 20 Gewinnen."},
    {"ListEndingInAComma", withHeader(kRedLine + "progression=list 1,2, win=first loss=next\n"),
     "Zeile 4: Die Einsatzliste endet mit einem Komma."},
    {"ListWithAnEmptyStake", withHeader(kRedLine + "progression=list 1,,2 win=first loss=next\n"),
     "Zeile 4: Die Einsatzliste braucht 1 bis 100 ganze Einsätze von 1 bis 1000000000, getrennt durch "
     "Kommas."},
    {"ListTooLong",
     withHeader(kRedLine + "progression=list " + repeated("1", 101, ",") + " win=first loss=next\n"),
     "Zeile 4: Die Einsatzliste braucht 1 bis 100 ganze Einsätze von 1 bis 1000000000, getrennt durch "
     "Kommas."},
    {"ListStakeZero", withHeader(kRedLine + "progression=list 0,1 win=first loss=next\n"),
     "Zeile 4: Die Einsatzliste braucht 1 bis 100 ganze Einsätze von 1 bis 1000000000, getrennt durch "
     "Kommas."},
    {"ListUnknownStep", withHeader(kRedLine + "progression=list 1,2 win=back loss=next\n"),
     "Zeile 4: Nach „win=“ und „loss=“ steht „first“, „down“ oder „next“."},
    {"UnknownZeroRule", withHeader(kRedLine + "zero=half\n"),
     "Zeile 4: Erwartet wird „loses“, „partage“ oder „prison“, nicht „half“."},
    {"UnknownAtMaximum", withHeader(kRedLine + "at-maximum=stop\n"),
     "Zeile 4: Erwartet wird „restart“ oder „maximum“, nicht „stop“."},
    {"NameTooLong", "Zintu-System 1\nname=" + std::string(201, 'x') + "\n" + kRedLine,
     "Zeile 2: Der Name ist länger als 200 Zeichen."},
    {"EmptyName", "Zintu-System 1\nname=  \n" + kRedLine, "Zeile 2: Der Name ist leer."},
    {"NotUtf8", "Zintu-System 1\nname=M\xE4rz\n" + kRedLine,
     "Zeile 2: Die Zeile ist kein Text in UTF-8 oder enthält Steuerzeichen."},
    {"CutUtf8", "Zintu-System 1\nname=M\xC3\n" + kRedLine,
     "Zeile 2: Die Zeile ist kein Text in UTF-8 oder enthält Steuerzeichen."},
    {"ControlCharacter", "Zintu-System 1\nname=Rot\x01Schwarz\n" + kRedLine,
     "Zeile 2: Die Zeile ist kein Text in UTF-8 oder enthält Steuerzeichen."},
    {"Tab", "Zintu-System 1\nname=Rot\n\t" + kRedLine,
     "Zeile 3: Die Zeile ist kein Text in UTF-8 oder enthält Steuerzeichen."},
    {"Utf16", std::string("\xFF\xFEZ\0i\0n\0", 8),
     "Zeile 1: Die Zeile ist kein Text in UTF-8 oder enthält Steuerzeichen."},
    {"NewerVersion", "Zintu-System 2\nname=Test\n" + kRedLine,
     "Die Datei ist ein System einer neueren Fassung des Programms (Zintu-System 2)."},
    {"MuchNewerVersion", "Zintu-System 12\nname=Test\n" + kRedLine,
     "Die Datei ist ein System einer neueren Fassung des Programms (Zintu-System 12)."},
    {"VersionZero", "Zintu-System 0\nname=Test\n" + kRedLine,
     "Die Datei ist kein System: Die erste Zeile muss „Zintu-System 1“ lauten."},
    {"HeaderWithTwoBlanks", "Zintu-System  1\nname=Test\n" + kRedLine,
     "Die Datei ist kein System: Die erste Zeile muss „Zintu-System 1“ lauten."},
    {"HeaderOfAnotherFile", "Zintu-Systemtest\nname=Test\n" + kRedLine,
     "Die Datei ist kein System: Die erste Zeile muss „Zintu-System 1“ lauten."},
    {"NoHeader", "name=Test\n" + kRedLine,
     "Die Datei ist kein System: Die erste Zeile muss „Zintu-System 1“ lauten."},
    {"CommentBeforeHeader", "# mein System\nZintu-System 1\nname=Test\n" + kRedLine,
     "Die Datei ist kein System: Die erste Zeile muss „Zintu-System 1“ lauten."},
    {"NoName", "Zintu-System 1\n" + kRedLine, "Der Eintrag „name“ fehlt."},
    {"NoLine", withHeader("progression=martingale\n"), "Das System hat keine Satzlinie („line=…“)."},
    {"UnitZero", withHeader(kRedLine + "unit=0\n"), "Ein Stück muss mehr als 0 wert sein."},
    {"MaximumBelowOneUnit", withHeader(kRedLine + "unit=5\ntable-maximum=2.50\n"),
     "Das Tischmaximum ist kleiner als ein Stück."},
    {"MaximumBelowMinimum", withHeader(kRedLine + "table-minimum=10\ntable-maximum=5\n"),
     "Das Tischmaximum ist kleiner als das Tischminimum."},
    {"NoWholeStakeBetweenTheLimits", withHeader(kRedLine + "unit=2\ntable-minimum=3\ntable-maximum=3\n"),
     "Zwischen Tischminimum und Tischmaximum liegt kein Einsatz in ganzen Stück."},
    {"Empty", "", "Die Datei ist leer."},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", "Die Datei ist leer."},
    {"Over64KB", withHeader(kRedLine) + std::string(kLargestSystemFile, '#'),
     "Die Datei ist zu groß für ein System (höchstens 64 KB)."},
};

class SystemFileRefused : public testing::TestWithParam<DamagedFile> {};

TEST_P(SystemFileRefused, WithTheGermanSentenceThatSaysWhy) {
    const SystemReading reading = readSystemText(GetParam().bytes);
    EXPECT_FALSE(reading.system);
    EXPECT_EQ(reading.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(SystemFile, SystemFileRefused, testing::ValuesIn(kDamagedFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

// The sentence promises characters: a name of umlauts, two bytes each, may
// have as many as one of plain letters.
TEST(SystemFile, ANameIsCountedInCharacters) {
    std::string longest;
    for (std::size_t i = 0; i < kLongestSystemName; ++i)
        longest += "ä";
    const SystemReading read = readSystemText("Zintu-System 1\nname=" + longest + "\n" + kRedLine);
    ASSERT_TRUE(read.system) << read.problem;
    EXPECT_EQ(read.system->name, longest);
    const SystemReading refused = readSystemText("Zintu-System 1\nname=" + longest + "€\n" + kRedLine);
    EXPECT_FALSE(refused.system);
    EXPECT_EQ(refused.problem, "Zeile 2: Der Name ist länger als 200 Zeichen.");
}

TEST(SystemFile, AFileOfExactly64KBIsRead) {
    std::string bytes = withHeader(kRedLine) + "#";
    bytes += std::string(kLargestSystemFile - bytes.size(), '-');
    ASSERT_EQ(bytes.size(), kLargestSystemFile);
    const SystemReading reading = readSystemText(bytes);
    EXPECT_TRUE(reading.system) << reading.problem;
}

// A file cut anywhere, in a line, a word or a character of UTF-8, is read
// as the system it still is or refused with a sentence.
TEST(SystemFile, EveryCutOfAFileIsReadOrRefusedWithASentence) {
    std::mt19937 random(7);
    const std::string written = systemFileText(randomSystem(random, 4)); // "d’Alembert über €"
    const std::string text =
        "\xEF\xBB\xBFZintu-System 1\r\n# Kommentar\r\n" + written.substr(written.find('\n') + 1);
    ASSERT_TRUE(readSystemText(text).system) << readSystemText(text).problem;
    for (std::size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        const SystemReading reading = readSystemText(std::string_view(text).substr(0, length));
        if (reading.system) {
            EXPECT_EQ(reading.problem, "");
            EXPECT_EQ(systemProblem(*reading.system), "");
        } else {
            EXPECT_GT(reading.problem.size(), 10u);
            EXPECT_EQ(reading.problem.back(), '.') << reading.problem;
        }
    }
}

} // namespace
