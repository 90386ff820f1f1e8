#include "library_command.h"

#include "files/library/library_commands.h"
#include "window/application_setup.h"
#include "window/command_support.h"
#include "window/library/system_date_order.h"

#include <QDate>

#include <optional>

namespace window {

namespace {

const QString kImport = QStringLiteral("import");
const QString kExport = QStringLiteral("export");
const QString kRepair = QStringLiteral("repair");

const QString kLibraryOption =
    QStringLiteral("  --library ORDNER  die Bibliothek in ORDNER statt der, die das Fenster\n"
                   "                    \u201EPermanenzen\u201C zuletzt benutzt hat (ohne Wahl dort die\n"
                   "                    im Datenordner)\n");
const QString kHelpOption =
    QStringLiteral("  -h, --help        zeigt diese Hilfe und beendet das Programm\n");

QString importHelp() {
    return QStringLiteral("Aufruf: zintu import [--library ORDNER] [--reverse] DATEI \u2026\n"
                          "\n"
                          "Nimmt Permanenz-Dateien in einem Schritt in die Bibliothek der Permanenzen auf:\n"
                          "die eigenen Dateien des Programms, Listen, CSV-Dateien, Tagesdateien und JSON.\n"
                          "Zu jeder Datei zeigt es, was gelesen und was \u00FCbersprungen wurde, und die\n"
                          "Nummer, unter der sie aufgenommen wurde. Eine abgelehnte Datei steht mit dem\n"
                          "Grund in der Fehlerausgabe; die anderen werden trotzdem aufgenommen.\n"
                          "\n"
                          "Optionen:\n") +
           kLibraryOption +
           QStringLiteral(
               "  --reverse         dreht Dateien um, die ihre Reihenfolge nicht angeben\n"
               "                    (neueste zuerst geschrieben)\n"
               "  --                was folgt, sind Dateien, auch wenn sie mit \u201E-\u201C beginnen\n") +
           kHelpOption +
           QStringLiteral("\n"
                          "Ende: 0 jede Datei aufgenommen, 1 eine Datei oder die Bibliothek abgelehnt,\n"
                          "2 falscher Aufruf.\n");
}

QString exportHelp() {
    return QStringLiteral(
               "Aufruf: zintu export [--library ORDNER] --csv|--perm AUSWAHL ZIEL\n"
               "\n"
               "Schreibt Permanenzen der Bibliothek. AUSWAHL ist \u201Ealle\u201C oder Nummern und\n"
               "Bereiche wie \u201E3,5-7\u201C: die Nummern der Spalte \u201ENr.\u201C im Fenster\n"
               "\u201EPermanenzen\u201C, die auch \u201Ezintu import\u201C nennt.\n"
               "\n"
               "Optionen:\n"
               "  --csv             in eine CSV-Datei ZIEL f\u00FCr eine Tabellenkalkulation, eine\n"
               "                    Zeile je Wurf (Nr;Casino;Tisch;Datum;Rad;Wurf;Zahl)\n"
               "  --perm            als Permanenz-Dateien des Programms: eine Permanenz in die\n"
               "                    Datei ZIEL, mehrere je in eine Datei im Ordner ZIEL. Casino,\n"
               "                    Tisch, Tag und Rad stehen darin, so dass \u201Ezintu import\u201C\n"
               "                    dieselbe Permanenz wieder aufnimmt; das Hauptfenster \u00F6ffnet\n"
               "                    die Datei mit \u201EDatei \u00F6ffnen\u201C (ohne die Nullen)\n") +
           kLibraryOption + kHelpOption +
           QStringLiteral("\n"
                          "Ende: 0 erledigt, 1 eine Permanenz oder die Bibliothek abgelehnt oder ein Ziel\n"
                          "nicht geschrieben, 2 falscher Aufruf.\n");
}

QString repairHelp() {
    return QStringLiteral(
               "Aufruf: zintu repair [--library ORDNER]\n"
               "\n"
               "Baut das Verzeichnis der Bibliothek (permanenzen.index) aus den Dateien der\n"
               "W\u00FCrfe im Ordner \u201Edaten\u201C neu auf, wenn es besch\u00E4digt ist, fehlt oder\n"
               "keine Datei ist. Das besch\u00E4digte Verzeichnis bleibt unter einem neuen Namen\n"
               "daneben erhalten, die W\u00FCrfe bleiben, wie sie sind. Permanenzen, die diese\n"
               "Version aufgenommen hat, kommen mit allen Angaben zur\u00FCck. Bei \u00E4lteren stehen\n"
               "die Angaben nur im Verzeichnis: sie kommen aus dessen lesbaren Zeilen, und\n"
               "W\u00FCrfe, die keine Zeile mehr nennt, werden Permanenzen ohne Angaben (Casino,\n"
               "Tisch und Tag unbekannt). Was woher kam, zeigt der Bericht.\n"
               "\n"
               "Optionen:\n") +
           kLibraryOption + kHelpOption +
           QStringLiteral("\n"
                          "Ende: 0 neu aufgebaut oder schon in Ordnung, 1 nicht m\u00F6glich, 2 falscher\n"
                          "Aufruf.\n");
}

// The arguments after the command's name: options with their values, and
// the rest in order.
struct CommandArguments {
    std::optional<QString> library;
    QStringList flags; // the options without a value that were given
    QStringList rest;
    bool help = false;
    QString problem; // why the arguments cannot be taken
};

CommandArguments readArguments(const QStringList& arguments, const QStringList& knownFlags) {
    CommandArguments read;
    bool optionsEnded = false;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
            read.rest << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (asksForHelp(argument)) {
            read.help = true;
            return read;
        } else if (argument == QStringLiteral("--library")) {
            if (i + 1 == arguments.size()) {
                read.problem = QStringLiteral("Der Option \u201E--library\u201C fehlt ihr Ordner.");
                return read;
            }
            read.library = arguments[++i];
        } else if (argument.startsWith(QStringLiteral("--library="))) {
            read.library = argument.section(u'=', 1);
        } else if (knownFlags.contains(argument)) {
            read.flags << argument;
        } else {
            read.problem = QStringLiteral("Unbekannte Option %1.").arg(quoted(argument));
            return read;
        }
    }
    if (read.library && read.library->isEmpty())
        read.problem = QStringLiteral("Der Option \u201E--library\u201C fehlt ihr Ordner.");
    return read;
}

QString today() {
    return QDate::currentDate().toString(Qt::ISODate);
}

CommandLineAnswer runImport(const QStringList& arguments) {
    const CommandArguments read = readArguments(arguments, {QStringLiteral("--reverse")});
    if (read.help)
        return helpAnswer(importHelp());
    if (!read.problem.isEmpty())
        return wrongCall(kImport, read.problem);
    if (read.rest.isEmpty())
        return wrongCall(kImport, QStringLiteral("Es fehlt die Datei, die aufgenommen werden soll."));
    const std::optional<std::filesystem::path> library = libraryFolder(read.library);
    if (!library)
        return noDataFolder(kImport);
    files::ImportCommand command;
    command.library = *library;
    command.reverse = read.flags.contains(QStringLiteral("--reverse"));
    command.slashDates = systemSlashDateOrder();
    for (const QString& file : read.rest)
        command.files.push_back(pathOf(file));
    command.today = today().toStdString();
    return answerOf(files::runImport(command));
}

CommandLineAnswer runExport(const QStringList& arguments) {
    const QString csv = QStringLiteral("--csv");
    const QString perm = QStringLiteral("--perm");
    const CommandArguments read = readArguments(arguments, {csv, perm});
    if (read.help)
        return helpAnswer(exportHelp());
    if (!read.problem.isEmpty())
        return wrongCall(kExport, read.problem);
    const bool asCsv = read.flags.contains(csv);
    const bool asFiles = read.flags.contains(perm);
    if (asCsv == asFiles)
        return wrongCall(kExport, QStringLiteral("Bitte genau eine der Optionen \u201E--csv\u201C und "
                                                 "\u201E--perm\u201C angeben."));
    if (read.rest.size() != 2)
        return wrongCall(kExport,
                         QStringLiteral("Erwartet werden die Auswahl (\u201Ealle\u201C oder Nummern wie "
                                        "\u201E3,5-7\u201C) und das Ziel."));
    const std::optional<std::filesystem::path> library = libraryFolder(read.library);
    if (!library)
        return noDataFolder(kExport);
    files::ExportCommand command;
    command.library = *library;
    command.kind = asCsv ? files::ExportKind::Csv : files::ExportKind::PermanenceFiles;
    command.selection = read.rest[0].toStdString();
    command.target = pathOf(read.rest[1]);
    command.today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    const files::CommandResult result = files::runExport(command);
    if (result.exitCode == 2)
        return wrongCall(kExport, QString::fromStdString(result.errors).trimmed());
    return answerOf(result);
}

CommandLineAnswer runRepair(const QStringList& arguments) {
    const CommandArguments read = readArguments(arguments, {});
    if (read.help)
        return helpAnswer(repairHelp());
    if (!read.problem.isEmpty())
        return wrongCall(kRepair, read.problem);
    if (!read.rest.isEmpty())
        return wrongCall(kRepair, QStringLiteral("Unerwartetes Argument %1.").arg(quoted(read.rest.first())));
    const std::optional<std::filesystem::path> library = libraryFolder(read.library);
    if (!library)
        return noDataFolder(kRepair);
    return answerOf(files::runRepair({*library, today().toStdString(), fileNameStamp()}));
}

} // namespace

bool isLibraryCommand(const QStringList& arguments) {
    return arguments.size() > 1 &&
           (arguments[1] == kImport || arguments[1] == kExport || arguments[1] == kRepair);
}

CommandLineAnswer runLibraryCommand(const QStringList& arguments) {
    if (arguments[1] == kImport)
        return runImport(arguments);
    return arguments[1] == kExport ? runExport(arguments) : runRepair(arguments);
}

} // namespace window
