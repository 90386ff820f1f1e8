#include "library_command.h"

#include "files/library/library_commands.h"
#include "window/command_support.h"

#include <QDate>

#include <optional>

namespace window {

namespace {

const QString kImport = QStringLiteral("import");
const QString kExport = QStringLiteral("export");

// The arguments after the command's name: options with their values, and
// the rest in order.
struct CommandArguments {
    std::optional<QString> library;
    QStringList flags; // the options without a value that were given
    QStringList rest;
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

CommandLineAnswer runImport(const QStringList& arguments) {
    const CommandArguments read = readArguments(arguments, {QStringLiteral("--reverse")});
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
    for (const QString& file : read.rest)
        command.files.push_back(pathOf(file));
    command.today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    return answerOf(files::runImport(command));
}

CommandLineAnswer runExport(const QStringList& arguments) {
    const QString csv = QStringLiteral("--csv");
    const QString perm = QStringLiteral("--perm");
    const CommandArguments read = readArguments(arguments, {csv, perm});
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

} // namespace

bool isLibraryCommand(const QStringList& arguments) {
    return arguments.size() > 1 && (arguments[1] == kImport || arguments[1] == kExport);
}

CommandLineAnswer runLibraryCommand(const QStringList& arguments) {
    return arguments[1] == kImport ? runImport(arguments) : runExport(arguments);
}

} // namespace window
