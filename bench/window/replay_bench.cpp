// Replaying a permanence file of 999 spins all at once with a rotation length
// of 5: through the real window (offscreen) and through the core alone, in
// one run, as time per replay.
#include "files/permanence_commands.h"
#include "files/permanence_writer.h"
#include "window_doubles.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kSpins = 999;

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

void ReplayThroughTheWindow(benchmark::State& state) {
    const PermanenceFile file;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::WindowFixture f;
        f.dialogs.answers.push_back({file.path, "bench.txt"});
        f.click("okstartfile");
        f.type("txtanzahlrs", "5");
        f.click("okanzahlrs");
        f.get<QRadioButton>("Option1(1)")->setChecked(true);
        state.ResumeTiming();

        f.get<QPushButton>("okloadok")->click();
        QApplication::processEvents();

        state.PauseTiming();
        if (f.window->form().state.runNumber != kSpins)
            state.SkipWithError("replay incomplete");
        f.window.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpins);
}
BENCHMARK(ReplayThroughTheWindow)->Unit(benchmark::kMillisecond);

void ReplayThroughTheCore(benchmark::State& state) {
    const PermanenceFile file;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::FormFixture f;
        testing_support::ScriptedFileDialog dialog;
        testing_support::FixedDate date;
        testing_support::DirectReading reading;
        files::PermanenceCommands commands(f.form, dialog, date, reading);
        dialog.answers.push_back({file.path, "bench.txt"});
        commands.openPermanence();
        f.applyRotation("5");
        f.form.fromStartOption.setChecked(false);
        f.form.allAtOnceOption.setChecked(true);
        state.ResumeTiming();

        commands.startReplay();

        state.PauseTiming();
        if (f.form.state.runNumber != kSpins)
            state.SkipWithError("replay incomplete");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpins);
}
BENCHMARK(ReplayThroughTheCore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
