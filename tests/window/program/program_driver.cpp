#include "program_driver.h"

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

RunningProgram::RunningProgram(const std::filesystem::path& program, const std::string& display,
                               const std::filesystem::path& home,
                               const std::filesystem::path& workingFolder) {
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
    const int failed = posix_spawn(&m_pid, path.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + path);
}

RunningProgram::~RunningProgram() {
    killHard();
}

void RunningProgram::killHard() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

int RunningProgram::waitForExit(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_pid > 0 && Clock::now() < end) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pause(50);
    }
    return -1;
}

XDriver::XDriver(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
    XSetErrorHandler(ignoreVanishedWindows);
}

XDriver::~XDriver() {
    if (m_display)
        XCloseDisplay(m_display);
}

std::string XDriver::titleOf(WindowId window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(m_display, "_NET_WM_NAME", False);
    if (XGetWindowProperty(m_display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success ||
        !data)
        return {};
    std::string title(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
}

WindowId XDriver::findWindow(const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    WindowId found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable &&
            titleOf(children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

WindowId XDriver::waitForWindow(const std::string& title, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const WindowId window = findWindow(title))
            return window;
        if (Clock::now() >= end)
            return 0;
        pause(50);
    }
}

bool XDriver::waitForNoWindow(const std::string& title, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (findWindow(title)) {
        if (Clock::now() >= end)
            return false;
        pause(50);
    }
    return true;
}

void XDriver::click(WindowId window, QPoint at) {
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), at.x(), at.y(), &rootX, &rootY,
                          &child);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = m_display;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(m_display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = at.x();
        event.xbutton.y = at.y();
        event.xbutton.x_root = rootX;
        event.xbutton.y_root = rootY;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        XSendEvent(m_display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                   &event);
    }
    XFlush(m_display);
}

void XDriver::sendKey(WindowId window, unsigned code, unsigned state) {
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = m_display;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(m_display);
        event.xkey.time = CurrentTime;
        event.xkey.state = state;
        event.xkey.keycode = code;
        event.xkey.same_screen = True;
        XSendEvent(m_display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(m_display);
}

void XDriver::key(WindowId window, const char* name, unsigned modifiers) {
    static_assert(kShift == ShiftMask && kControl == ControlMask);
    sendKey(window, XKeysymToKeycode(m_display, XStringToKeysym(name)), modifiers);
}

void XDriver::type(WindowId window, const std::string& text) {
    for (const char c : text) {
        const KeySym symbol = static_cast<unsigned char>(c);
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        // A character on the shifted level of its key takes Shift.
        const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol;
        sendKey(window, code, shifted ? ShiftMask : 0);
    }
}

void XDriver::closeByTitleBar(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

QImage XDriver::grab(WindowId window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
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

QImage XDriver::waitUntilStill(WindowId window) {
    QImage now = grab(window);
    for (int still = 0, tries = 0; still < 4 && tries < 300; ++tries) {
        pause(100);
        QImage next = grab(window);
        still = next == now ? still + 1 : 0;
        now = std::move(next);
    }
    return now;
}

} // namespace program_testing
