// The tolerant recognition of a taught table's result box: one reader tick
// for a 100 x 100 box (the capture made a fingerprint and compared with the
// 38 pictures of a taught table), and the misreads over 10,000 noisy
// captures, reported as counters (the goal is 0).
#include "number_pictures.h"
#include "sources/picture_match.h"

#include <benchmark/benchmark.h>

using namespace sources_testing;

namespace {

sources::TaughtPictures taughtTable() {
    sources::TaughtPictures table;
    for (int number = 0; number <= 36; ++number)
        table.teach(sources::fingerprintOf(numberBox(number)), number);
    table.teach(sources::fingerprintOf(waitingBox()), sources::kNoNumber);
    return table;
}

void oneTick(benchmark::State& state) {
    const sources::TaughtPictures table = taughtTable();
    const analysis::Image capture = withNoise(numberBox(23), 10, 1);
    for (auto _ : state) {
        const sources::Recognition seen = table.recognise(sources::fingerprintOf(capture));
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(oneTick)->Unit(benchmark::kMicrosecond);

// Every capture is a taught box with colour noise, a brightness change and
// now and then a speck; a misread is one recognised as another meaning, an
// unsure one is asked about (and taught).
void noisyCaptures(benchmark::State& state) {
    const sources::TaughtPictures table = taughtTable();
    int misreads = 0, unsure = 0;
    for (auto _ : state) {
        misreads = unsure = 0;
        for (int i = 0; i < 10000; ++i) {
            const int meaning = i % 38 - 1;
            analysis::Image capture = meaning == sources::kNoNumber ? waitingBox() : numberBox(meaning);
            capture = withBrightness(std::move(capture), i % 41 - 20);
            capture = withNoise(std::move(capture), 6 + i % 9, static_cast<std::uint32_t>(i));
            if (i % 7 == 0)
                capture = withSpot(std::move(capture), i % 97, (i / 97) % 97, 2);
            const sources::Recognition seen = table.recognise(sources::fingerprintOf(capture));
            misreads += seen.recognised && seen.meaning != meaning;
            unsure += !seen.recognised;
        }
    }
    state.counters["misreads"] = misreads;
    state.counters["unsure"] = unsure;
}
BENCHMARK(noisyCaptures)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
