/*
 * Starts child processes for tests under X11: a private Xvfb server, and fixture programs that are
 * pointed at a display through their environment. The server reports its display number over a
 * pipe, and display() gives it in the form a TableFixture takes. A fixture is then driven by lines
 * over two pipes, one answer line for each command. Both classes share readLineFrom() for reading
 * with a timeout and stop() for ending a child; a pid of -1 means there is no child left to signal
 * or wait for.
 */
#include "x_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace sources_testing {

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kAnswerTimeoutMs = 10000;

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without a PATH two usual folders are searched. An empty entry between colons yields the bare
    // name, which is looked up in the current folder.
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return {};
}

// Reads one line from `fd` into `line`, keeping what follows in `buffer`.
bool readLineFrom(int fd, std::string& buffer, std::string& line, int timeoutMs) {
    for (;;) {
        // The buffer is searched before the pipe is touched, since an earlier read may have
        // brought this line along already.
        const auto newline = buffer.find('\n');
        if (newline != std::string::npos) {
            line = buffer.substr(0, newline);
            buffer.erase(0, newline + 1);
            return true;
        }
        // The timeout bounds each wait for bytes, not the whole line: it starts anew after every
        // piece and after a signal interrupts poll().
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[256];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // 0 means that the writing end is closed, normally because the child has ended. An
        // unfinished line stays in the buffer.
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void stop(pid_t& pid, int signal) {
    if (pid > 0) {
        ::kill(pid, signal);
        int status = 0;
        // Waits until the child has really ended and reaps it, so no zombie remains. The pid is
        // then cleared because the system may give that number to another process, which a second
        // call must not signal.
        waitpid(pid, &status, 0);
        pid = -1;
    }
}

} // namespace

bool XvfbServer::available() {
    return !findOnPath("Xvfb").empty();
}

XvfbServer::XvfbServer() {
    const std::string program = findOnPath("Xvfb");
    if (program.empty())
        throw std::runtime_error("Xvfb not found on the PATH");

    // Xvfb writes the display number it chose to this pipe once it listens.
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        throw std::runtime_error("pipe failed");
    // Only the read end is closed in the child. The write end must stay open there, as Xvfb is
    // told its number through -displayfd.
    fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(numberPipe[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{program, "-displayfd",   fd,          "-screen",
                                  "0",     "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn is
    // done.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy still open, a server that dies early would not show as end of file, and the
    // read below would last the full timeout.
    close(numberPipe[1]);
    if (spawned != 0) {
        close(numberPipe[0]);
        m_pid = -1;
        throw std::runtime_error("Xvfb could not be started");
    }

    std::string buffer, line;
    const bool got = readLineFrom(numberPipe[0], buffer, line, kStartTimeoutMs);
    close(numberPipe[0]);
    if (!got || line.empty()) {
        // No destructor runs when a constructor throws, so the server has to be ended and reaped
        // here.
        stop(m_pid, SIGKILL);
        throw std::runtime_error("Xvfb did not report a display");
    }
    m_display = ":" + line;
}

XvfbServer::~XvfbServer() {
    // SIGTERM, unlike SIGKILL, lets the server remove its lock file and socket on the way out.
    stop(m_pid, SIGTERM);
}

TableFixture::TableFixture(const std::string& program, const std::string& display,
                           const std::string& className)
    : TableFixture(program, display,
                   className.empty() ? std::vector<std::string>{} : std::vector<std::string>{className}) {}

TableFixture::TableFixture(const std::string& program, const std::string& display,
                           const std::vector<std::string>& arguments) {
    // A fixture killed by the test must not take the test with it when the
    // test writes to it afterwards.
    std::signal(SIGPIPE, SIG_IGN);

    int in[2], out[2];
    // All four ends close when a program is started; the dup2 actions below make the copies on 0
    // and 1 that stay open. Children started later therefore hold no end of these pipes, which
    // would hide the end of file.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    // The inherited DISPLAY is dropped rather than followed by a second entry, as it is not
    // defined which of two a program would find.
    std::vector<std::string> environment{"DISPLAY=" + display};
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            environment.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // posix_spawn does not search the PATH, so `program` must be a path to the file.
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    m_toChild = in[1];
    m_fromChild = out[0];
    if (spawned != 0) {
        m_pid = -1;
        throw std::runtime_error("fixture could not be started: " + program);
    }
    m_greeting = readLine(kStartTimeoutMs);
}

TableFixture::~TableFixture() {
    if (m_pid > 0) {
        // The answer does not matter: a fixture that exits without one closes its pipe, and the
        // read ends at once.
        command("quit");
        int status = 0;
        // Looks up to 50 times, 20 ms apart, so the fixture has about a second to exit. Once it is
        // reaped m_pid is -1 and the stop() below does nothing.
        for (int i = 0; i < 50 && m_pid > 0; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_pid = -1;
            else
                usleep(20000);
        }
        stop(m_pid, SIGKILL);
    }
    close(m_toChild);
    close(m_fromChild);
}

std::string TableFixture::command(const std::string& line) {
    const std::string text = line + "\n";
    // After kill() this write fails instead of raising SIGPIPE, which the constructor has set to
    // be ignored, and the answer is "".
    if (write(m_toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return {};
    return readLine(kAnswerTimeoutMs);
}

void TableFixture::kill() {
    // Leaves m_pid at -1, so the destructor then only closes the pipes.
    stop(m_pid, SIGKILL);
}

std::string TableFixture::readLine(int timeoutMilliseconds) {
    std::string line;
    return readLineFrom(m_fromChild, m_buffer, line, timeoutMilliseconds) ? line : std::string{};
}

} // namespace sources_testing
