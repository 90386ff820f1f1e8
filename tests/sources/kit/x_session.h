#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace sources_testing {

// An Xvfb server of its own (depth 24, 1280 x 1024) for the life of the
// object; it picks a free display number itself.
class XvfbServer {
public:
    // Whether an Xvfb program can be found on the PATH.
    static bool available();

    // Starts the server and waits until it accepts connections; throws
    // std::runtime_error when it does not start.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The table fixture program on a display: it opens a window of class
// "IEFrame", or of `className` when one is given, and answers each command
// line with one line.
//   "<n>" (0..36)  paint the frame that shows number n
//   "3217"         paint the re-arm frame
//   "none"         paint a frame that matches nothing
//   "unmap", "map", "move <x> <y>", "quit"
//   "reparent"     put the window into a frame window at (10, 30) of it, as a
//                  reparenting window manager does; answers "ok <frame id>"
// It answers "ok" once the X server has done it; it starts by printing
// "ready <window id>".
// Another fixture program, such as the number table fixture
// (number_table.h), is started with its own arguments.
class TableFixture {
public:
    TableFixture(const std::string& program, const std::string& display, const std::string& className = {});
    TableFixture(const std::string& program, const std::string& display,
                 const std::vector<std::string>& arguments);
    ~TableFixture();
    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    // The first line the fixture printed ("ready <id>"), or "" when it did not.
    const std::string& greeting() const { return m_greeting; }

    // Sends a command and returns the answer, "" when none came in time.
    std::string command(const std::string& line);

    // Ends the fixture at once (its window goes with its connection).
    void kill();

private:
    std::string readLine(int timeoutMilliseconds);

    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    std::string m_buffer;
    std::string m_greeting;
};

} // namespace sources_testing
