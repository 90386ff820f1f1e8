// Start-up of the program's window beside a bare QWidget window of the same
// size, on an Xvfb server of the benchmark's own: the time from starting the
// process until its window is shown (mapped, painted and flushed to the X
// server), and the peak resident memory of the process. Each round starts one
// process of each kind; the medians and their ratios are printed, and the
// program's time is split into its phases.
//
//   startup_bench [rounds]      default 15 rounds
//
// The processes are this program again, started with "--show program" or
// "--show bare": the first sets up the application and builds the window as
// main.cpp does, the second shows a plain QWidget. Both write one line when
// their window is shown, with the moments each phase ended on the system's
// monotonic clock, and end.
#include "window/application_setup.h"
#include "window/main_window.h"
#include "x_session.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultRounds = 15;
constexpr int kShownTimeoutMs = 30000;

// Milliseconds on the monotonic clock, which every process of the machine
// shares.
double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Waits until a widget of `window` has been painted and the event loop has
// handed the picture to the window system.
void waitUntilPainted(QWidget& window) {
    struct PaintWatch : QObject {
        const QWidget* window = nullptr;
        bool painted = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                const auto* widget = qobject_cast<const QWidget*>(watched);
                painted = painted || (widget && widget->window() == window);
            }
            return false;
        }
    } watch;
    watch.window = &window;
    qApp->installEventFilter(&watch);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
}

// One start-up of the kind asked; prints "shown" and the phases on stdout.
int showWindow(int argc, char** argv, const std::string& kind) {
    std::ostringstream phases;
    phases << std::fixed << "main=" << nowMs();
    QApplication app(argc, argv);
    phases << " application=" << nowMs();
    if (kind == "bare") {
        QWidget window;
        window.resize(window::MainWindow::layoutSize());
        phases << " built=" << nowMs();
        window.show();
        waitUntilPainted(window);
    } else {
        window::setUpApplication(app);
        phases << " setup=" << nowMs();
        window::SystemServices system;
        window::MainWindow mainWindow(system.services());
        system.attachTo(mainWindow);
        phases << " built=" << nowMs();
        mainWindow.show();
        waitUntilPainted(mainWindow);
    }
    phases << " shown=" << nowMs();
    std::cout << "shown " << phases.str() << std::endl;
    return 0;
}

struct StartUp {
    double shownMs = 0;                    // from starting the process
    double peakResidentMb = 0;             // the process's largest resident size
    std::map<std::string, double> phaseMs; // phase name -> end, from starting the process
};

// Starts this program to show a window of `kind` on `display` and measures it.
std::optional<StartUp> measure(const std::string& self, const std::string& kind, const std::string& display) {
    int toParent[2];
    if (pipe(toParent) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toParent[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toParent[0]);
    posix_spawn_file_actions_addclose(&actions, toParent[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string showArg = "--show";
    std::string kindArg = kind;
    std::string program = self;
    char* args[] = {program.data(), showArg.data(), kindArg.data(), nullptr};

    pid_t pid = -1;
    const double started = nowMs();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toParent[1]);
    if (spawned != 0) {
        close(toParent[0]);
        return std::nullopt;
    }

    std::string output;
    for (;;) {
        pollfd p{toParent[0], POLLIN, 0};
        const int ready = poll(&p, 1, kShownTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char chunk[512];
        const ssize_t n = read(toParent[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        output.append(chunk, static_cast<std::size_t>(n));
        if (output.find('\n') != std::string::npos)
            break;
    }
    close(toParent[0]);

    int status = 0;
    rusage usage{};
    if (output.find('\n') == std::string::npos)
        kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    if (output.rfind("shown ", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    StartUp result;
    result.peakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    std::istringstream fields(output.substr(6));
    std::string field;
    while (fields >> field) {
        const auto equals = field.find('=');
        if (equals != std::string::npos)
            result.phaseMs[field.substr(0, equals)] = std::stod(field.substr(equals + 1)) - started;
    }
    result.shownMs = result.phaseMs["shown"];
    return result;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Series {
    std::vector<double> shownMs;
    std::vector<double> peakMb;
    std::map<std::string, std::vector<double>> phaseMs;

    void add(const StartUp& s) {
        shownMs.push_back(s.shownMs);
        peakMb.push_back(s.peakResidentMb);
        for (const auto& [name, ms] : s.phaseMs)
            phaseMs[name].push_back(ms);
    }
};

void printPhases(const char* title, const Series& series, const std::vector<const char*>& order) {
    std::printf("%s", title);
    double previous = 0;
    for (const char* name : order) {
        const auto found = series.phaseMs.find(name);
        if (found == series.phaseMs.end())
            continue;
        const double end = median(found->second);
        std::printf("  %s %.1f (+%.1f)", name, end, end - previous);
        previous = end;
    }
    std::printf("\n");
}

int compare(const std::string& self, int rounds) {
    if (!sources_testing::XvfbServer::available()) {
        std::cerr << "Xvfb not found: start-up cannot be measured\n";
        return 1;
    }
    sources_testing::XvfbServer server;
    Series bare;
    Series program;
    // One start of each beforehand fills the system's file cache.
    measure(self, "bare", server.display());
    measure(self, "program", server.display());
    for (int round = 0; round < rounds; ++round) {
        const auto b = measure(self, "bare", server.display());
        const auto p = measure(self, "program", server.display());
        if (!b || !p) {
            std::cerr << "a window was not shown within " << kShownTimeoutMs / 1000 << " s\n";
            return 1;
        }
        bare.add(*b);
        program.add(*p);
    }

    const double bareMs = median(bare.shownMs);
    const double programMs = median(program.shownMs);
    const double bareMb = median(bare.peakMb);
    const double programMb = median(program.peakMb);
    std::printf("Start-up on Xvfb, medians of %d rounds\n", rounds);
    std::printf("%-26s %14s %15s\n", "", "time to shown", "peak resident");
    std::printf("%-26s %11.1f ms %12.1f MB\n", "bare QWidget window", bareMs, bareMb);
    std::printf("%-26s %11.1f ms %12.1f MB\n", "program's window", programMs, programMb);
    std::printf("%-26s %14.2f %15.2f\n", "program / bare", programMs / bareMs, programMb / bareMb);
    std::printf("Phases, ms from starting the process (+ the phase's own share):\n");
    printPhases("  bare:   ", bare, {"main", "application", "built", "shown"});
    printPhases("  program:", program, {"main", "application", "setup", "built", "shown"});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0)
        return showWindow(argc, argv, argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    return compare(std::filesystem::read_symlink("/proc/self/exe").string(), rounds);
}
