#include "qt_permanence_reading.h"

#include "files/reading_progress.h"
#include "files/regular_file.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <thread>

namespace window {

namespace {

// The progress bar counts in steps of a thousandth: a file's size in bytes
// may not fit its int.
constexpr int kProgressSteps = 1000;
constexpr int kProgressIntervalMs = 50;

int progressStep(std::uint64_t bytesRead, std::uint64_t size) {
    if (size == 0)
        return 0;
    const double share = static_cast<double>(bytesRead) / static_cast<double>(size);
    return static_cast<int>(std::min(share, 1.0) * kProgressSteps);
}

} // namespace

QtPermanenceReading::QtPermanenceReading()
    : m_open([](const std::filesystem::path& path) -> std::unique_ptr<files::FileByteSource> {
          return files::RegularFile::open(path);
      }) {}

QtPermanenceReading::QtPermanenceReading(Opener open) : m_open(std::move(open)) {}

std::optional<files::ReadResult> QtPermanenceReading::read(const std::string& path) {
    const std::unique_ptr<files::FileByteSource> file = m_open(path);
    if (!file)
        return files::ReadResult{}; // unusable
    files::ReadingProgress progress;
    files::ProgressSource source(*file, progress);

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
                     [&] { dialog.setValue(progressStep(progress.bytesRead.load(), file->size())); });
    progressTimer.start(kProgressIntervalMs);

    // The window's events go on in this loop until the reader is done.
    QEventLoop loop;
    files::ReadResult result;
    std::thread reader([&] {
        result = files::readPermanence(source);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();

    if (progress.cancelled.load())
        return std::nullopt;
    return result;
}

} // namespace window
