// Keeping the statistics of a permanence up to date: one spin added to the
// model, and one spin committed through the core with the statistics
// following the form, beside the same commits with the journal alone: the
// difference is what following costs. All run 1000 spins per round, a rotation of 5 closed
// every fifth; the time per spin is the figure to read.
#include "analysis/spin_evaluation.h"
#include "analysis/statistics.h"
#include "analysis/statistics_follower.h"
#include "form_fixture.h"

#include <benchmark/benchmark.h>
#include <string>

static void AddSpinToStatistics(benchmark::State& state) {
    for (auto _ : state) {
        analysis::Statistics statistics;
        for (int i = 0; i < analysis::kMaxRunNumber; ++i) {
            if (i > 0 && i % 5 == 0)
                statistics.closeRotation();
            statistics.addSpin((i * 7) % 36 + 1);
        }
        benchmark::DoNotOptimize(statistics.spinCount());
    }
    state.SetItemsProcessed(state.iterations() * analysis::kMaxRunNumber);
}
BENCHMARK(AddSpinToStatistics)->Unit(benchmark::kMicrosecond);

static void CommitSpin(benchmark::State& state, bool followed) {
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::FormFixture f;
        analysis::SessionJournal journal;
        analysis::StatisticsFollower follower(f.form, journal);
        f.form.eventLog = followed ? static_cast<analysis::EventLog*>(&follower) : &journal;
        f.random.values = {0.1, 0.7, 0.4};
        f.applyRotation("5");
        state.ResumeTiming();
        for (int i = 0; i < analysis::kMaxRunNumber; ++i) {
            f.form.entryBox.setText(std::to_string((i * 7) % 36 + 1));
            analysis::commitEntry(f.form);
        }
        benchmark::DoNotOptimize(follower.statistics().spinCount());
    }
    state.SetItemsProcessed(state.iterations() * analysis::kMaxRunNumber);
}
BENCHMARK_CAPTURE(CommitSpin, StatisticsFollowing, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CommitSpin, JournalOnly, false)->Unit(benchmark::kMicrosecond);
