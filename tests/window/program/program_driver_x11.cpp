#include "file_test_doubles.h"
#include "program_driver.h"
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace program_testing {

namespace {

using Clock = std::chrono::steady_clock;

// A window closed between the listing of the windows and a look at one of
// them (a message box answered) makes that look fail, and only that: Xlib's
// default handler would end the test.
int ignoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch)
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s\n", text);
    return 0;
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

struct RunningProgram::Process {
    pid_t pid = -1;
};

RunningProgram::RunningProgram(std::unique_ptr<Process> process) : m_process(std::move(process)) {}

RunningProgram::~RunningProgram() {
    killHard();
}

void RunningProgram::killHard() {
    if (m_process->pid <= 0)
        return;
    ::kill(m_process->pid, SIGKILL);
    int status = 0;
    waitpid(m_process->pid, &status, 0);
    m_process->pid = -1;
}

int RunningProgram::waitForExit(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_process->pid > 0 && Clock::now() < end) {
        int status = 0;
        if (waitpid(m_process->pid, &status, WNOHANG) == m_process->pid) {
            m_process->pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pause(50);
    }
    return -1;
}

namespace {

// The program with a home folder of its own (its settings and its data
// folder live there), on `display`, in the folder `workingFolder`.
pid_t startProgram(const std::filesystem::path& program, const std::string& display,
                   const std::filesystem::path& home, const std::filesystem::path& workingFolder) {
    // The test's own environment, with the display, the home folder and the
    // folders the program keeps its settings and data in replaced.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables["DISPLAY"] = display;
    variables["HOME"] = home.string();
    variables["XDG_CONFIG_HOME"] = (home / ".config").string();
    variables["XDG_DATA_HOME"] = (home / ".local/share").string();
    variables["QT_QPA_PLATFORM"] = "xcb";
    // Mouse clicks come as core X events, as a test sends them.
    variables["QT_XCB_NO_XI2"] = "1";
    // In a build with the leak checker, what the system's libraries keep is
    // not reported as the program's.
    variables["LSAN_OPTIONS"] = "suppressions=" ZINTU_LSAN_SUPPRESSIONS;
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables)
        texts.push_back(name + "=" + value);
    std::vector<char*> environment;
    for (std::string& text : texts)
        environment.push_back(text.data());
    environment.push_back(nullptr);

    std::string path = program.string();
    char* arguments[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + path);
    return pid;
}

} // namespace

struct WindowDriver::Connection {
    explicit Connection(const std::string& display) : display(XOpenDisplay(display.c_str())) {
        XSetErrorHandler(ignoreVanishedWindows);
    }
    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::string titleOf(Window window);
    Window findWindow(const std::string& title);
    void sendKey(Window window, unsigned code, unsigned state);

    Display* display = nullptr;
};

WindowDriver::WindowDriver(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}

WindowDriver::~WindowDriver() = default;

std::string WindowDriver::Connection::titleOf(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success ||
        !data)
        return {};
    std::string title(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
}

Window WindowDriver::Connection::findWindow(const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            titleOf(children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

WindowId WindowDriver::waitForWindow(const std::string& title, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const WindowId window = m_connection->findWindow(title))
            return window;
        if (Clock::now() >= end)
            return 0;
        pause(50);
    }
}

bool WindowDriver::waitForNoWindow(const std::string& title, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_connection->findWindow(title)) {
        if (Clock::now() >= end)
            return false;
        pause(50);
    }
    return true;
}

void WindowDriver::click(WindowId window, QPoint at) {
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(m_connection->display, window, DefaultRootWindow(m_connection->display), at.x(),
                          at.y(), &rootX, &rootY, &child);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = m_connection->display;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(m_connection->display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = at.x();
        event.xbutton.y = at.y();
        event.xbutton.x_root = rootX;
        event.xbutton.y_root = rootY;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        XSendEvent(m_connection->display, window, True,
                   type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    XFlush(m_connection->display);
}

void WindowDriver::Connection::sendKey(Window window, unsigned code, unsigned state) {
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.time = CurrentTime;
        event.xkey.state = state;
        event.xkey.keycode = code;
        event.xkey.same_screen = True;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

void WindowDriver::press(WindowId window, Key key) {
    const char* name = key == Key::Return ? "Return" : "Escape";
    m_connection->sendKey(window, XKeysymToKeycode(m_connection->display, XStringToKeysym(name)), 0);
}

void WindowDriver::pressWithControl(WindowId window, char letter) {
    const KeySym symbol = static_cast<unsigned char>(letter);
    m_connection->sendKey(window, XKeysymToKeycode(m_connection->display, symbol), ControlMask);
}

void WindowDriver::type(WindowId window, const std::string& text) {
    for (const char c : text) {
        const KeySym symbol = static_cast<unsigned char>(c);
        const KeyCode code = XKeysymToKeycode(m_connection->display, symbol);
        // A character on the shifted level of its key takes Shift.
        const bool shifted = XkbKeycodeToKeysym(m_connection->display, code, 0, 0) != symbol;
        m_connection->sendKey(window, code, shifted ? ShiftMask : 0);
    }
}

bool WindowDriver::waitUntilTakingText(WindowId, int) {
    return true;
}

void WindowDriver::closeByTitleBar(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_connection->display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(m_connection->display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_connection->display, window, False, NoEventMask, &event);
    XFlush(m_connection->display);
}

QImage WindowDriver::grab(WindowId window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_connection->display, window, &attributes))
        return {};
    XImage* image = XGetImage(m_connection->display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            result.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u);
    }
    XDestroyImage(image);
    return result;
}

struct TestDesktop::Platform {
    Platform()
        : server(std::make_unique<sources_testing::XvfbServer>()),
          windows(std::make_unique<WindowDriver::Connection>(server->display())) {}

    std::unique_ptr<sources_testing::XvfbServer> server;
    testing_support::TempFolder home;
    WindowDriver windows;
};

TestDesktop::TestDesktop() {
    if (sources_testing::XvfbServer::available())
        m_platform = std::make_unique<Platform>();
}

TestDesktop::~TestDesktop() = default;

std::string TestDesktop::unavailableBecause() const {
    if (!m_platform)
        return "no Xvfb";
    return {};
}

std::unique_ptr<RunningProgram> TestDesktop::start(const std::filesystem::path& program,
                                                   const std::filesystem::path& workingFolder) {
    auto process = std::make_unique<RunningProgram::Process>();
    process->pid =
        startProgram(program, m_platform->server->display(), m_platform->home.path(), workingFolder);
    return std::make_unique<RunningProgram>(std::move(process));
}

WindowDriver& TestDesktop::windows() {
    return m_platform->windows;
}

std::string TestDesktop::fileNameToType(const std::filesystem::path& path) const {
    return path.string();
}

} // namespace program_testing
