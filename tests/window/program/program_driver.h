#pragma once

// The real program on an X display of the test's own, driven from outside as
// a user and the window manager drive it: clicks and keys sent to its
// windows, the close button of the title bar, and its windows' pixels read
// back.

#include <QImage>
#include <QRect>

#include <filesystem>
#include <string>
#include <sys/types.h>

// Xlib's display connection; Xlib itself is not included here, as its macros
// clash with Qt's headers.
struct _XDisplay;

namespace program_testing {

// The program started with a home folder of its own (its settings and its
// data folder live there), on `display`, in the folder `workingFolder`.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& program, const std::string& display,
                   const std::filesystem::path& home, const std::filesystem::path& workingFolder);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Ends the program at once, as a crash or a power cut would.
    void killHard();
    // Waits for the program to end by itself; its exit status, or -1 when it
    // did not end within the time or was ended by a signal.
    int waitForExit(int timeoutMs);

private:
    pid_t m_pid = -1;
};

// An X window, by its id.
using WindowId = unsigned long;

// A connection to the display that finds windows by their title, sends them
// input and reads their pixels.
class XDriver {
public:
    explicit XDriver(const std::string& display);
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    bool connected() const { return m_display != nullptr; }

    enum Modifier : unsigned { kNoModifier = 0, kShift = 1u << 0, kControl = 1u << 2 };

    // The mapped top-level window with exactly this title; 0 when there is
    // none within the time.
    WindowId waitForWindow(const std::string& title, int timeoutMs = 30000);
    // Waits until no mapped window has this title; false when one still has.
    bool waitForNoWindow(const std::string& title, int timeoutMs = 30000);

    // A click of the left mouse button at (x, y) of the window.
    void click(WindowId window, QPoint at);
    // A key, by its X name ("Return", "z"), pressed and released with the
    // modifiers given.
    void key(WindowId window, const char* name, unsigned modifiers = kNoModifier);
    // Each character of `text` (printable ASCII) typed.
    void type(WindowId window, const std::string& text);
    // What the close button of the title bar does: the window manager asks
    // the window to close.
    void closeByTitleBar(WindowId window);

    // The window's pixels now.
    QImage grab(WindowId window);
    // Waits until the window's pixels stay the same for a while.
    QImage waitUntilStill(WindowId window);

private:
    std::string titleOf(WindowId window);
    WindowId findWindow(const std::string& title);
    void sendKey(WindowId window, unsigned code, unsigned state);

    ::_XDisplay* m_display = nullptr;
};

} // namespace program_testing
