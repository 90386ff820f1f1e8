#include "system_file.h"

#include "analysis/text_value.h"
#include "utf8_text.h"

#include <array>
#include <charconv>
#include <limits>
#include <set>
#include <vector>

namespace systems {

namespace {

constexpr std::string_view kFirstLine = "Zintu-System 1";
constexpr std::string_view kFormatWord = "Zintu-System ";

// The file's words for the chances and their sides, in the order of Chance.
constexpr std::array<std::string_view, kChanceCount> kChanceWords = {"red-black", "even-odd", "manque-passe"};
constexpr std::array<std::array<std::string_view, 2>, kChanceCount> kSideWords = {
    {{"red", "black"}, {"even", "odd"}, {"manque", "passe"}}};

std::string whole(long long value) {
    return analysis::numberText(value);
}

std::string quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ')
            ++at;
        if (at > start)
            found.push_back(text.substr(start, at - start));
    }
    return found;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-' ||
        value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "12", "2.5" or "2.50": an amount of money in cents.
std::optional<Cents> amountOf(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view units = text.substr(0, point);
    std::string_view cents = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (point != std::string_view::npos && (cents.empty() || cents.size() > 2))
        return std::nullopt;
    const std::optional<long long> whole = wholeNumber(units, 0, kLargestAmount / 100);
    if (!whole)
        return std::nullopt;
    long long fraction = 0;
    if (!cents.empty()) {
        const std::optional<long long> read = wholeNumber(cents, 0, 99);
        if (!read)
            return std::nullopt;
        fraction = cents.size() == 1 ? *read * 10 : *read;
    }
    const Cents amount = *whole * 100 + fraction;
    if (amount > kLargestAmount)
        return std::nullopt;
    return amount;
}

std::string amountText(Cents amount) {
    const Cents cents = amount % 100;
    return whole(amount / 100) + (cents == 0 ? "" : (cents < 10 ? ".0" : ".") + whole(cents));
}

std::optional<Chance> chanceOf(std::string_view word) {
    for (std::size_t c = 0; c < kChanceWords.size(); ++c) {
        if (word == kChanceWords[c])
            return static_cast<Chance>(c);
    }
    return std::nullopt;
}

std::optional<BetSide> sideOf(Chance chance, std::string_view word) {
    const auto& sides = kSideWords[static_cast<std::size_t>(chance)];
    if (word == sides[0])
        return BetSide::First;
    if (word == sides[1])
        return BetSide::Second;
    return std::nullopt;
}

std::string_view sideWord(Chance chance, BetSide side) {
    return kSideWords[static_cast<std::size_t>(chance)][static_cast<std::size_t>(side)];
}

std::string lineText(const BetLine& line) {
    const Marsch& marsch = line.marsch;
    std::string text = std::string(kChanceWords[static_cast<std::size_t>(line.chance)]) + " ";
    switch (marsch.kind) {
    case MarschKind::FixedSide:
        return text + "fixed " + std::string(sideWord(line.chance, marsch.side));
    case MarschKind::FollowLast:
        return text + "follow-last";
    case MarschKind::AgainstLast:
        return text + "against-last";
    case MarschKind::AfterSeries:
        return text + "series " + whole(marsch.length) + (marsch.continueSeries ? " continue" : " break");
    case MarschKind::RotationWinner:
        return text + "rotation-winner " + whole(marsch.length);
    case MarschKind::SideBehind:
        return text + "behind " + whole(marsch.length);
    case MarschKind::Figure:
        text += "figure";
        for (BetSide side : marsch.figure)
            text += " " + std::string(sideWord(line.chance, side));
        return text + " -> " + std::string(sideWord(line.chance, marsch.side));
    }
    return text;
}

constexpr std::array<std::string_view, 3> kListStepWords = {"first", "down", "next"};

std::string progressionLine(const Progression& progression) {
    switch (progression.kind) {
    case ProgressionKind::Flat:
        return "flat";
    case ProgressionKind::Martingale:
        return "martingale";
    case ProgressionKind::DAlembert:
        return "dalembert";
    case ProgressionKind::Fibonacci:
        return "fibonacci";
    case ProgressionKind::Paroli:
        return "paroli " + whole(progression.paroliWins);
    case ProgressionKind::StakeList: {
        std::string stakes;
        for (long long stake : progression.stakes)
            stakes += (stakes.empty() ? "" : ",") + whole(stake);
        return "list " + stakes +
               " win=" + std::string(kListStepWords[static_cast<std::size_t>(progression.onWin)]) +
               " loss=" + std::string(kListStepWords[static_cast<std::size_t>(progression.onLoss)]);
    }
    }
    return {};
}

constexpr std::array<std::string_view, 3> kZeroWords = {"loses", "partage", "prison"};
constexpr std::array<std::string_view, 2> kAtMaximumWords = {"restart", "maximum"};

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<std::string_view, N>& words, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (words[i] == word)
            return i;
    }
    return std::nullopt;
}

// Reads one line's value into the system; a German sentence when it cannot.
class EntryReader {
public:
    explicit EntryReader(SystemDefinition& system) : m_system(system) {}

    std::string read(std::string_view key, std::string_view value) {
        if (key == "name")
            return readName(value);
        if (key == "line")
            return readLine(value);
        if (key == "progression")
            return readProgression(value);
        if (key == "zero")
            return readChoice(kZeroWords, value, m_system.zeroRule, "„loses“, „partage“ oder „prison“");
        if (key == "at-maximum")
            return readChoice(kAtMaximumWords, value, m_system.limits.atMaximum, "„restart“ oder „maximum“");
        for (const auto& [name, amount] : amounts()) {
            if (key == name) {
                const std::optional<Cents> read = amountOf(value);
                if (!read)
                    return "Der Betrag " + quoted(value) + " ist kein Geldbetrag wie „5“ oder „2.50“.";
                *amount = *read;
                return {};
            }
        }
        return "Unbekannter Eintrag " + quoted(key) + ".";
    }

private:
    std::array<std::pair<std::string_view, Cents*>, 6> amounts() {
        Limits& limits = m_system.limits;
        return {{{"unit", &limits.unit},
                 {"table-minimum", &limits.tableMinimum},
                 {"table-maximum", &limits.tableMaximum},
                 {"capital", &limits.capital},
                 {"stop-loss", &limits.stopLoss},
                 {"take-profit", &limits.takeProfit}}};
    }

    template <typename Choice, std::size_t N>
    std::string readChoice(const std::array<std::string_view, N>& words, std::string_view value,
                           Choice& choice, const char* expected) {
        const std::optional<std::size_t> index = indexOf(words, value);
        if (!index)
            return "Erwartet wird " + std::string(expected) + ", nicht " + quoted(value) + ".";
        choice = static_cast<Choice>(*index);
        return {};
    }

    std::string readName(std::string_view value) {
        if (value.empty())
            return "Der Name ist leer.";
        if (characterCount(value) > kLongestSystemName)
            return "Der Name ist länger als " + whole(static_cast<long long>(kLongestSystemName)) +
                   " Zeichen.";
        m_system.name = std::string(value);
        return {};
    }

    std::string readLine(std::string_view value) {
        const std::vector<std::string_view> parts = words(value);
        if (parts.size() < 2)
            return "Eine Satzlinie nennt die Chance und den Marsch, etwa „red-black follow-last“.";
        const std::optional<Chance> chance = chanceOf(parts[0]);
        if (!chance)
            return "Unbekannte Chance " + quoted(parts[0]) +
                   "; erwartet wird „red-black“, „even-odd“ oder "
                   "„manque-passe“.";
        BetLine line{*chance, {}};
        Marsch& marsch = line.marsch;
        const std::string_view kind = parts[1];
        const std::size_t extra = parts.size() - 2;
        auto length = [&](long long highest) { return wholeNumber(parts[2], 1, highest); };
        if (kind == "follow-last" && extra == 0) {
            marsch.kind = MarschKind::FollowLast;
        } else if (kind == "against-last" && extra == 0) {
            marsch.kind = MarschKind::AgainstLast;
        } else if (kind == "fixed" && extra == 1) {
            const std::optional<BetSide> side = sideOf(*chance, parts[2]);
            if (!side)
                return "Die Seite " + quoted(parts[2]) + " gehört nicht zu " + quoted(parts[0]) + ".";
            marsch.kind = MarschKind::FixedSide;
            marsch.side = *side;
        } else if (kind == "series" && extra == 2 && (parts[3] == "continue" || parts[3] == "break")) {
            const std::optional<long long> read = length(kLongestSeries);
            if (!read)
                return "Die Serienlänge muss eine Zahl von 1 bis " + whole(kLongestSeries) + " sein.";
            marsch.kind = MarschKind::AfterSeries;
            marsch.length = static_cast<int>(*read);
            marsch.continueSeries = parts[3] == "continue";
        } else if ((kind == "rotation-winner" || kind == "behind") && extra == 1) {
            const std::optional<long long> read = length(kLongestRotation);
            if (!read)
                return "Die Rotationslänge muss eine Zahl von 1 bis " + whole(kLongestRotation) + " sein.";
            marsch.kind = kind == "behind" ? MarschKind::SideBehind : MarschKind::RotationWinner;
            marsch.length = static_cast<int>(*read);
        } else if (kind == "figure" && extra >= 3 && parts[parts.size() - 2] == "->") {
            marsch.kind = MarschKind::Figure;
            for (std::size_t i = 2; i + 2 < parts.size(); ++i) {
                const std::optional<BetSide> side = sideOf(*chance, parts[i]);
                if (!side)
                    return "Die Seite " + quoted(parts[i]) + " gehört nicht zu " + quoted(parts[0]) + ".";
                marsch.figure.push_back(*side);
            }
            if (marsch.figure.size() > kLongestFigure)
                return "Eine Figur hat höchstens " + whole(static_cast<long long>(kLongestFigure)) +
                       " Würfe.";
            const std::optional<BetSide> bet = sideOf(*chance, parts.back());
            if (!bet)
                return "Die Seite " + quoted(parts.back()) + " gehört nicht zu " + quoted(parts[0]) + ".";
            marsch.side = *bet;
        } else {
            return "Unbekannter Marsch " + quoted(value.substr(parts[1].data() - value.data())) +
                   "; erwartet wird etwa „follow-last“, „against-last“, „fixed red“, „series 3 continue“, "
                   "„rotation-winner 10“, „behind 10“ oder „figure red red black -> red“.";
        }
        if (m_system.lines.size() == kMostLines)
            return "Ein System hat höchstens " + whole(static_cast<long long>(kMostLines)) + " Satzlinien.";
        m_system.lines.push_back(std::move(line));
        return {};
    }

    std::string readProgression(std::string_view value) {
        const std::vector<std::string_view> parts = words(value);
        Progression& progression = m_system.progression;
        progression = {};
        const std::string_view kind = parts.empty() ? std::string_view() : parts[0];
        if (parts.size() == 1 && kind == "flat") {
            progression.kind = ProgressionKind::Flat;
        } else if (parts.size() == 1 && kind == "martingale") {
            progression.kind = ProgressionKind::Martingale;
        } else if (parts.size() == 1 && kind == "dalembert") {
            progression.kind = ProgressionKind::DAlembert;
        } else if (parts.size() == 1 && kind == "fibonacci") {
            progression.kind = ProgressionKind::Fibonacci;
        } else if (parts.size() == 2 && kind == "paroli") {
            const std::optional<long long> wins = wholeNumber(parts[1], 1, kMostParoliWins);
            if (!wins)
                return "Der Paroli braucht eine Zahl von 1 bis " + whole(kMostParoliWins) + " Gewinnen.";
            progression.kind = ProgressionKind::Paroli;
            progression.paroliWins = static_cast<int>(*wins);
        } else if (parts.size() == 4 && kind == "list" && parts[2].starts_with("win=") &&
                   parts[3].starts_with("loss=")) {
            progression.kind = ProgressionKind::StakeList;
            std::string_view stakes = parts[1];
            while (!stakes.empty()) {
                const std::size_t comma = stakes.find(',');
                const std::optional<long long> stake =
                    wholeNumber(stakes.substr(0, comma), 1, kLargestListStake);
                if (!stake || progression.stakes.size() == kMostListStakes)
                    return "Die Einsatzliste braucht 1 bis " +
                           whole(static_cast<long long>(kMostListStakes)) + " ganze Einsätze von 1 bis " +
                           whole(kLargestListStake) + ", getrennt durch Kommas.";
                progression.stakes.push_back(*stake);
                stakes = comma == std::string_view::npos ? std::string_view() : stakes.substr(comma + 1);
                if (comma != std::string_view::npos && stakes.empty())
                    return "Die Einsatzliste endet mit einem Komma.";
            }
            const std::optional<std::size_t> onWin = indexOf(kListStepWords, parts[2].substr(4));
            const std::optional<std::size_t> onLoss = indexOf(kListStepWords, parts[3].substr(5));
            if (!onWin || !onLoss)
                return "Nach „win=“ und „loss=“ steht „first“, „down“ oder „next“.";
            progression.onWin = static_cast<ListStep>(*onWin);
            progression.onLoss = static_cast<ListStep>(*onLoss);
        } else {
            return "Unbekannte Progression " + quoted(value) +
                   "; erwartet wird „flat“, „martingale“, „dalembert“, „fibonacci“, „paroli 3“ oder "
                   "„list 1,2,4 win=first loss=next“.";
        }
        return {};
    }

    SystemDefinition& m_system;
};

} // namespace

std::string systemFileText(const SystemDefinition& system) {
    const Limits& limits = system.limits;
    std::string text = std::string(kFirstLine) + "\n";
    text += "name=" + system.name + "\n";
    for (const BetLine& line : system.lines)
        text += "line=" + lineText(line) + "\n";
    text += "progression=" + progressionLine(system.progression) + "\n";
    text += "unit=" + amountText(limits.unit) + "\n";
    text += "table-minimum=" + amountText(limits.tableMinimum) + "\n";
    text += "table-maximum=" + amountText(limits.tableMaximum) + "\n";
    text += "at-maximum=" + std::string(kAtMaximumWords[static_cast<std::size_t>(limits.atMaximum)]) + "\n";
    text += "capital=" + amountText(limits.capital) + "\n";
    text += "stop-loss=" + amountText(limits.stopLoss) + "\n";
    text += "take-profit=" + amountText(limits.takeProfit) + "\n";
    text += "zero=" + std::string(kZeroWords[static_cast<std::size_t>(system.zeroRule)]) + "\n";
    return text;
}

std::string tooLargeForASystem() {
    return "Die Datei ist zu groß für ein System (höchstens 64 KB).";
}

SystemReading readSystemText(std::string_view bytes) {
    auto refused = [](std::string problem) { return SystemReading{std::nullopt, std::move(problem)}; };
    if (bytes.size() > kLargestSystemFile)
        return refused(tooLargeForASystem());
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    SystemDefinition system;
    EntryReader reader(system);
    std::set<std::string, std::less<>> seen;
    std::size_t number = 0;
    bool headerSeen = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string where = "Zeile " + whole(static_cast<long long>(number)) + ": ";
        if (!isPlainUtf8(line))
            return refused(where + "Die Zeile ist kein Text in UTF-8 oder enthält Steuerzeichen.");
        const std::string_view content = trimmed(line);
        if (!headerSeen) {
            if (content != kFirstLine) {
                if (content.starts_with(kFormatWord) &&
                    wholeNumber(content.substr(kFormatWord.size()), 2, std::numeric_limits<long long>::max()))
                    return refused("Die Datei ist ein System einer neueren Fassung des Programms (" +
                                   std::string(content) + ").");
                return refused("Die Datei ist kein System: Die erste Zeile muss „Zintu-System 1“ lauten.");
            }
            headerSeen = true;
            continue;
        }
        if (content.empty() || content.starts_with('#'))
            continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return refused(where + "Erwartet wird ein Eintrag der Form „Name=Wert“.");
        const std::string_view key = trimmed(content.substr(0, equals));
        const std::string_view value = trimmed(content.substr(equals + 1));
        if (key != "line" && !seen.insert(std::string(key)).second)
            return refused(where + "Der Eintrag " + quoted(key) + " steht zum zweiten Mal da.");
        if (std::string problem = reader.read(key, value); !problem.empty())
            return refused(where + problem);
    }
    if (!headerSeen)
        return refused("Die Datei ist leer.");
    if (!seen.contains("name"))
        return refused("Der Eintrag „name“ fehlt.");
    if (system.lines.empty())
        return refused("Das System hat keine Satzlinie („line=…“).");
    if (std::string problem = systemProblem(system); !problem.empty())
        return refused(problem);
    return {std::move(system), {}};
}

} // namespace systems
