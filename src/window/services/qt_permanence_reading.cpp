#include "qt_permanence_reading.h"

#include "files/path_text.h"
#include "files/reading_progress.h"
#include "files/regular_file.h"
#include "files/system_error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <string>
#include <thread>

namespace window {

namespace {

// The progress bar counts in steps of a thousandth: a file's size in bytes
// may not fit its int.
constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMs = 50;

const char* statusText(files::ReadStatus status) {
    switch (status) {
    case files::ReadStatus::Read:
        return "read";
    case files::ReadStatus::InvalidFormat:
        return "refused for its format (header)";
    case files::ReadStatus::Unusable:
        return "unusable (cannot be read, or ends before its fourth item)";
    }
    return "of no known status";
}

int progressStep(std::uint64_t bytesRead, std::uint64_t size) {
    if (size == 0)
        return 0;
    const double share = static_cast<double>(bytesRead) / static_cast<double>(size);
    return static_cast<int>(std::min(share, 1.0) * kProgressSteps);
}

// Keeps the user's clicks and keys away from a window for its lifetime. The
// window's own events (painting, timers) go on; its dialogs take input as usual.
class UserInputBlocker : public QObject {
public:
    explicit UserInputBlocker(const QWidget* window) : m_window(window) {
        if (m_window)
            qApp->installEventFilter(this);
    }
    ~UserInputBlocker() override {
        if (m_window)
            qApp->removeEventFilter(this);
    }
    UserInputBlocker(const UserInputBlocker&) = delete;
    UserInputBlocker& operator=(const UserInputBlocker&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event->type()))
            return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return widget && widget->window() == m_window;
    }

private:
    static bool isUserInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }

    const QWidget* m_window;
};

} // namespace

QtPermanenceReading::QtPermanenceReading(analysis::Diagnostics& diagnostics)
    : m_open(files::openRegularFile), m_diagnostics(diagnostics) {}

QtPermanenceReading::QtPermanenceReading(Opener open, analysis::Diagnostics& diagnostics)
    : m_open(std::move(open)), m_diagnostics(diagnostics) {}

std::optional<files::ReadResult> QtPermanenceReading::read(const std::filesystem::path& path) {
    using analysis::DiagnosticTopic;
    const std::string name = "\"" + files::utf8TextOf(path) + "\"";
    files::clearSystemError();
    std::unique_ptr<files::FileByteSource> file = m_open(path);
    if (!file) {
        const std::string systemText = files::lastSystemErrorText();
        m_diagnostics.failure(DiagnosticTopic::Reading,
                              name + " cannot be read: no regular file, or no access" +
                                  (systemText.empty() ? "" : " (" + systemText + ")"));
        return files::ReadResult{}; // unusable
    }
    const std::uint64_t size = file->size();
    if (std::optional<files::ReadResult> refused = files::refusedForItsSize(size)) {
        m_diagnostics.progress(DiagnosticTopic::Reading, "refused " + name +
                                                             " unread: " + std::to_string(size) +
                                                             " bytes is more than any permanence has");
        return refused;
    }
    m_diagnostics.progress(DiagnosticTopic::Reading,
                           "reading " + name + ", " + std::to_string(size) + " bytes");
    QElapsedTimer clock;
    clock.start();
    files::ReadingProgress progress;

    QProgressDialog dialog(QStringLiteral("Die Datei wird gelesen ..."), QStringLiteral("Abbrechen"), 0,
                           kProgressSteps, m_parent);
    dialog.setWindowTitle(QStringLiteral("Datei Öffnen"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(kShowDialogAfterMs);
    dialog.setValue(0); // starts the dialog's clock
    QObject::connect(&dialog, &QProgressDialog::canceled, [&progress] { progress.cancelled = true; });

    QTimer progressTimer;
    QObject::connect(&progressTimer, &QTimer::timeout, &dialog,
                     [&] { dialog.setValue(progressStep(progress.bytesRead.load(), size)); });
    progressTimer.start(kProgressIntervalMs);

    // The window's events go on in this loop until the reader is done, but
    // not the user's input to it: a command started in the middle of the
    // read would run inside the one that is reading.
    const UserInputBlocker blocker(m_parent ? m_parent->window() : nullptr);
    QEventLoop loop;
    files::ReadResult result;
    // A file that changes while it is read is read again, on this thread too.
    std::thread reader([&] {
        result = files::readSteadyPermanence(
            std::move(file), [&] { return m_open(path); }, &progress);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();

    if (progress.cancelled.load()) {
        m_diagnostics.progress(DiagnosticTopic::Reading, "reading " + name + " cancelled after " +
                                                             std::to_string(progress.bytesRead.load()) +
                                                             " of " + std::to_string(size) + " bytes");
        return std::nullopt;
    }
    m_diagnostics.progress(DiagnosticTopic::Reading, "read " + name + " in " +
                                                         std::to_string(clock.elapsed()) +
                                                         " ms: " + statusText(result.status) + ", " +
                                                         std::to_string(result.spins.size()) + " spins");
    return result;
}

} // namespace window
