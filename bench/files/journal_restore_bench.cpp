// The restore of a session from a journal of a million lines, as a long life
// of "Ja" at every start leaves it: a full permanence of 999 spins and one
// typed, then files replayed into it again and again (every spin refused),
// with spins taken back and put back now and then. Measured as the window
// does it, without the window: the journal read and the question answered
// (SessionKeeping::start), the form made again from the restored events and
// the statistics with it; then Ctrl+Z on the restored session; then the same
// restore once more from the journal as the first restore left it. The
// process's peak resident memory is printed at the end.
//
//   journal_restore_bench [lines]      default 1000000
#include "analysis/journal_rebuild.h"
#include "analysis/statistics_follower.h"
#include "analysis/undo.h"
#include "files/journal_format.h"
#include "files/session_keeping.h"
#include "test_doubles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace analysis;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes the journal line by line, so that making it costs no memory.
std::size_t writeLongJournal(const fs::path& path, std::size_t lines) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::size_t written = 0;
    auto put = [&](const JournalEvent& event) {
        const std::string line = files::journalLine(event) + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
        ++written;
    };
    std::fputs((std::string(files::kJournalVersionLine) + "\n").c_str(), file);
    ++written;

    JournalEvent opened = eventOf(EventKind::PermanenceOpened, "Januar.txt");
    opened.headerAccepted = true;
    opened.path = "/home/spieler/Januar.txt";
    std::vector<double> items;
    for (int i = 0; i < 999; ++i)
        items.push_back((i * 7) % 36 + 1);
    opened.spins = FileItems(items);
    JournalEvent replay = eventOf(EventKind::ReplayStarted);
    replay.allAtOnce = true;
    replay.rotationText = "5";
    auto fileSpin = [](EventKind kind, double number) {
        JournalEvent spin = eventOf(kind, std::to_string(static_cast<int>(number)));
        spin.source = SpinSource::File;
        spin.entryBackground = 0x0080FF80;
        spin.rotationText = "5";
        spin.replayed = true;
        return spin;
    };

    put(eventOf(EventKind::RotationApplied, "5"));
    put(opened);
    put(replay);
    for (double number : items)
        put(fileSpin(EventKind::SpinEntered, number));
    JournalEvent typed = eventOf(EventKind::SpinEntered, "17");
    typed.entryBackground = 0x0080FF80;
    typed.rotationText = "5";
    typed.draws = {0.4711};
    put(typed);
    while (written < lines) {
        put(opened);
        put(replay);
        for (std::size_t i = 0; i < items.size() && written < lines; ++i)
            put(fileSpin(EventKind::EntryNotTaken, items[i]));
        put(eventOf(EventKind::Undone));
        put(eventOf(EventKind::Redone));
    }
    std::fclose(file);
    return written;
}

struct Restored {
    double milliseconds = 0;
    std::vector<JournalEvent> events;
    int spins = 0;
};

// What the window does at start: the journal read and the question answered
// "Ja", the form made again, the statistics made from the journal.
Restored restore(const fs::path& folder, FormModel& form) {
    testing_support::RecordingMessageBoxes messages;
    messages.answers = {MessageAnswer::Yes};
    const Clock::time_point start = Clock::now();
    files::SessionKeeping keeping(folder, messages);
    Restored restored;
    restored.events = keeping.start("2026-12-17-100000");
    rebuildFromJournal(form, restored.events);
    const Statistics statistics = statisticsOfJournal(restored.events);
    restored.milliseconds = millisecondsSince(start);
    restored.spins = statistics.spinCount();
    return restored;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::size_t lines = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    const fs::path folder = fs::temp_directory_path() / ("zintu-journal-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path journal = folder / files::kJournalFileName;
    const std::size_t written = writeLongJournal(journal, lines);
    std::printf("journal: %zu lines, %.1f MB\n", written, fs::file_size(journal) / 1e6);

    testing_support::RecordingMessageBoxes messages;
    testing_support::SequenceRandom random;
    FormModel form(Services{messages, random});
    Restored first = restore(folder, form);
    std::printf("restore: %.0f ms (%d spins, %zu events kept)\n", first.milliseconds, first.spins,
                first.events.size());

    // Ctrl+Z and Ctrl+Y on the restored session, as the window runs them.
    SessionJournal session;
    session.restore(std::move(first.events));
    form.eventLog = &session;
    std::vector<double> undos;
    for (int round = 0; round < 21; ++round) {
        const Clock::time_point start = Clock::now();
        undoLast(form, session.events());
        undos.push_back(millisecondsSince(start));
        redoLast(form, session.events());
    }
    std::sort(undos.begin(), undos.end());
    std::printf("undo after the restore: %.2f ms (median of %zu)\n", undos[undos.size() / 2], undos.size());

    FormModel again(Services{messages, random});
    const Restored second = restore(folder, again);
    std::printf("restore again from the journal the first restore left (%.2f MB): %.1f ms\n",
                fs::file_size(journal) / 1e6, second.milliseconds);

    // The part of the restore that reads the file, from the journal as it was.
    writeLongJournal(journal, lines);
    const Clock::time_point reading = Clock::now();
    const std::optional<files::JournalFile> read = files::readJournalFile(journal);
    std::printf("reading it alone: %.0f ms (%zu events kept)\n", millisecondsSince(reading),
                read ? read->contents.events.size() : 0);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
