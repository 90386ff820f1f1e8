// "zintu systemtest" over many day files, as a player tests a year or ten
// of them at once: 300 spins a day, one system, no CSV. Its cost should grow
// with the files named, as reading them does, and stay near that of the
// same spins from the library. Before, each file was compared with every
// other for being named twice (two status calls a pair): 1,000 files cost
// 1,001,050 status calls.
//
// Beside it, the same permanences from a library, and the check of the
// call alone: a CSV named over the last file is refused once every file
// has been checked for being named twice, before any is read.
#include "files/library/permanence_library.h"
#include "systems/command/system_test_command.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDaySpins = 300;

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "zintu-systemtest-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

std::string dayFile(std::size_t day) {
    std::string text = "Spielbank Wiesbaden\nTisch 1\nälteste zuerst\n";
    unsigned state = static_cast<unsigned>(day) * 2654435761u + 1;
    for (std::size_t i = 0; i < kDaySpins; ++i) {
        state = state * 1103515245u + 12345u;
        text += std::to_string((state >> 16) % 37) + (i % 12 == 11 ? "\n" : " ");
    }
    return text;
}

// A folder of `days` day files, a system and the same days in a library,
// made once per count and removed at the end.
struct Days {
    fs::path folder = freshFolder();
    fs::path system = folder / "rot.zintu-system";
    std::vector<fs::path> files;
    fs::path library = folder / "bibliothek";

    explicit Days(std::size_t days) {
        std::ofstream(system, std::ios::binary)
            << "Zintu-System 1\nname=Immer Rot\nline=red-black fixed red\n";
        std::vector<files::Permanence> permanences;
        for (std::size_t day = 0; day < days; ++day) {
            const fs::path file = folder / ("tag-" + std::to_string(day) + ".txt");
            std::ofstream(file, std::ios::binary) << dayFile(day);
            files.push_back(file);
        }
        for (const fs::path& file : files) {
            files::ImportResult imported = files::importPermanenceFile(file, {});
            if (!imported.accepted())
                std::abort();
            permanences.push_back(std::move(imported.permanence));
        }
        if (!files::PermanenceLibrary(library).add(permanences))
            std::abort();
    }
    ~Days() { fs::remove_all(folder); }
    Days(const Days&) = delete;
    Days& operator=(const Days&) = delete;
};

const Days& daysOf(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<Days>> made;
    std::unique_ptr<Days>& days = made[count];
    if (!days)
        days = std::make_unique<Days>(count);
    return *days;
}

void run(benchmark::State& state, const systems::SystemTestCommand& command, int expectedExit) {
    for (auto _ : state) {
        const files::CommandResult result = systems::runSystemTest(command);
        if (result.exitCode != expectedExit)
            state.SkipWithError(result.errors.c_str());
        benchmark::DoNotOptimize(result.output.data());
    }
    state.counters["files"] = static_cast<double>(state.range(0));
}

} // namespace

static void SystemTestOverDayFiles(benchmark::State& state) {
    const Days& days = daysOf(static_cast<std::size_t>(state.range(0)));
    systems::SystemTestCommand command;
    command.systems = {days.system};
    command.files = days.files;
    run(state, command, 0);
}
BENCHMARK(SystemTestOverDayFiles)->Arg(100)->Arg(1000)->Arg(3334)->Unit(benchmark::kMillisecond);

static void SystemTestOverTheSameDaysFromTheLibrary(benchmark::State& state) {
    const Days& days = daysOf(static_cast<std::size_t>(state.range(0)));
    systems::SystemTestCommand command;
    command.systems = {days.system};
    command.library = days.library;
    run(state, command, 0);
}
BENCHMARK(SystemTestOverTheSameDaysFromTheLibrary)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3334)
    ->Unit(benchmark::kMillisecond);

static void CheckOfTheFilesNamed(benchmark::State& state) {
    const Days& days = daysOf(static_cast<std::size_t>(state.range(0)));
    systems::SystemTestCommand command;
    command.systems = {days.system};
    command.files = days.files;
    command.csv = days.files.back();
    run(state, command, 2);
}
BENCHMARK(CheckOfTheFilesNamed)->Arg(100)->Arg(1000)->Arg(3334)->Unit(benchmark::kMillisecond);
