#include "command_support.h"

#include "argument_text.h"
#include "files/library/permanence_library.h"
#include "window/application_setup.h"
#include "window/services/remembered_places.h"

#include <QCoreApplication>

namespace window {

QString quoted(const QString& text) {
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

CommandLineAnswer wrongCall(const QString& command, const QString& reason) {
    return {false,
            2,
            {},
            QStringLiteral("zintu %1: %2\n%3 zeigt, was der Befehl annimmt.\n")
                .arg(command, reason, quoted(QStringLiteral("zintu %1 --help").arg(command)))};
}

bool asksForHelp(const QString& argument) {
    return argument == QStringLiteral("-h") || argument == QStringLiteral("--help");
}

CommandLineAnswer helpAnswer(const QString& text) {
    return {false, 0, text, {}};
}

CommandLineAnswer answerOf(const files::CommandResult& result) {
    return {false, result.exitCode, QString::fromStdString(result.output),
            QString::fromStdString(result.errors)};
}

std::filesystem::path pathOf(const QString& text) {
    return pathOfArgument(text);
}

std::optional<std::filesystem::path> libraryFolder(const std::optional<QString>& named) {
    if (named)
        return pathOf(*named);
    const QString chosen = RememberedPlaces().libraryFolder();
    if (!chosen.isEmpty())
        return pathOf(chosen);
    // The data folder is named after the application, which is not made yet.
    QCoreApplication::setApplicationName(QStringLiteral("Zintu"));
    const std::optional<std::filesystem::path> data = dataFolder();
    if (!data)
        return std::nullopt;
    return files::defaultLibraryFolder(*data);
}

CommandLineAnswer noDataFolder(const QString& command) {
    return {false,
            1,
            {},
            QStringLiteral("zintu %1: Das System nennt keinen Datenordner f\u00FCr die Bibliothek; bitte "
                           "\u201E--library ORDNER\u201C angeben.\n")
                .arg(command)};
}

} // namespace window
