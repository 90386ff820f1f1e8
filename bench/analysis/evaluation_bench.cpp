// Evaluating a whole permanence of 999 spins with a rotation length of 5
// through the analysis core, without a window.
#include "form_fixture.h"

#include <benchmark/benchmark.h>
#include <string>

static void EvaluatePermanence(benchmark::State& state) {
    std::string spins[999];
    for (int i = 0; i < 999; ++i)
        spins[i] = std::to_string((i * 7) % 36 + 1);

    for (auto _ : state) {
        testing_support::FormFixture f;
        f.applyRotation("5");
        for (const std::string& spin : spins) {
            f.form.entryBox.setText(spin);
            analysis::evaluateEntry(f.form);
        }
        benchmark::DoNotOptimize(f.form.state.runNumber);
    }
    state.SetItemsProcessed(state.iterations() * 999);
}
BENCHMARK(EvaluatePermanence)->Unit(benchmark::kMillisecond);
