/*
 * Runs the program as a Windows process and works it through the Win32 API: windows are found by
 * title, clicks and keys enter the system's input queue, and client areas are copied into a
 * QImage. Each input event is followed by a wait for the window's thread, so a test can look at
 * the result as soon as a call returns. TestDesktop creates its platform only under Wine, so a
 * caller has to ask unavailableBecause before it uses windows(). A process handle belongs to its
 * RunningProgram, which closes it once.
 */
#include "program_driver.h"

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <shlobj.h>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>
#include <windows.h>

namespace program_testing {

namespace {

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::wstring wide(const std::string& utf8) {
    // MultiByteToWideChar reports an error for a length of 0, so empty text is answered here.
    if (utf8.empty())
        return {};
    // The first call only measures, the second fills the string. With the byte count given, no
    // terminating null is counted: the two bytes of a UTF-8 umlaut give length 1.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(), length);
    return result;
}

HWND handleOf(WindowId window) {
    return reinterpret_cast<HWND>(window);
}

// Wine's ntdll names its version; Windows' does not.
bool runningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The folder where the program keeps its journal, sessions and settings, as
// Qt finds it: the roaming application data, "zintu" in it.
std::filesystem::path programDataFolder() {
    PWSTR roaming = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)))
        throw std::runtime_error("no application data folder");
    // The path takes its own copy of the text, so the shell's buffer can be freed right after.
    std::filesystem::path folder = std::filesystem::path(roaming) / L"zintu";
    CoTaskMemFree(roaming);
    return folder;
}

std::wstring upper(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
    return text;
}

// The test's environment for the program, with the platform it draws on
// set to Windows' own: the test itself draws offscreen. Sorted by name, as
// Windows wants an environment block.
std::vector<wchar_t> programEnvironment() {
    std::vector<std::wstring> entries;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        // The block is a row of null-terminated strings closed by an empty one, which ends the
        // loop.
        for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
            const std::wstring text = entry;
            // The 16 characters include the equals sign, so QT_QPA_PLATFORMTHEME, for one, is
            // kept. Upper case is compared because Windows ignores case in variable names.
            if (upper(text.substr(0, 16)) != L"QT_QPA_PLATFORM=")
                entries.push_back(text);
        }
        FreeEnvironmentStringsW(block);
    }
    entries.push_back(L"QT_QPA_PLATFORM=windows");
    std::sort(entries.begin(), entries.end(),
              [](const std::wstring& a, const std::wstring& b) { return upper(a) < upper(b); });
    std::vector<wchar_t> block;
    // The + 1 copies each entry's own terminator, so "A=1" takes four units. The extra null after
    // the loop ends the block.
    for (const std::wstring& entry : entries)
        block.insert(block.end(), entry.c_str(), entry.c_str() + entry.size() + 1);
    block.push_back(L'\0');
    return block;
}

struct FoundWindow {
    std::wstring title;
    HWND window = nullptr;
};

// Called by EnumWindows for each top-level window: TRUE goes on to the next, FALSE stops at the
// match. Hidden windows are passed over, so a window counts as found only once it is shown.
BOOL CALLBACK matchTitle(HWND window, LPARAM parameter) {
    auto* found = reinterpret_cast<FoundWindow*>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if (found->title != text)
        return TRUE;
    found->window = window;
    return FALSE;
}

// EnumWindows returns only after its last callback, so the result can live on the stack. It stays
// null when no title matches.
HWND findWindow(const std::string& title) {
    FoundWindow found{wide(title)};
    EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// Input goes where a user's goes: to the window in front, and there to the
// control with the focus.
void bringToFront(WindowId window) {
    if (GetForegroundWindow() != handleOf(window)) {
        SetForegroundWindow(handleOf(window));
        pause(100);
    }
}

// Returns once the window's thread has taken what was sent before: a
// message sent to another thread is handled when it next looks for
// messages, before the input in its queue; so the second one is handled
// only after that input.
void waitUntilHandled(WindowId window) {
    for (int round = 0; round < 2; ++round) {
        DWORD_PTR ignored = 0;
        // WM_NULL asks nothing of the window; only the wait for its answer matters. The time limit
        // keeps a window that has stopped answering from blocking the test for more than 10
        // seconds a round.
        SendMessageTimeoutW(handleOf(window), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    }
}

// SendInput takes no target: `window` serves only for the wait, and the event goes wherever focus
// or pointer are. Callers therefore bring the window to the front first.
void sendInput(WindowId window, INPUT input) {
    SendInput(1, &input, sizeof(INPUT));
    waitUntilHandled(window);
}

INPUT keyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

} // namespace

// A null handle means that the program has ended and the handle is closed. killHard and
// waitForExit both leave it so, which makes the destructor's killHard do nothing after either.
struct RunningProgram::Process {
    HANDLE process = nullptr;
};

RunningProgram::RunningProgram(std::unique_ptr<Process> process) : m_process(std::move(process)) {}

RunningProgram::~RunningProgram() {
    killHard();
}

void RunningProgram::killHard() {
    if (!m_process->process)
        return;
    TerminateProcess(m_process->process, 1);
    // TerminateProcess only starts the ending. The wait lets a caller look at the program's files,
    // or start it again, once it is really gone.
    WaitForSingleObject(m_process->process, 10000);
    CloseHandle(m_process->process);
    m_process->process = nullptr;
}

int RunningProgram::waitForExit(int timeoutMs) {
    // On a timeout the handle is kept, so the caller can wait again or kill the program. After a
    // successful wait it is closed, and a second call returns -1.
    if (!m_process->process ||
        WaitForSingleObject(m_process->process, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process->process, &code);
    CloseHandle(m_process->process);
    m_process->process = nullptr;
    return static_cast<int>(code);
}

struct WindowDriver::Connection {};

WindowDriver::WindowDriver(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}

WindowDriver::~WindowDriver() = default;

WindowId WindowDriver::waitForWindow(const std::string& title, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        // The window is looked for before the clock is checked, so even a timeout of 0 looks once.
        if (const HWND window = findWindow(title))
            return reinterpret_cast<WindowId>(window);
        if (GetTickCount64() >= end)
            return 0;
        pause(50);
    }
}

bool WindowDriver::waitForNoWindow(const std::string& title, int timeoutMs) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    while (findWindow(title)) {
        if (GetTickCount64() >= end)
            return false;
        pause(50);
    }
    return true;
}

void WindowDriver::click(WindowId window, QPoint at) {
    bringToFront(window);
    POINT point{at.x(), at.y()};
    ClientToScreen(handleOf(window), &point);
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Absolute mouse positions run from 0 to 65535 across the primary screen, whatever its
    // resolution: pixel 512 of 1024 becomes 32768.
    move.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The button events carry no position and act where the pointer is, so the move has to be
    // handled first.
    for (const INPUT& input : {move, down, up})
        sendInput(window, input);
}

void WindowDriver::press(WindowId window, Key key) {
    bringToFront(window);
    const WORD virtualKey = key == Key::Return ? VK_RETURN : VK_ESCAPE;
    sendInput(window, keyInput(virtualKey, false));
    sendInput(window, keyInput(virtualKey, true));
}

void WindowDriver::pressWithControl(WindowId window, char letter) {
    bringToFront(window);
    // A letter's virtual key is its capital.
    const auto letterKey = static_cast<WORD>(std::towupper(static_cast<unsigned char>(letter)));
    // Ctrl goes down first and comes up last: the letter is pressed while it is held, and it is
    // not left down for later keys.
    for (const INPUT& input : {keyInput(VK_CONTROL, false), keyInput(letterKey, false),
                               keyInput(letterKey, true), keyInput(VK_CONTROL, true)})
        sendInput(window, input);
}

void WindowDriver::type(WindowId window, const std::string& text) {
    bringToFront(window);
    for (const wchar_t unit : wide(text)) {
        for (const bool up : {false, true}) {
            // The character travels in wScan with the virtual key left at 0, so the keyboard
            // layout plays no part. A character beyond 16 bits arrives as its two surrogate units.
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            sendInput(window, input);
        }
    }
}

bool WindowDriver::waitUntilTakingText(WindowId window, int timeoutMs) {
    const HWND handle = handleOf(window);
    const DWORD thread = GetWindowThreadProcessId(handle, nullptr);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        // The focus belongs to another process's thread, where GetFocus cannot see it, so the
        // thread's GUI state is read instead. The call fails unless cbSize is set first.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        wchar_t className[64] = {};
        // IsChild rules out a focus in another window of the same thread. Only the system's own
        // "Edit" controls match; Qt draws its text boxes itself, so waiting on a Qt window runs
        // into the timeout.
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus && IsChild(handle, info.hwndFocus) &&
            GetClassNameW(info.hwndFocus, className, 64) && _wcsicmp(className, L"Edit") == 0)
            return true;
        if (GetTickCount64() >= end)
            return false;
        pause(50);
    }
}

void WindowDriver::closeByTitleBar(WindowId window) {
    // Posted and not sent, so the call returns at once even when the program answers the close
    // with a question box.
    PostMessageW(handleOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
}

QImage WindowDriver::grab(WindowId window) {
    // A window without a client area, such as a minimised one, gives a null image.
    RECT client{};
    if (!GetClientRect(handleOf(window), &client) || client.right <= 0 || client.bottom <= 0)
        return {};
    const int width = client.right, height = client.bottom;
    QImage result(width, height, QImage::Format_RGB32);
    const HDC windowDc = GetDC(handleOf(window));
    const HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first, as QImage has it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memoryDc, bitmap);
    const bool copied = bitmap && BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. They have to be finished before the bitmap's
    // memory is read directly.
    GdiFlush();
    if (copied) {
        for (int y = 0; y < height; ++y) {
            // At 32 bits a pixel the rows have no padding, so row 2 of an 800 pixel wide picture
            // starts at pixel 1600.
            const auto* row = static_cast<const QRgb*>(bits) + static_cast<std::ptrdiff_t>(y) * width;
            auto* target = reinterpret_cast<QRgb*>(result.scanLine(y));
            // The copy does not set the fourth byte reliably, while Format_RGB32 expects 0xFF
            // there: 0x0080FF80 is stored as 0xFF80FF80.
            for (int x = 0; x < width; ++x)
                target[x] = row[x] | 0xFF000000u;
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first. The created context is deleted, the window's borrowed one released.
    SelectObject(memoryDc, previous);
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(handleOf(window), windowDc);
    return copied ? result : QImage();
}

struct TestDesktop::Platform {
    WindowDriver windows{std::make_unique<WindowDriver::Connection>()};
};

TestDesktop::TestDesktop() {
    if (!runningUnderWine())
        return;
    // The program starts as on its first day: no journal, no session, no
    // settings from an earlier test.
    std::error_code ignored;
    // This happens once per desktop, not per start, so a program started again on the same desktop
    // finds what its last run left. A folder that does not exist is no error.
    std::filesystem::remove_all(programDataFolder(), ignored);
    m_platform = std::make_unique<Platform>();
}

TestDesktop::~TestDesktop() = default;

std::string TestDesktop::unavailableBecause() const {
    if (!m_platform)
        return "runs only under Wine, in the prefix made for the tests: it empties the program's data "
               "folder, "
               "which on Windows is the user's";
    return {};
}

std::unique_ptr<RunningProgram> TestDesktop::start(const std::filesystem::path& program,
                                                   const std::filesystem::path& workingFolder) {
    // A program named without a folder is looked for beside the test first,
    // as Windows does.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    std::vector<wchar_t> environment = programEnvironment();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets a modifiable buffer. The quotes
    // keep a path with spaces together, and the Unicode flag is needed because the environment
    // block consists of wide characters.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        environment.data(), workingFolder.wstring().c_str(), &startup, &started))
        throw std::runtime_error("cannot start " + program.string());
    // Closing the thread's handle does not stop the thread. The process handle is kept and passes
    // to the RunningProgram.
    CloseHandle(started.hThread);
    auto process = std::make_unique<RunningProgram::Process>();
    process->process = started.hProcess;
    return std::make_unique<RunningProgram>(std::move(process));
}

WindowDriver& TestDesktop::windows() {
    return m_platform->windows;
}

std::string TestDesktop::fileNameToType(const std::filesystem::path& path) const {
    // The whole path is given with backslashes, C:/tmp/a.txt as C:\tmp\a.txt, and in UTF-8, which
    // is what type() converts from.
    const std::u8string text = std::filesystem::path(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

} // namespace program_testing
