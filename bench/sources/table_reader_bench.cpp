// One scan tick of the table reader on a real X server (capture through the
// X11 layer, checksum, match), one tick of the reader a player teaches on the
// same window, and the CRC-32 beside zlib's crc32. The benchmark starts its
// own Xvfb and table fixture.
#include "form_fixture.h"
#include "number_pictures.h"
#include "sources/capture_format.h"
#include "sources/crc32.h"
#include "sources/profile_reader.h"
#include "sources/signatures.h"
#include "sources/table_reader.h"
#include "sources/window_capture_x11.h"
#include "x_session.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

std::unique_ptr<sources_testing::XvfbServer> g_server;
std::unique_ptr<sources_testing::TableFixture> g_fixture;
// Windows of other programs above the table, away from its box.
std::vector<std::unique_ptr<sources_testing::TableFixture>> g_others;

// Opens windows above the table until `count` are open.
bool openWindowsAbove(std::size_t count) {
    while (g_others.size() < count) {
        auto other = std::make_unique<sources_testing::TableFixture>(TABLE_FIXTURE_PROGRAM,
                                                                     g_server->display(), "Other");
        if (other->greeting().rfind("ready ", 0) != 0 ||
            other->command("move 0 " + std::to_string(400 + 40 * g_others.size())) != "ok")
            return false;
        g_others.push_back(std::move(other));
    }
    return true;
}

// A latched reader while the table keeps showing a number: the tick of
// almost every 100 ms of a game.
void ScanTick(benchmark::State& state) {
    if (!g_fixture) {
        state.SkipWithError("no Xvfb: the scan tick cannot be measured");
        return;
    }
    testing_support::FormFixture f;
    f.applyRotation("5");
    const std::unique_ptr<sources::WindowCapture> capture =
        sources::makeX11WindowCapture(g_server->display());
    if (!capture) {
        state.SkipWithError("no connection to the Xvfb server");
        return;
    }
    sources::TableReader reader(f.form, *capture);
    reader.start();
    g_fixture->command("17");
    reader.tick();
    if (f.form.state.runNumber != 1) {
        state.SkipWithError("the fixture's frame was not recognised");
        return;
    }
    for (auto _ : state)
        reader.tick();
    benchmark::DoNotOptimize(f.form.state.runNumber);
}
BENCHMARK(ScanTick)->Unit(benchmark::kMicrosecond);

// A tick of the reader of a taught table at its dearest: the window checked,
// its inside found, the windows above it looked at (none, or as many as the
// argument, lying elsewhere), a 100 x 100 box captured and boiled down, and
// compared with the 38 pictures of a taught table, as every tick does.
void TaughtTableTick(benchmark::State& state) {
    if (!g_fixture) {
        state.SkipWithError("no Xvfb: the tick cannot be measured");
        return;
    }
    if (!openWindowsAbove(static_cast<std::size_t>(state.range(0)))) {
        state.SkipWithError("the windows above the table did not open");
        return;
    }
    testing_support::FormFixture f;
    f.applyRotation("5");
    const std::unique_ptr<sources::WindowCapture> capture =
        sources::makeX11WindowCapture(g_server->display());
    const sources::WindowHandle window = capture ? capture->findWindow(sources::capture::kBrowserClass) : 0;
    const auto inside = window ? capture->clientArea(window) : std::nullopt;
    if (!inside) {
        state.SkipWithError("the fixture's window was not found");
        return;
    }
    g_fixture->command("17");
    sources::TableProfile profile;
    profile.name = "Messung";
    profile.windowClass = sources::capture::kBrowserClass;
    profile.box = {0, 0, 100, 100};
    profile.insideWidth = inside->width;
    profile.insideHeight = inside->height;
    for (int number = 0; number <= 36; ++number)
        profile.pictures.teach(sources::fingerprintOf(sources_testing::numberBox(number)), number);
    profile.pictures.teach(sources::fingerprintOf(sources_testing::waitingBox()), sources::kNoNumber);
    sources::ProfileReader reader(f.form, *capture);
    if (!reader.startReading(profile)) {
        state.SkipWithError("the reader did not find the fixture's window");
        return;
    }
    for (auto _ : state) {
        reader.tick();
        benchmark::DoNotOptimize(
            reader.profile().pictures.recognise(sources::fingerprintOf(reader.lastCapture())));
    }
    if (reader.lastCapture().width != 100)
        state.SkipWithError("nothing was captured");
}
BENCHMARK(TaughtTableTick)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

std::vector<std::uint8_t> randomBytes(std::size_t size) {
    std::mt19937 generator(7);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

std::uint32_t zlibCrc(const std::vector<std::uint8_t>& bytes) {
    return static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

// The program's CRC-32 on the bytes of one scan (3 x 64 x 64), beside zlib's
// crc32 on the same bytes in the same run: the counter speed_vs_zlib is the
// program's speed as a share of zlib's (1 = as fast as zlib).
void Crc32(benchmark::State& state) {
    const auto bytes = randomBytes(sources::capture::checksumByteCount(64, 64));
    sources::Crc32 crc;
    for (auto _ : state)
        benchmark::DoNotOptimize(crc.checksum(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));

    using Clock = std::chrono::steady_clock;
    const auto iterations = state.iterations();
    auto t0 = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i)
        benchmark::DoNotOptimize(crc.checksum(bytes));
    auto t1 = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i)
        benchmark::DoNotOptimize(zlibCrc(bytes));
    auto t2 = Clock::now();
    state.counters["speed_vs_zlib"] =
        std::chrono::duration<double>(t2 - t1).count() / std::chrono::duration<double>(t1 - t0).count();
}
BENCHMARK(Crc32);

void ZlibCrc32(benchmark::State& state) {
    const auto bytes = randomBytes(sources::capture::checksumByteCount(64, 64));
    for (auto _ : state)
        benchmark::DoNotOptimize(zlibCrc(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ZlibCrc32);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (sources_testing::XvfbServer::available()) {
        g_server = std::make_unique<sources_testing::XvfbServer>();
        g_fixture =
            std::make_unique<sources_testing::TableFixture>(TABLE_FIXTURE_PROGRAM, g_server->display());
    } else {
        std::cerr << "Xvfb not found: the scan tick is skipped\n";
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_others.clear();
    g_fixture.reset();
    g_server.reset();
    return 0;
}
