#include "command_line.h"

#include "library_command.h"
#include "system_test_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>

namespace window {

namespace {

const QString kProgram = QStringLiteral("zintu");

// Qt's options that QGuiApplication and QApplication take from the command
// line themselves, and whether each takes a value.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr std::array kQtOptions{
    QtOption{"platform", true},        QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},   QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true}, QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},    QtOption{"session", true},
    QtOption{"display", true},         QtOption{"geometry", true},
    QtOption{"style", true},           QtOption{"stylesheet", true},
    QtOption{"reverse", false},        QtOption{"widgetcount", false},
};

QString quoted(const QString& text) {
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

QString helpText() {
    return QStringLiteral(
        "Aufruf: zintu [Option]\n"
        "        zintu import [--library ORDNER] [--reverse] DATEI \u2026\n"
        "        zintu export [--library ORDNER] --csv|--perm AUSWAHL ZIEL\n"
        "        zintu repair [--library ORDNER]\n"
        "        zintu systemtest --system SYSTEM \u2026 [--csv ZIEL] [--reverse] DATEI \u2026\n"
        "        zintu systemtest --system SYSTEM \u2026 [--csv ZIEL] [--library ORDNER]\n"
        "                         [--casino TEXT] [--table TEXT] [--from TAG] [--to TAG]\n"
        "\n"
        "Zintu zeichnet eine Roulette-Permanenz auf und wertet sie Wurf f\u00FCr Wurf\n"
        "f\u00FCr die einfachen Chancen Rot/Schwarz, Gerade/Ungerade und Manque/Passe\n"
        "aus. Ohne Option \u00F6ffnet sich das Programmfenster.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     zeigt diese Hilfe und beendet das Programm\n"
        "  -v, --version  zeigt die Version und beendet das Programm\n"
        "\n"
        "Dazu nimmt das Programm die Optionen von Qt an, etwa -platform oder -style.\n"
        "\n"
        "Die Bibliothek der Permanenzen, ohne Fenster:\n"
        "  import           nimmt Permanenz-Dateien (eigene Dateien, Listen, CSV,\n"
        "                   Tagesdateien, JSON) in einem Schritt in die Bibliothek auf\n"
        "                   und zeigt zu jeder, was gelesen wurde\n"
        "  export           schreibt Permanenzen der Bibliothek: mit --csv in eine\n"
        "                   CSV-Datei ZIEL, mit --perm als Permanenz-Datei ZIEL oder,\n"
        "                   bei mehreren, je eine Datei in den Ordner ZIEL\n"
        "  repair           baut das Verzeichnis der Bibliothek aus den Dateien der\n"
        "                   W\u00FCrfe neu auf, wenn es besch\u00E4digt ist\n"
        "  AUSWAHL          \u201Ealle\u201C oder Nummern und Bereiche, etwa \u201E3,5-7\u201C\n"
        "  --library ORDNER die Bibliothek in ORDNER statt im Datenordner\n"
        "  --reverse        dreht Dateien um, die ihre Reihenfolge nicht angeben\n"
        "                   (neueste zuerst geschrieben)\n"
        "\n"
        "Der Systemtest, ohne Fenster:\n"
        "  systemtest       spielt jedes System \u00FCber die Permanenz-Dateien DATEI oder,\n"
        "                   ohne DATEI, \u00FCber die Permanenzen der Bibliothek und zeigt\n"
        "                   die Ergebnisse nebeneinander, jedes mit dem Urteil, ob es\n"
        "                   mehr als Zufall ist\n"
        "  --system SYSTEM  eine Systemdatei (.zintu-system); f\u00FCr mehrere Systeme die\n"
        "                   Option wiederholen\n"
        "  --csv ZIEL       schreibt das Ergebnis dazu in die CSV-Datei ZIEL\n"
        "  --casino TEXT    nur Permanenzen der Bibliothek, deren Casino TEXT enth\u00E4lt\n"
        "  --table TEXT     nur Permanenzen der Bibliothek, deren Tisch TEXT enth\u00E4lt\n"
        "  --from TAG       nur Permanenzen der Bibliothek ab TAG (TT.MM.JJJJ oder\n"
        "                   JJJJ-MM-TT)\n"
        "  --to TAG         nur Permanenzen der Bibliothek bis TAG\n"
        "\n"
        "Jeder Befehl zeigt mit --help seine eigene Hilfe, etwa \u201Ezintu import --help\u201C.\n"
        "\n"
        "Ende: 0 erledigt, 1 eine Eingabe abgelehnt, 2 falscher Aufruf.\n");
}

QString versionText() {
    return versionLine() +
           QStringLiteral("\n"
                          "Lizenz: GNU General Public License, Version 3 oder neuer\n"
                          "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
                          "Dies ist freie Software: Sie d\u00FCrfen sie \u00E4ndern und weitergeben.\n"
                          "Es gibt keine Garantie, soweit das Gesetz es zul\u00E4sst.\n");
}

CommandLineAnswer refused(const QString& reason) {
    return {false,
            2,
            {},
            QStringLiteral("%1: %2\n%3 zeigt, was das Programm annimmt.\n")
                .arg(kProgram, reason, quoted(kProgram + QStringLiteral(" --help")))};
}

// The name of an option as given: "-x", "--name" or "--name=value" gives
// "x" or "name".
QString optionName(const QString& argument) {
    QString name = argument;
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name.section(u'=', 0, 0);
}

bool takesValue(const QString& name) {
    for (const QtOption& option : kQtOptions) {
        if (name == QLatin1String(option.name))
            return option.takesValue;
    }
    return false;
}

// Why the parser refused arguments that name no unknown option: an option
// that needs a value came last, or one that takes none was given one.
QString malformedOption(const QCommandLineParser& parser, const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(u'-') || argument == QStringLiteral("-"))
            continue;
        const QString name = optionName(argument);
        const bool valueGiven = argument.contains(u'=');
        if (takesValue(name) && !valueGiven && i + 1 == arguments.size())
            return QStringLiteral("Der Option %1 fehlt ihr Wert.").arg(quoted(argument));
        if (!takesValue(name) && valueGiven)
            return QStringLiteral("Die Option %1 nimmt keinen Wert.")
                .arg(quoted(argument.section(u'=', 0, 0)));
        if (takesValue(name) && !valueGiven)
            ++i; // its value
    }
    // Not expected: the parser's own words.
    return parser.errorText();
}

QString unknownOptions(const QStringList& names, const QStringList& arguments) {
    QStringList given;
    for (const QString& name : names) {
        QString shown = name;
        for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
            if (arguments[i].startsWith(u'-') && optionName(arguments[i]) == name) {
                shown = arguments[i].section(u'=', 0, 0);
                break;
            }
        }
        given << quoted(shown);
    }
    return (given.size() == 1 ? QStringLiteral("Unbekannte Option %1.")
                              : QStringLiteral("Unbekannte Optionen %1."))
        .arg(given.join(QStringLiteral(", ")));
}

} // namespace

QString versionLine() {
    return QStringLiteral("Zintu %1").arg(QStringLiteral(ZINTU_VERSION));
}

CommandLineAnswer readCommandLine(const QStringList& arguments) {
    if (isLibraryCommand(arguments))
        return runLibraryCommand(arguments);
    if (isSystemTestCommand(arguments))
        return runSystemTestCommand(arguments);
    QCommandLineParser parser;
    // Qt's options start with one dash and are whole words ("-platform").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : kQtOptions) {
        const QString name = QLatin1String(qt.name);
        QCommandLineOption option(name, {}, qt.takesValue ? name : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return refused(unknown.isEmpty() ? malformedOption(parser, arguments)
                                         : unknownOptions(unknown, arguments));
    }
    if (parser.isSet(help))
        return {false, 0, helpText(), {}};
    if (parser.isSet(version))
        return {false, 0, versionText(), {}};
    const QStringList rest = parser.positionalArguments();
    if (!rest.isEmpty())
        return refused(QStringLiteral("Unerwartetes Argument %1.").arg(quoted(rest.first())));
    return {};
}

} // namespace window
