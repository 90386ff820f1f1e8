#include "system_definition.h"

#include "analysis/statistics_tables.h"
#include "analysis/text_value.h"
#include "utf8_text.h"

namespace systems {

namespace {

std::string whole(long long value) {
    return analysis::numberText(value);
}

std::string lineProblem(const BetLine& line, std::size_t number) {
    const Marsch& marsch = line.marsch;
    const std::string where = "Satzlinie " + whole(static_cast<long long>(number)) + ": ";
    if (static_cast<int>(line.chance) >= kChanceCount)
        return where + "Die Chance ist unbekannt.";
    if (marsch.kind == MarschKind::AfterSeries && (marsch.length < 1 || marsch.length > kLongestSeries))
        return where + "Die Serienlänge muss zwischen 1 und " + whole(kLongestSeries) + " liegen.";
    if ((marsch.kind == MarschKind::RotationWinner || marsch.kind == MarschKind::SideBehind) &&
        (marsch.length < 1 || marsch.length > kLongestRotation))
        return where + "Die Rotationslänge muss zwischen 1 und " + whole(kLongestRotation) + " liegen.";
    if (marsch.kind == MarschKind::Figure && (marsch.figure.empty() || marsch.figure.size() > kLongestFigure))
        return where + "Die Figur braucht 1 bis " + whole(static_cast<long long>(kLongestFigure)) + " Würfe.";
    return {};
}

std::string progressionProblem(const Progression& progression) {
    if (progression.kind == ProgressionKind::Paroli &&
        (progression.paroliWins < 1 || progression.paroliWins > kMostParoliWins))
        return "Der Paroli braucht 1 bis " + whole(kMostParoliWins) + " Gewinne in Folge.";
    if (progression.kind == ProgressionKind::StakeList) {
        if (progression.stakes.empty() || progression.stakes.size() > kMostListStakes)
            return "Die Einsatzliste braucht 1 bis " + whole(static_cast<long long>(kMostListStakes)) +
                   " Einsätze.";
        for (long long stake : progression.stakes) {
            if (stake < 1 || stake > kLargestListStake)
                return "Jeder Einsatz der Liste muss zwischen 1 und " + whole(kLargestListStake) +
                       " Stück liegen.";
        }
    }
    return {};
}

std::string limitsProblem(const Limits& limits) {
    for (Cents amount : {limits.unit, limits.tableMinimum, limits.tableMaximum, limits.capital,
                         limits.stopLoss, limits.takeProfit}) {
        if (amount < 0 || amount > kLargestAmount)
            return "Ein Betrag der Grenzen ist negativ oder zu groß.";
    }
    if (limits.unit <= 0)
        return "Ein Stück muss mehr als 0 wert sein.";
    if (limits.tableMaximum > 0 && limits.tableMaximum < limits.unit)
        return "Das Tischmaximum ist kleiner als ein Stück.";
    if (limits.tableMaximum > 0 && limits.tableMaximum < limits.tableMinimum)
        return "Das Tischmaximum ist kleiner als das Tischminimum.";
    if (limits.tableMaximum > 0) {
        const long long lowest =
            limits.tableMinimum <= limits.unit ? 1 : (limits.tableMinimum + limits.unit - 1) / limits.unit;
        if (lowest > limits.tableMaximum / limits.unit)
            return "Zwischen Tischminimum und Tischmaximum liegt kein Einsatz in ganzen Stück.";
    }
    return {};
}

} // namespace

std::string systemProblem(const SystemDefinition& system) {
    if (system.name.empty())
        return "Das System braucht einen Namen.";
    // The file keeps the name on one line, without blanks at its ends.
    if (!isPlainUtf8(system.name))
        return "Der Name ist kein Text in UTF-8 oder enthält Steuerzeichen.";
    if (characterCount(system.name) > kLongestSystemName)
        return "Der Name ist länger als " + whole(static_cast<long long>(kLongestSystemName)) + " Zeichen.";
    if (system.name.front() == ' ' || system.name.back() == ' ')
        return "Der Name beginnt oder endet mit einem Leerzeichen.";
    if (system.lines.empty())
        return "Das System braucht mindestens eine Satzlinie.";
    if (system.lines.size() > kMostLines)
        return "Ein System hat höchstens " + whole(static_cast<long long>(kMostLines)) + " Satzlinien.";
    for (std::size_t i = 0; i < system.lines.size(); ++i) {
        if (std::string problem = lineProblem(system.lines[i], i + 1); !problem.empty())
            return problem;
    }
    if (std::string problem = progressionProblem(system.progression); !problem.empty())
        return problem;
    return limitsProblem(system.limits);
}

std::string chanceName(Chance chance) {
    const auto c = static_cast<std::size_t>(chance);
    return std::string(analysis::kSideNames[c][0]) + "/" + analysis::kSideNames[c][1];
}

std::string sideName(Chance chance, BetSide side) {
    return analysis::kSideNames[static_cast<std::size_t>(chance)][static_cast<std::size_t>(side)];
}

std::string sideLetter(Chance chance, BetSide side) {
    return sideName(chance, side).substr(0, 1);
}

std::string marschText(const BetLine& line) {
    const Marsch& marsch = line.marsch;
    std::string text = chanceName(line.chance) + ": ";
    switch (marsch.kind) {
    case MarschKind::FixedSide:
        return text + "immer " + sideName(line.chance, marsch.side);
    case MarschKind::FollowLast:
        return text + "Nachsetzen";
    case MarschKind::AgainstLast:
        return text + "Gegensetzen";
    case MarschKind::AfterSeries:
        return text + "Serie ab " + whole(marsch.length) +
               (marsch.continueSeries ? " fortsetzen" : " brechen");
    case MarschKind::RotationWinner:
        return text + "Sieger der letzten Rotation von " + whole(marsch.length);
    case MarschKind::SideBehind:
        return text + "Ausgleich in der Rotation von " + whole(marsch.length);
    case MarschKind::Figure: {
        std::string figure;
        for (BetSide side : marsch.figure)
            figure += (figure.empty() ? "" : " ") + sideLetter(line.chance, side);
        return text + "Figur " + figure + " → " + sideLetter(line.chance, marsch.side);
    }
    }
    return text;
}

std::string progressionText(const Progression& progression) {
    switch (progression.kind) {
    case ProgressionKind::Flat:
        return "Masse égale";
    case ProgressionKind::Martingale:
        return "Martingale";
    case ProgressionKind::DAlembert:
        return "d’Alembert";
    case ProgressionKind::Fibonacci:
        return "Fibonacci";
    case ProgressionKind::Paroli:
        return "Paroli über " + whole(progression.paroliWins) + " Gewinne";
    case ProgressionKind::StakeList: {
        std::string stakes;
        for (long long stake : progression.stakes)
            stakes += (stakes.empty() ? "" : ", ") + whole(stake);
        return "Einsatzliste " + stakes;
    }
    }
    return {};
}

std::string zeroRuleName(ZeroRule rule) {
    switch (rule) {
    case ZeroRule::Loses:
        return "Zero verliert";
    case ZeroRule::Partage:
        return "Partage (halber Einsatz zurück)";
    case ZeroRule::Prison:
        return "En prison";
    }
    return {};
}

std::string atMaximumName(AtMaximum rule) {
    switch (rule) {
    case AtMaximum::RestartProgression:
        return "Progression abbrechen";
    case AtMaximum::PlayMaximum:
        return "mit dem Maximum weiterspielen";
    }
    return {};
}

} // namespace systems
