// Reading and writing a permanence file of 999 spins, reading a large file
// whose items are all 0 (read to its end, since none is a spin), and a file
// too large for a permanence, refused by its size. The
// replay of a file is measured in bench/window, beside the replay through the
// window.
#include "files/permanence_reader.h"
#include "files/permanence_writer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<double> spins999() {
    std::vector<double> spins(999);
    for (int i = 0; i < 999; ++i)
        spins[static_cast<std::size_t>(i)] = (i * 7) % 36 + 1;
    return spins;
}

// A permanence file in the temporary folder, removed at the end.
struct TempPermanence {
    std::filesystem::path path;
    explicit TempPermanence(std::size_t zeroLines = 0) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zintu-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = std::filesystem::path(pattern) / "bench.txt";
        std::ofstream out(path, std::ios::binary);
        if (zeroLines == 0) {
            out << files::writePermanence(spins999(), "15.12.2024");
            return;
        }
        out << files::writePermanence({}, "15.12.2024");
        const std::string block = [] {
            std::string lines;
            for (int i = 0; i < 10'000; ++i)
                lines += " 0 \r\n";
            return lines;
        }();
        for (std::size_t i = 0; i < zeroLines / 10'000; ++i)
            out << block;
    }
    ~TempPermanence() { std::filesystem::remove_all(path.parent_path()); }
};

} // namespace

static void WritePermanence999(benchmark::State& state) {
    const std::vector<double> spins = spins999();
    for (auto _ : state)
        benchmark::DoNotOptimize(files::writePermanence(spins, "15.12.2024"));
}
BENCHMARK(WritePermanence999)->Unit(benchmark::kMicrosecond);

static void ReadPermanence999FromMemory(benchmark::State& state) {
    const std::string bytes = files::writePermanence(spins999(), "15.12.2024");
    for (auto _ : state)
        benchmark::DoNotOptimize(files::readPermanence(std::string_view(bytes)));
}
BENCHMARK(ReadPermanence999FromMemory)->Unit(benchmark::kMicrosecond);

static void ReadPermanence999FromFile(benchmark::State& state) {
    const TempPermanence file;
    for (auto _ : state)
        benchmark::DoNotOptimize(files::readPermanenceFile(file.path));
}
BENCHMARK(ReadPermanence999FromFile)->Unit(benchmark::kMicrosecond);

static void ReadLargeFileOfZeroItems(benchmark::State& state) {
    const TempPermanence file(4'000'000); // 20 MB
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file.path));
    for (auto _ : state)
        benchmark::DoNotOptimize(files::readPermanenceFile(file.path));
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(ReadLargeFileOfZeroItems)->Unit(benchmark::kMillisecond);

// A 2 GB file (sparse: it costs no disk) that begins as a permanence: the
// window refuses it by its size, unread, as the importer does.
static void RefuseFileTooLargeForAPermanence(benchmark::State& state) {
    const TempPermanence file;
    std::filesystem::resize_file(file.path, 2'000'000'000ull);
    for (auto _ : state)
        benchmark::DoNotOptimize(files::readPermanenceFile(file.path));
}
BENCHMARK(RefuseFileTooLargeForAPermanence)->Unit(benchmark::kMicrosecond);
