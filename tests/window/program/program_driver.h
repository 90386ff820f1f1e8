#pragma once

// The real program on a desktop of the test's own, driven from outside as a
// user and the window manager drive it: clicks and keys sent to its windows,
// the close button of the title bar, and its windows' pixels read back.
// program_driver_x11.cpp drives it on an X server, program_driver_win32.cpp
// on Windows.

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace program_testing {

// A top-level window: an X window's id, or a Windows window handle.
using WindowId = std::uintptr_t;

// A started program.
class RunningProgram {
public:
    struct Process;
    explicit RunningProgram(std::unique_ptr<Process> process);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Ends the program at once, as a crash or a power cut would.
    void killHard();
    // Waits for the program to end by itself; its exit status, or -1 when it
    // did not end within the time or was ended by a signal.
    int waitForExit(int timeoutMs);

private:
    std::unique_ptr<Process> m_process;
};

// Finds the windows of the desktop by their title, sends them input and
// reads their pixels. Points and pictures are in the window's client area,
// where the layout places the controls.
class WindowDriver {
public:
    struct Connection;
    explicit WindowDriver(std::unique_ptr<Connection> connection);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    enum class Key { Return, Escape };

    // The shown top-level window with exactly this title; 0 when there is
    // none within the time.
    WindowId waitForWindow(const std::string& title, int timeoutMs = 30000);
    // Waits until no shown window has this title; false when one still has.
    bool waitForNoWindow(const std::string& title, int timeoutMs = 30000);

    // A click of the left mouse button at this point of the window.
    void click(WindowId window, QPoint at);
    // A key pressed and released.
    void press(WindowId window, Key key);
    // A letter's key pressed with Ctrl held ('z': Ctrl+Z).
    void pressWithControl(WindowId window, char letter);
    // Each character of `text` typed.
    void type(WindowId window, const std::string& text);
    // Waits until typed text reaches a text box of the window; false when
    // it does not within the time. The system's file dialog puts the keyboard
    // focus into its name box only once its folder view is ready; Qt's
    // windows take keys once shown.
    bool waitUntilTakingText(WindowId window, int timeoutMs = 30000);
    // What the close button of the title bar does.
    void closeByTitleBar(WindowId window);

    // The window's pixels now.
    QImage grab(WindowId window);
    // Waits until the window's pixels stay the same for a while.
    QImage waitUntilStill(WindowId window);

private:
    std::unique_ptr<Connection> m_connection;
};

// Where the program runs and keeps its settings and data. On X11: an Xvfb
// server and a home folder of the test's own. On Windows: the desktop the
// test runs on, and the user's own data folder, which the desktop empties
// first; so it is offered only inside Wine, in the prefix made for the
// tests, and never on a player's Windows.
class TestDesktop {
public:
    TestDesktop();
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    // Empty when programs can run here; else why not.
    std::string unavailableBecause() const;

    // The program started in `workingFolder`; it throws when it cannot be.
    std::unique_ptr<RunningProgram> start(const std::filesystem::path& program,
                                          const std::filesystem::path& workingFolder);
    WindowDriver& windows();

    // What to type into the save dialog to save to `path`: its whole path,
    // as the dialog opens in the folder last saved to or in the home folder
    // (Qt's own dialog), or wherever it was last (the system's).
    std::string fileNameToType(const std::filesystem::path& path) const;

    struct Platform;

private:
    std::unique_ptr<Platform> m_platform;
};

} // namespace program_testing
