#include "window/main_window.h"
#include "window/commands/clock_random.h"
#include "window/qt_file_services.h"
#include "window/qt_services.h"
#include "sources/window_capture.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

// The layout names Windows fonts; these faces have the same metrics.
void substituteFonts() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

// Qt's own dialogs speak German, whatever the system language.
void installGermanTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintu"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zintu"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    substituteFonts();
    installGermanTranslation(app);

    window::QtMessageBoxes messages;
    window::ClockRandom random;
    window::QtApplicationExit exit;
    window::SystemInfoViewer info;
    const auto capture = sources::makeWindowCapture();
    window::QtFileDialogs dialogs;
    window::LocaleDate date;
    window::MainWindow mainWindow({messages, random, exit, info, *capture, dialogs, date});
    messages.setParentWidget(&mainWindow);
    dialogs.setParentWidget(&mainWindow);
    const QChar point = QLocale::system().decimalPoint().at(0);
    mainWindow.form().decimalSeparator = point.unicode() < 128 ? char(point.unicode()) : '.';
    mainWindow.show();
    return QApplication::exec();
}
