#pragma once

#include <string>
#include <vector>

namespace sources_testing {

// The Win32 table fixture program: it opens a window of class "IEFrame", or
// of the class given as its first argument, titled "Roulette table" or as
// its second argument says, and answers each command line with one line.
//   "<n>" (0..36)  paint the frame that shows number n
//   "3217"         paint the re-arm frame
//   "none"         paint a frame that matches nothing
//   "unmap", "map" hide and show the window again
//   "move <x> <y>" move the window's outer corner there
//   "destroy"      destroy the window (the program keeps answering)
//   "quit"
// It answers "ok" once the window has painted; it starts by printing
// "ready <window handle>". `program` is looked for first in the folder of
// the running test, as Windows does.
// Another fixture program, such as the number table fixture
// (number_table.h), is started with its own arguments (UTF-8; the program
// gets them in UTF-16).
class Win32TableFixture {
public:
    explicit Win32TableFixture(const std::string& program, const std::string& className = {});
    Win32TableFixture(const std::string& program, const std::vector<std::string>& arguments);
    ~Win32TableFixture();
    Win32TableFixture(const Win32TableFixture&) = delete;
    Win32TableFixture& operator=(const Win32TableFixture&) = delete;

    // The first line the fixture printed ("ready <handle>"), or "" when it
    // did not.
    const std::string& greeting() const { return m_greeting; }

    // Sends a command and returns the answer, "" when none came in time.
    std::string command(const std::string& line);

private:
    std::string readLine(int timeoutMilliseconds);

    void* m_process = nullptr;
    void* m_toChild = nullptr;
    void* m_fromChild = nullptr;
    std::string m_buffer;
    std::string m_greeting;
};

} // namespace sources_testing
