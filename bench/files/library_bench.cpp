// The permanence library at the size it is made for: ten years of ten tables
// with 300 spins a day (36,500 permanences, 11 million spins). A year added
// in one change; the library opened, listed and filtered; a million spins
// loaded. The large library is built once per run in a temporary folder, in
// 100 changes of 365 permanences.
#include "files/library/permanence_library.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSpinsADay = 300;
constexpr std::size_t kTables = 10;
constexpr std::size_t kDays = 3650;

const char* const kCasinos[] = {"Spielbank Hamburg", "Spielbank Bad Homburg", "Casino Baden-Baden",
                                "Spielbank M\u00FCnchen", "Casino Wien"};

// Counts from 2015-01-01 in years of 360 days: day 365 is 2016-01-06 and the last one, day 3649,
// is 2025-02-20. With the zero padding, the order of the texts is the order of the dates.
std::string dayText(std::size_t day) {
    // Twelve months of 30 days are enough for the filter.
    const std::size_t year = 2015 + day / 360;
    const std::size_t month = day % 360 / 30 + 1;
    const std::size_t dayOfMonth = day % 30 + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%04zu-%02zu-%02zu", year, month, dayOfMonth);
    return text;
}

files::Permanence permanenceOf(std::size_t day, std::size_t table) {
    files::Permanence permanence;
    permanence.info.casino = kCasinos[table % 5];
    permanence.info.table = "Tisch " + std::to_string(table + 1);
    permanence.info.date = dayText(day);
    permanence.info.wheel = files::Wheel::SingleZero;
    permanence.info.sourceFile = "perm-" + permanence.info.date + "-" + std::to_string(table + 1) + ".txt";
    permanence.info.importDate = "2026-12-18";
    permanence.spins.resize(kSpinsADay);
    for (std::size_t i = 0; i < kSpinsADay; ++i)
        permanence.spins[i] = static_cast<std::uint8_t>((i * 7 + day * 3 + table) % 37);
    return permanence;
}

std::filesystem::path freshFolder() {
    // mkdtemp writes the chosen name over the six X in place, so the pattern has to be a writable
    // string, and afterwards it is the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "zintu-library-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

// The library of ten years, made at the first use and removed at the end.
struct TenYears {
    std::filesystem::path folder = freshFolder();
    TenYears() {
        files::PermanenceLibrary library(folder);
        for (std::size_t first = 0; first < kDays * kTables; first += 365) {
            std::vector<files::Permanence> change;
            // The ten tables of a day follow one another: i = 364 is day 36, table 4, and the next
            // change goes on with table 5 of the same day. 36,500 / 365 leaves no remainder, so
            // the second condition matters only if the sizes change.
            for (std::size_t i = first; i < first + 365 && i < kDays * kTables; ++i)
                change.push_back(permanenceOf(i / kTables, i % kTables));
            if (!library.add(change))
                std::abort();
        }
    }
    ~TenYears() { std::filesystem::remove_all(folder); }
};

const TenYears& tenYears() {
    // A benchmark function can be called several times until its iteration count is found. The
    // static keeps this to one build, shared by the benchmarks that ask for it, and they ask
    // before their timed loop, so the building is not measured.
    static const TenYears library;
    return library;
}

} // namespace

static void AddAYearInOneChange(benchmark::State& state) {
    std::vector<files::Permanence> year;
    for (std::size_t i = 0; i < 365; ++i)
        year.push_back(permanenceOf(i, 0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = freshFolder();
        {
            files::PermanenceLibrary library(folder);
            state.ResumeTiming();
            if (!library.add(year))
                std::abort();
            // Paused before the closing brace, so that the end of the library object is not timed.
            // The block ends its life before the folder is removed.
            state.PauseTiming();
        }
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(AddAYearInOneChange)->Unit(benchmark::kMillisecond);

static void AddAYearToTenYears(benchmark::State& state) {
    const std::filesystem::path folder = tenYears().folder;
    std::vector<files::Permanence> year;
    for (std::size_t i = 0; i < 365; ++i)
        year.push_back(permanenceOf(i, 0));
    files::PermanenceLibrary library(folder);
    for (auto _ : state) {
        const auto ids = library.add(year);
        if (!ids)
            std::abort();
        state.PauseTiming();
        // The year equals permanences already in the library, so the ids from add are what singles
        // out the new ones. Removing them, untimed, undoes the change for the next round and for
        // the later benchmarks on the same folder.
        if (!library.remove(*ids))
            std::abort();
        state.ResumeTiming();
    }
}
BENCHMARK(AddAYearToTenYears)->Unit(benchmark::kMillisecond);

static void OpenAndListTenYears(benchmark::State& state) {
    const std::filesystem::path folder = tenYears().folder;
    std::size_t listed = 0;
    for (auto _ : state) {
        files::PermanenceLibrary library(folder);
        listed = library.list({}).size();
    }
    state.counters["permanences"] = static_cast<double>(listed);
}
BENCHMARK(OpenAndListTenYears)->Unit(benchmark::kMillisecond);

static void OpenAndFilterTenYears(benchmark::State& state) {
    const std::filesystem::path folder = tenYears().folder;
    std::size_t listed = 0;
    for (auto _ : state) {
        files::PermanenceLibrary library(folder);
        // The library holds 720 permanences from Munich in 2019: tables 3 and 8 on 360 days, the
        // last of them 2019-12-30. The search texts are in lower case, the stored names are not.
        listed = library.list({"m\u00FCnchen", "tisch", "2019-01-01", "2019-12-30"}).size();
    }
    state.counters["permanences"] = static_cast<double>(listed);
}
BENCHMARK(OpenAndFilterTenYears)->Unit(benchmark::kMillisecond);

static void LoadAMillionSpins(benchmark::State& state) {
    const files::PermanenceLibrary library(tenYears().folder);
    // 1,000,000 / 300 + 1 = 3334 permanences give 1,000,200 spins. With 36,500 entries the stride
    // is 10, so the loads are spread over the library and the last index, 33,330, stays inside it.
    // Fewer entries than count would make the stride 0 and load the first one again and again.
    const std::size_t count = 1'000'000 / kSpinsADay + 1;
    const std::size_t stride = library.entries().size() / count;
    std::size_t spins = 0;
    for (auto _ : state) {
        spins = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<files::Permanence> permanence =
                library.load(library.entries()[i * stride].id);
            if (!permanence)
                std::abort();
            spins += permanence->spins.size();
        }
    }
    state.counters["spins"] = static_cast<double>(spins);
}
BENCHMARK(LoadAMillionSpins)->Unit(benchmark::kMillisecond);
