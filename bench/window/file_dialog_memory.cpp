// How the memory of the process develops while the window's file dialog is
// opened and cancelled again and again: the real QtFileDialogs over a parent
// window, a timer that cancels each dialog once it has been shown for a
// moment, and after chosen numbers of opens the resident size (from
// /proc/self/statm) beside the heap that malloc counts as in use and the
// fill level of Qt's pixmap cache.
//
//   file_dialog_memory [save|open] [wait=MS] [pixmap-cache=KB] [abrupt] [count ...]
//
// wait=MS keeps each dialog open for MS milliseconds (30 by default; a
// dialog cancelled before it has been drawn leaves nothing behind).
// pixmap-cache=KB sets the limit of Qt's pixmap cache (10240 KB by default),
// where the pixmaps drawn from icons are kept. abrupt ends the process right
// after the last figures, without any clean-up, so that a heap profiler
// (heaptrack) lists what is still held at that point as leaked.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. The
// dialog lists the current folder.
#include "files/permanence_commands.h"
#include "window/application_setup.h"
#include "window/services/qt_file_services.h"

#include <QApplication>
#include <QDialog>

// Also declares totalUsed(), the cache's fill level, which Qt exports for its
// own tests.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>
#undef Q_TEST_QPIXMAPCACHE
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Bytes handed out by malloc and not yet freed, in all arenas.
double heapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / 1e6;
}

int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    }
    return -1;
}

// Rejects the modal dialog once it has been shown for `milliseconds`.
void rejectNextDialog(int milliseconds) {
    QTimer::singleShot(milliseconds, [milliseconds] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        else
            rejectNextDialog(milliseconds); // not shown yet
    });
}

// The offscreen platform warns about every dialog it cannot size by hints.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "Qt (%d): %s\n", static_cast<int>(type), qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    window::setUpApplication(app);

    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool open = !args.empty() && args.front() == "open";
    std::vector<int> marks;
    int shownFor = 30;
    bool abrupt = false;
    for (const std::string& arg : args) {
        if (arg == "abrupt")
            abrupt = true;
        else if (arg.rfind("pixmap-cache=", 0) == 0)
            QPixmapCache::setCacheLimit(std::atoi(arg.c_str() + 13));
        else if (arg.rfind("wait=", 0) == 0)
            shownFor = std::atoi(arg.c_str() + 5);
        else if (arg != "open" && arg != "save")
            marks.push_back(std::atoi(arg.c_str()));
    }
    if (marks.empty())
        marks = {1, 10, 30, 100, 300, 1000};
    std::sort(marks.begin(), marks.end());

    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    // A settings file of the bench's own: the dialogs start in the current
    // folder whatever the user chose last, and the user's file stays as it is.
    const QTemporaryDir settings;
    window::RememberedPlaces places(settings.filePath(QStringLiteral("zintu.ini")));
    window::QtFileDialogs dialogs(places);
    dialogs.setParentWidget(&parent);

    std::printf("%s dialog, shown for %d ms and cancelled, pixmap cache limit %d KB\n",
                open ? "open" : "save", shownFor, QPixmapCache::cacheLimit());
    std::printf("%8s %10s %14s %18s %8s\n", "opens", "RSS MB", "heap used MB", "pixmap cache MB", "threads");
    const auto report = [](int opened) {
        std::printf("%8d %10.1f %14.1f %18d %8d\n", opened, residentMegabytes(), heapInUseMegabytes(),
                    QPixmapCache::totalUsed(), threadCount()); // Qt 6 counts the cache in KB, this in MB
        std::fflush(stdout);
    };
    report(0);
    int opened = 0;
    for (const int mark : marks) {
        for (; opened < mark; ++opened) {
            rejectNextDialog(shownFor);
            dialogs.show(open ? files::DialogMode::Open : files::DialogMode::Save,
                         open ? files::kOpenTitle : files::kSaveTitle, files::kFileFilter,
                         files::kDialogFlags);
        }
        QApplication::processEvents();
        report(opened);
    }
    if (abrupt)
        std::_Exit(0);
    return 0;
}
