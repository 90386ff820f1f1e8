// Replaying a permanence file of 999 spins all at once with a rotation length
// of 5: through the real window (offscreen) and through the core alone, as
// time per replay. The window's replay counts from the click on "O K" until
// the event loop has painted what it changed; the window has been shown and
// has finished painting before. ReplayThroughTheWindow also replays through
// the core in every iteration, right after the window, and reports core_ms
// and times_core (how many times the core's time the window takes), so that
// the ratio comes from one run on the same load.
#include "files/permanence_commands.h"
#include "files/permanence_writer.h"
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace control = window::control;

namespace {

constexpr int kSpins = 999;
using Clock = std::chrono::steady_clock;

// A file of 999 spins in a temporary folder, for the whole run.
struct PermanenceFile {
    testing_support::TempFolder folder;
    std::filesystem::path path = folder / "bench.txt";

    PermanenceFile() {
        std::vector<double> spins(kSpins);
        for (int i = 0; i < kSpins; ++i)
            spins[static_cast<std::size_t>(i)] = (i * 7) % 36 + 1;
        testing_support::writeBytes(path, files::writePermanence(spins, "15.12.2024"));
    }
};

// The window with the file read, a rotation length of 5 and " Bis Ende"
// selected, shown and painted: the next click on "O K" replays the file.
struct WindowReadyToReplay {
    testing_support::WindowFixture f;
    bool ready = true; // shown and painted

    explicit WindowReadyToReplay(const PermanenceFile& file) {
        f.dialogs.answers.push_back({file.path, "bench.txt"});
        f.click(control::openPermanenceButton);
        f.type(control::rotationLengthBox, "5");
        f.click(control::applyRotationLengthButton);
        f.get<QRadioButton>(control::allAtOnceOption)->setChecked(true);
        if (!QTest::qWaitForWindowExposed(f.window.get()))
            ready = false;
        // The first paint lays out the scroll area's scroll bars, which are
        // painted again, with the whole form, in a later pass of the event
        // loop: that belongs to showing the window, not to the replay.
        QTest::qWait(50);
    }

    bool replay() {
        f.get<QPushButton>(control::startReplayButton)->click();
        QApplication::processEvents();
        return f.window->form().state.runNumber == kSpins;
    }
};

// The core with the same file read and the same choices.
struct CoreReadyToReplay {
    testing_support::FormFixture f;
    testing_support::ScriptedFileDialog dialog;
    testing_support::FixedDate date;
    testing_support::DirectReading reading;
    files::PermanenceCommands commands{f.form, dialog, date, reading};

    explicit CoreReadyToReplay(const PermanenceFile& file) {
        dialog.answers.push_back({file.path, "bench.txt"});
        commands.openPermanence();
        f.applyRotation("5");
        f.form.fromStartOption.setChecked(false);
        f.form.allAtOnceOption.setChecked(true);
    }

    bool replay() {
        commands.startReplay();
        return f.form.state.runNumber == kSpins;
    }
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void ReplayThroughTheWindow(benchmark::State& state) {
    const PermanenceFile file;
    double coreSeconds = 0;
    double windowSeconds = 0;
    for (auto _ : state) {
        WindowReadyToReplay window(file);
        CoreReadyToReplay core(file);
        if (!window.ready) {
            state.SkipWithError("the window was not shown");
            break;
        }

        auto start = Clock::now();
        const bool windowDone = window.replay();
        const double windowTime = secondsSince(start);
        start = Clock::now();
        const bool coreDone = core.replay();
        const double coreTime = secondsSince(start);

        if (!windowDone || !coreDone) {
            state.SkipWithError("replay incomplete");
            break;
        }
        state.SetIterationTime(windowTime);
        windowSeconds += windowTime;
        coreSeconds += coreTime;
    }
    state.SetItemsProcessed(state.iterations() * kSpins);
    if (state.iterations() > 0 && coreSeconds > 0) {
        state.counters["core_ms"] = 1000 * coreSeconds / static_cast<double>(state.iterations());
        state.counters["times_core"] = windowSeconds / coreSeconds;
    }
}
BENCHMARK(ReplayThroughTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void ReplayThroughTheCore(benchmark::State& state) {
    const PermanenceFile file;
    for (auto _ : state) {
        state.PauseTiming();
        CoreReadyToReplay core(file);
        state.ResumeTiming();

        const bool done = core.replay();

        if (!done) {
            state.SkipWithError("replay incomplete");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSpins);
}
BENCHMARK(ReplayThroughTheCore)->Unit(benchmark::kMillisecond);

} // namespace
