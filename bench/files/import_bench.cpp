// The importer: a year of day files (365 files of 300 spins each, with their
// header lines), the same year as CSV and as JSON files, and a plain list
// of 20 MB. The goal for the year of day files is well under a second, also
// read from the disk and added to a new library, as "zintu import" does.
#include "files/import/permanence_import.h"
#include "files/library/permanence_library.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each generator writes kSpinsPerDay spins for a day, so a year holds 365 * 300 = 109,500 spins,
// the number importAll insists on.
constexpr int kDays = 365;
constexpr int kSpinsPerDay = 300;

int spinOf(int day, int i) {
    // The remainder of 37 keeps the numbers in 0 to 36. The term i / 5 shifts the run by one every
    // five spins: day 0 begins 0, 7, 14, 21, 28, 36.
    return (day * 31 + i * 7 + i / 5) % 37;
}

std::string dayFile(int day) {
    // The day of the month wraps after 28, so day 28 is dated the 1st again, like day 0. The spins
    // repeat only after 37 days, so no two files of the year agree in both date and spins.
    std::string text = "Spielbank Wiesbaden\r\nRoulette Tisch 3\r\nDatum: " + std::to_string(day % 28 + 1) +
                       ".12.2026\r\nneueste zuerst\r\n";
    for (int i = 0; i < kSpinsPerDay; ++i)
        text += std::to_string(spinOf(day, i)) + (i % 10 == 9 ? "\r\n" : " ");
    return text;
}

std::string csvFile(int day) {
    std::string text = "Datum;Uhrzeit;Tisch;Zahl\r\n";
    // Hours and minutes start at 10, which keeps both at two digits without padding. The times do
    // not rise steadily: row 49 is at 10:59, row 50 at 10:10 and row 60 at 11:20.
    for (int i = 0; i < kSpinsPerDay; ++i)
        text += "17.12.2026;" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50) + ":00;3;" +
                std::to_string(spinOf(day, i)) + "\r\n";
    return text;
}

std::string jsonFile(int day) {
    std::string text = "{\"table\": \"3\", \"spins\": [\n";
    // The comma goes before each object but the first, since JSON allows none after the last.
    for (int i = 0; i < kSpinsPerDay; ++i)
        text += std::string(i == 0 ? "" : ",\n") + "{\"id\": " + std::to_string(i) +
                ", \"number\": " + std::to_string(spinOf(day, i)) + "}";
    return text + "]}\n";
}

template <typename Make> std::vector<std::string> year(Make make) {
    std::vector<std::string> files;
    for (int day = 0; day < kDays; ++day)
        files.push_back(make(day));
    return files;
}

void importAll(benchmark::State& state, const std::vector<std::string>& files) {
    std::int64_t bytes = 0;
    for (const std::string& file : files)
        bytes += static_cast<std::int64_t>(file.size());
    for (auto _ : state) {
        std::size_t spins = 0;
        // CSV and JSON texts are handed over under the same .txt name as the day files, so the
        // name says nothing about the format.
        for (const std::string& file : files)
            spins += files::importPermanence(file, "tag.txt").permanence.spins.size();
        if (spins != static_cast<std::size_t>(kDays * kSpinsPerDay))
            state.SkipWithError("not every spin was imported");
        benchmark::DoNotOptimize(spins);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zintu-import-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

} // namespace

static void ImportYearOfDayFilesIntoALibrary(benchmark::State& state) {
    const std::filesystem::path folder = freshFolder();
    std::vector<std::filesystem::path> paths;
    for (int day = 0; day < kDays; ++day) {
        paths.push_back(folder / ("tag-" + std::to_string(day) + ".txt"));
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // it is read back. Binary mode keeps the line ends as written.
        std::ofstream(paths.back(), std::ios::binary) << dayFile(day);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The library lies inside the folder of the day files, so the last remove_all takes both.
        // It is cleared while the timer is paused, so that each round starts a new one.
        const std::filesystem::path libraryFolder = folder / "bibliothek";
        std::filesystem::remove_all(libraryFolder);
        state.ResumeTiming();
        files::PermanenceLibrary library(libraryFolder);
        std::vector<files::Permanence> imported;
        for (const std::filesystem::path& path : paths)
            imported.push_back(files::importPermanenceFile(path).permanence);
        if (!library.add(imported) || library.entries().size() != static_cast<std::size_t>(kDays))
            state.SkipWithError("the year was not added");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(ImportYearOfDayFilesIntoALibrary)->Unit(benchmark::kMillisecond);

static void ImportYearOfDayFiles(benchmark::State& state) {
    importAll(state, year(dayFile));
}
BENCHMARK(ImportYearOfDayFiles)->Unit(benchmark::kMillisecond);

static void ImportYearOfCsvFiles(benchmark::State& state) {
    importAll(state, year(csvFile));
}
BENCHMARK(ImportYearOfCsvFiles)->Unit(benchmark::kMillisecond);

static void ImportYearOfJsonFiles(benchmark::State& state) {
    importAll(state, year(jsonFile));
}
BENCHMARK(ImportYearOfJsonFiles)->Unit(benchmark::kMillisecond);

static void ImportLargeList(benchmark::State& state) {
    std::string text;
    // Lines of 3 or 4 bytes are added until 20,971,520 bytes are reached. A run of 37 lines takes
    // 10 * 3 + 27 * 4 = 138 bytes, so the list holds about 5.6 million numbers.
    for (int i = 0; text.size() < 20 * 1024 * 1024; ++i)
        text += std::to_string(i % 37) + "\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(files::importPermanence(text, "gross.txt"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ImportLargeList)->Unit(benchmark::kMillisecond);
