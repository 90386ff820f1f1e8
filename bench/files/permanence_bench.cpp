// Reading and writing a permanence file of 999 spins, and replaying such a
// file all at once through the analysis core (no window) with a rotation
// length of 5.
#include "files/permanence_commands.h"
#include "files/permanence_file.h"
#include "form_fixture.h"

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

class BenchDialog : public files::FileDialogService {
public:
    explicit BenchDialog(std::string path) : m_path(std::move(path)) {}
    files::DialogChoice show(files::DialogMode, const std::string&, const std::string&, int) override {
        return {m_path, "bench.txt"};
    }

private:
    std::string m_path;
};

class BenchDate : public files::DateSource {
public:
    std::string shortDate() override { return "15.12.2024"; }
};

// A permanence file in the temporary folder, removed at the end.
struct TempPermanence {
    std::filesystem::path path;
    TempPermanence() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zintu-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = std::filesystem::path(pattern) / "bench.txt";
        std::ofstream(path, std::ios::binary) << files::writePermanence(spins999(), "15.12.2024");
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

// Opening the file and replaying it all at once: time per replay.
static void ReplayPermanence999Core(benchmark::State& state) {
    const TempPermanence file;
    BenchDialog dialog(file.path.string());
    BenchDate date;
    for (auto _ : state) {
        testing_support::FormFixture f;
        files::PermanenceCommands commands(f.form, dialog, date);
        f.applyRotation("5");
        commands.okstartfile_Click();
        f.form.Option1[0].setChecked(false);
        f.form.Option1[1].setChecked(true);
        commands.okloadok_Click();
        if (f.form.state.runNumber != 999)
            state.SkipWithError("replay incomplete");
    }
    state.SetItemsProcessed(state.iterations() * 999);
}
BENCHMARK(ReplayPermanence999Core)->Unit(benchmark::kMillisecond);
