#include "application_setup.h"

#include "layout/layout_fonts.h"
#include "main_window.h"
#include "reusing_icon_style.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTranslator>

namespace window {

void setUpApplication(QApplication& app) {
    // No display name: Qt would append it to every window title, and the
    // caption and the message titles are shown exactly as they are.
    QApplication::setApplicationName(QStringLiteral("Zintu"));
    QApplication::setApplicationVersion(QStringLiteral(ZINTU_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZINTU_APPLICATION_ID));
    QApplication::setStyle(new ReusingIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    addMissingLayoutFonts();
    replaceMissingSystemFont();
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    // Without a narrow face (Windows without Office lacks Arial Narrow), the
    // captions are drawn in the normal width rather than in the system's
    // dialog font.
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

std::optional<std::filesystem::path> dataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return std::nullopt;
    // Qt names the folder after the application name; the program's files
    // on disk are named in lower case.
    // With the system's separators (backslashes on Windows): messages about
    // the journal show the folder to the user.
    std::filesystem::path path =
        QFileInfo(QFileInfo(folder).dir(), QStringLiteral("zintu")).filesystemAbsoluteFilePath();
    path.make_preferred();
    return path;
}

std::string fileNameStamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
}

WindowServices SystemServices::services() {
    return {messages, random, exit, info, *capture, dialogs, date, reading, {}, diagnostics, dataFolder()};
}

void SystemServices::attachTo(MainWindow& window) {
    messages.setParentWidget(&window);
    dialogs.setParentWidget(&window);
    reading.setParentWidget(&window);
    const QChar point = QLocale::system().decimalPoint().at(0);
    window.form().decimalSeparator = point.unicode() < 128 ? char(point.unicode()) : '.';
}

} // namespace window
