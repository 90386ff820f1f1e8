// Reading a permanence file off the window's thread, with the progress
// dialog that a long read shows and its "Abbrechen".
#include "files/permanence_commands.h"
#include "files/permanence_reader.h"
#include "files/permanence_writer.h"
#include "files/regular_file.h"
#include "window/layout/layout_table.h"
#include "window/services/qt_permanence_reading.h"
#include "window_doubles.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace control = window::control;

using files::ReadStatus;
using window::QtPermanenceReading;

namespace {

using namespace std::chrono_literals;

const std::string kPermanence = files::writePermanence(std::vector<double>{17, 5, 32}, "15.12.2024");

// No source waits longer than this: a test whose dialog never comes fails
// instead of hanging.
constexpr auto kGiveUpAfter = 30s;

// A file that never ends: the header, then " 0 " lines, a piece a
// millisecond. It claims a size of 1 MB.
class EndlessFile : public files::FileByteSource {
public:
    std::uint64_t size() const override { return 1'000'000; }
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (std::chrono::steady_clock::now() - m_start > kGiveUpAfter)
            return 0;
        std::this_thread::sleep_for(1ms);
        const std::string piece = m_first ? kPermanence : std::string(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
        m_first = false;
        const std::size_t n = std::min(capacity, piece.size());
        piece.copy(buffer, n);
        return n;
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    bool m_first = true;
};

// A permanence file that gives its first half at once and the rest only once
// the test releases it.
class HeldFile : public files::FileByteSource {
public:
    explicit HeldFile(const std::atomic<bool>& released) : m_released(released) {}
    std::uint64_t size() const override { return kPermanence.size(); }
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (m_pos > 0) {
            const auto start = std::chrono::steady_clock::now();
            while (!m_released.load() && std::chrono::steady_clock::now() - start < kGiveUpAfter)
                std::this_thread::sleep_for(1ms);
        }
        const std::size_t wanted = m_pos == 0 ? kPermanence.size() / 2 : kPermanence.size() - m_pos;
        const std::size_t n = std::min(capacity, wanted);
        kPermanence.copy(buffer, n, m_pos);
        m_pos += n;
        return n;
    }

private:
    const std::atomic<bool>& m_released;
    std::size_t m_pos = 0;
};

// What a test saw of the progress dialog while the read was going on.
struct SeenDialog {
    bool shown = false;
    QString title;
    QString label;
    QString button;
    Qt::WindowModality modality = Qt::NonModal;
    int value = 0;
};

// Calls `act` once, as soon as the window shows a progress dialog with some
// progress in it, after noting what the dialog shows.
class DialogWatcher {
public:
    DialogWatcher(QWidget& window, std::function<void(QProgressDialog&)> act) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, &window, act] {
            auto* dialog = window.findChild<QProgressDialog*>();
            if (dialog == nullptr || !dialog->isVisible() || dialog->value() <= 0)
                return;
            m_timer.stop();
            seen = {true,
                    dialog->windowTitle(),
                    dialog->labelText(),
                    dialog->findChild<QPushButton*>() ? dialog->findChild<QPushButton*>()->text() : QString(),
                    dialog->windowModality(),
                    dialog->value()};
            act(*dialog);
        });
        m_timer.start(20);
    }

    SeenDialog seen;

private:
    QTimer m_timer;
};

struct ReadingWindow {
    QWidget window;
    ReadingWindow() {
        window.resize(400, 300);
        window.show();
    }
};

// The real window over test doubles, reading its files with the real
// reading over the sources a test hands in.
struct ReadingMainWindow {
    testing_support::RecordingMessageBoxes messages;
    testing_support::SequenceRandom random;
    testing_support::FakeExit exit;
    testing_support::FakeInfoViewer info;
    sources_testing::FakeWindowCapture capture;
    testing_support::ScriptedFileDialog dialogs;
    testing_support::FixedDate date;
    QtPermanenceReading reading;
    std::unique_ptr<window::MainWindow> window;

    explicit ReadingMainWindow(QtPermanenceReading::Opener open)
        : reading(std::move(open)), window(std::make_unique<window::MainWindow>(window::WindowServices{
                                        messages, random, exit, info, capture, dialogs, date, reading})) {
        reading.setParentWidget(window.get());
        window->show();
    }
};

} // namespace

TEST(PermanenceReading, LongReadShowsACancellableDialogWhileTheWindowGoesOn) {
    ReadingWindow w;
    QtPermanenceReading reading([](const std::filesystem::path&) { return std::make_unique<EndlessFile>(); });
    reading.setParentWidget(&w.window);

    // The window's own timers keep running during the read.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    int ticksWhenShown = -1;
    DialogWatcher watcher(w.window, [&](QProgressDialog& dialog) {
        ticksWhenShown = ticks;
        QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    });

    const std::optional<files::ReadResult> result = reading.read("endless.txt");
    EXPECT_FALSE(result.has_value()) << "\"Abbrechen\" cancels the reading";
    ASSERT_TRUE(watcher.seen.shown);
    EXPECT_EQ(watcher.seen.title, "Datei Öffnen");
    EXPECT_EQ(watcher.seen.label, "Die Datei wird gelesen ...");
    EXPECT_EQ(watcher.seen.button, "Abbrechen");
    EXPECT_EQ(watcher.seen.modality, Qt::WindowModal);
    EXPECT_GT(ticksWhenShown, 0) << "the event loop ran while the file was read";
    EXPECT_TRUE(w.window.findChildren<QProgressDialog*>().isEmpty()) << "the dialog is gone";
}

TEST(PermanenceReading, ReadThatEndsGivesThePermanenceAndClosesTheDialog) {
    ReadingWindow w;
    std::atomic<bool> released{false};
    QtPermanenceReading reading(
        [&released](const std::filesystem::path&) { return std::make_unique<HeldFile>(released); });
    reading.setParentWidget(&w.window);
    DialogWatcher watcher(w.window, [&released](QProgressDialog&) { released = true; });

    const std::optional<files::ReadResult> result = reading.read("held.txt");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, ReadStatus::Read);
    EXPECT_EQ(result->spins, (std::vector<double>{17, 5, 32}));
    ASSERT_TRUE(watcher.seen.shown);
    EXPECT_GE(watcher.seen.value, 400) << "half the file of 1000 steps";
    EXPECT_LE(watcher.seen.value, 600);
    EXPECT_TRUE(w.window.findChildren<QProgressDialog*>().isEmpty());
}

TEST(PermanenceReading, RealFilesAndWhatIsNoFile) {
    ReadingWindow w;
    QtPermanenceReading reading;
    reading.setParentWidget(&w.window);
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder / "perm.txt", kPermanence);

    const std::optional<files::ReadResult> file = reading.read(folder / "perm.txt");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->spins, (std::vector<double>{17, 5, 32}));

    for (const std::filesystem::path& path : {folder / "missing.txt", folder.path()}) {
        SCOPED_TRACE(path);
        const std::optional<files::ReadResult> unusable = reading.read(path);
        ASSERT_TRUE(unusable.has_value());
        EXPECT_EQ(unusable->status, ReadStatus::Unusable);
    }
}

TEST(PermanenceReading, CancelledInTheWindowLeavesTheStartChoices) {
    ReadingMainWindow w([](const std::filesystem::path&) { return std::make_unique<EndlessFile>(); });
    window::MainWindow& window = *w.window;
    auto& messages = w.messages;
    auto& dialogs = w.dialogs;
    DialogWatcher watcher(window, [](QProgressDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    });

    dialogs.answers.push_back({"/data/endless.txt", "endless.txt"});
    QTest::mouseClick(window.control<QWidget>(control::openPermanenceButton), Qt::LeftButton);
    EXPECT_TRUE(watcher.seen.shown);
    EXPECT_TRUE(window.control<QWidget>(control::startFrame)->isVisible());
    EXPECT_FALSE(window.control<QWidget>(control::fileFrame)->isVisible());
    EXPECT_TRUE(window.form().state.fileName.empty());
    EXPECT_FALSE(window.form().state.spinsFromOutside);
    EXPECT_TRUE(messages.shown.empty());
}

// While the file is read the window's own events go on, but the user's clicks
// and keys do not reach it: another start choice or a second "Datei öffnen"
// in the middle of a read would run commands inside it.
TEST(PermanenceReading, TheWindowTakesNoClicksOrKeysWhileAFileIsRead) {
    std::atomic<bool> released{false};
    ReadingMainWindow w(
        [&released](const std::filesystem::path&) { return std::make_unique<HeldFile>(released); });
    window::MainWindow& window = *w.window;
    auto& messages = w.messages;
    auto& dialogs = w.dialogs;

    // Early in the read, before any dialog shows: a click on each start
    // choice and Space on the focused one.
    QTimer::singleShot(20, [&] {
        for (const char* choice : {control::startManualEntryButton, control::startTableReaderButton,
                                   control::openPermanenceButton, control::startFrameQuitButton})
            QTest::mouseClick(window.control<QWidget>(choice), Qt::LeftButton);
        QTest::keyClick(window.focusWidget(), Qt::Key_Space);
        released = true;
    });
    dialogs.answers.push_back({"/data/held.txt", "held.txt"});
    QTest::mouseClick(window.control<QWidget>(control::openPermanenceButton), Qt::LeftButton);

    EXPECT_TRUE(released.load());
    EXPECT_TRUE(dialogs.answers.empty());
    EXPECT_EQ(dialogs.requests.size(), 1u) << "no second file dialog";
    EXPECT_TRUE(messages.shown.empty()) << "no message of another start choice";
    EXPECT_EQ(w.exit.quits, 0);
    EXPECT_TRUE(window.control<QWidget>(control::fileFrame)->isVisible()) << "the file was read";
    EXPECT_TRUE(window.control<QWidget>(control::startFrame)->isVisible()) << "no start choice ran";
    EXPECT_EQ(window.form().state.fileSpinCount, 3);
}

namespace {

// A file of `bytes` that says it is `size` long, counts what is read of it
// and, when told so, says that it changed while it was read.
class ClaimedFile : public files::FileByteSource {
public:
    ClaimedFile(std::string bytes, std::uint64_t size, bool changes, std::atomic<std::uint64_t>& read)
        : m_bytes(std::move(bytes)), m_size(size), m_changes(changes), m_read(read) {}
    std::uint64_t size() const override { return m_size; }
    bool changed() const override { return m_changes; }
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = std::min(capacity, m_bytes.size() - m_pos);
        m_bytes.copy(buffer, n, m_pos);
        m_pos += n;
        m_read += n;
        return n;
    }

private:
    std::string m_bytes;
    std::uint64_t m_size;
    bool m_changes;
    std::size_t m_pos = 0;
    std::atomic<std::uint64_t>& m_read;
};

} // namespace

// A file whose size alone shows that it is no permanence the window loads is
// refused as a file of an invalid format is, before a byte of it is read; a
// file of the largest size a permanence may have is read.
TEST(PermanenceReading, AFileTooLargeForAPermanenceIsRefusedBeforeItIsRead) {
    struct Case {
        const char* name;
        std::uint64_t size;
        bool refused;
    };
    const Case cases[] = {
        {"2 GB", 2'000'000'000ull, true},
        {"one byte over the bound", files::kLargestPermanenceFile + 1, true},
        {"at the bound", files::kLargestPermanenceFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<std::uint64_t> read{0};
        ReadingMainWindow w([&](const std::filesystem::path&) {
            return std::make_unique<ClaimedFile>(kPermanence, c.size, false, read);
        });
        window::MainWindow& window = *w.window;
        w.dialogs.answers.push_back({"/data/gross.txt", "gross.txt"});
        QTest::mouseClick(window.control<QWidget>(control::openPermanenceButton), Qt::LeftButton);
        if (c.refused) {
            EXPECT_EQ(read.load(), 0u) << "nothing read";
            ASSERT_EQ(w.messages.shown.size(), 1u);
            EXPECT_EQ(w.messages.shown[0], testing_support::errorMessage(files::kInvalidFormatText));
            EXPECT_TRUE(window.control<QWidget>(control::startFrame)->isVisible());
            EXPECT_FALSE(window.control<QWidget>(control::fileFrame)->isVisible());
            EXPECT_EQ(window.form().state.fileSpinCount, 0);
        } else {
            EXPECT_TRUE(w.messages.shown.empty());
            EXPECT_TRUE(window.control<QWidget>(control::fileFrame)->isVisible());
            EXPECT_EQ(window.form().state.fileSpinCount, 3);
        }
    }
}

// A file another program still writes is read again as it is now; one that
// changes at every read is not used, never loaded as a part.
TEST(PermanenceReading, AFileThatChangesWhileItIsReadIsReadAgainOrNotUsed) {
    const std::string part = kPermanence.substr(0, kPermanence.size() - 5); // 17 and 5, not 32
    for (const bool settles : {true, false}) {
        SCOPED_TRACE(settles ? "settles" : "never holds still");
        std::atomic<std::uint64_t> read{0};
        int opened = 0;
        ReadingMainWindow w([&](const std::filesystem::path&) {
            ++opened;
            const bool last = settles && opened == files::kReadsOfAChangingFile;
            return std::make_unique<ClaimedFile>(last ? kPermanence : part, kPermanence.size(), !last, read);
        });
        window::MainWindow& window = *w.window;
        w.dialogs.answers.push_back({"/data/halb.txt", "halb.txt"});
        QTest::mouseClick(window.control<QWidget>(control::openPermanenceButton), Qt::LeftButton);
        EXPECT_EQ(opened, files::kReadsOfAChangingFile);
        if (settles) {
            EXPECT_TRUE(w.messages.shown.empty());
            EXPECT_EQ(window.form().state.fileSpinCount, 3);
            EXPECT_TRUE(window.control<QWidget>(control::fileFrame)->isVisible());
        } else {
            ASSERT_EQ(w.messages.shown.size(), 1u);
            EXPECT_EQ(w.messages.shown[0], testing_support::errorMessage(files::kUnusableFileText));
            EXPECT_EQ(window.form().state.fileSpinCount, 0);
            EXPECT_TRUE(window.control<QWidget>(control::startFrame)->isVisible());
        }
    }
}
