// Taking back the last spin of a manual session of 1000 spins through the
// analysis core: the analysis made again from the journal without it and
// taken over by the live form. Each round puts the spin back first (not
// timed), so that every timed undo starts from the full session.
#include "analysis/undo.h"
#include "form_fixture.h"

#include <benchmark/benchmark.h>
#include <string>

static void UndoLastOfThousandSpins(benchmark::State& state) {
    testing_support::FormFixture f;
    analysis::SessionJournal journal;
    f.form.eventLog = &journal;
    f.random.values = {0.1, 0.7, 0.4, 0.95, 0.3};
    f.applyRotation("5");
    for (int i = 0; i < analysis::kMaxRunNumber; ++i) {
        f.form.entryBox.setText(std::to_string((i * 7) % 36 + 1));
        analysis::commitEntry(f.form);
    }

    for (auto _ : state) {
        if (!analysis::undoLast(f.form, journal.events()))
            state.SkipWithError("nothing to take back");
        state.PauseTiming();
        analysis::redoLast(f.form, journal.events());
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(f.form.state.runNumber);
}
BENCHMARK(UndoLastOfThousandSpins)->Unit(benchmark::kMillisecond);
