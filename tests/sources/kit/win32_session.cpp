/*
 * Runs a fixture program as a child process whose standard input and output are two anonymous
 * pipes, and talks to it in lines. The constructor starts the child and reads its greeting;
 * command() then writes one line and takes the next line that readLine() delivers. Answers are
 * matched to commands by order alone, so the child has to print exactly one line for each. Bytes
 * read beyond a line wait in m_buffer for the next call.
 */
#include "win32_session.h"

#include <stdexcept>
#include <windows.h>

namespace sources_testing {

namespace {

constexpr int kStartTimeoutMs = 30000; // the first Wine process of a run starts slowly
constexpr int kAnswerTimeoutMs = 10000;

// Takes the handle by reference and clears it, so a second call does nothing.
void closeHandle(void*& handle) {
    if (handle) {
        CloseHandle(handle);
        handle = nullptr;
    }
}

std::wstring utf16From(const std::string& text) {
    // MultiByteToWideChar fails for a length of 0, so empty text is answered here. Otherwise the
    // first call measures and the second fills; with the length given, no terminator is counted.
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// An argument in double quotes as the C runtime reads it back: quotes and
// the backslashes before them escaped.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
        } else {
            // Backslashes are special only before a quote. The run has already been copied once,
            // so adding it again plus one turns \" into \\\", which is read back as a backslash
            // and a quote.
            if (c == L'"')
                out.append(backslashes + 1, L'\\');
            backslashes = 0;
        }
        out += c;
    }
    out.append(backslashes, L'\\');
    return out + L"\"";
}

} // namespace

Win32TableFixture::Win32TableFixture(const std::string& program, const std::string& className)
    : Win32TableFixture(program, className.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{className}) {}

Win32TableFixture::Win32TableFixture(const std::string& program, const std::vector<std::string>& arguments) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr, toChild = nullptr, fromChild = nullptr;
    if (!CreatePipe(&childIn, &toChild, &inherited, 0) || !CreatePipe(&fromChild, &childOut, &inherited, 0))
        throw std::runtime_error("pipe failed");
    // Only the child's ends go to the child.
    SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
    m_toChild = toChild;
    m_fromChild = fromChild;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = quoted(utf16From(program));
    for (const auto& argument : arguments)
        commandLine += L" " + quoted(utf16From(argument));
    PROCESS_INFORMATION started{};
    // CreateProcessW may write to the command line, hence the mutable buffer. Handle inheritance
    // must be on for the child to receive its pipe ends.
    const BOOL created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &started);
    // The parent's copies of the child's ends must go, whether or not the start worked: while
    // childOut stayed open here, readLine() could not notice that the child had ended.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!created)
        throw std::runtime_error("fixture could not be started: " + program);
    CloseHandle(started.hThread);
    m_process = started.hProcess;
    // A silent child does not throw here; the greeting is then empty, and the caller has to check
    // it.
    m_greeting = readLine(kStartTimeoutMs);
}

Win32TableFixture::~Win32TableFixture() {
    if (m_process) {
        const std::string quit = "quit\n";
        DWORD written = 0;
        WriteFile(m_toChild, quit.data(), static_cast<DWORD>(quit.size()), &written, nullptr);
        // The child gets 5 seconds to follow "quit". TerminateProcess only starts the ending, so a
        // second wait follows it.
        if (WaitForSingleObject(m_process, 5000) != WAIT_OBJECT_0) {
            TerminateProcess(m_process, 1);
            WaitForSingleObject(m_process, 5000);
        }
    }
    closeHandle(m_process);
    closeHandle(m_toChild);
    closeHandle(m_fromChild);
}

std::string Win32TableFixture::command(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    if (!WriteFile(m_toChild, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        return {};
    return readLine(kAnswerTimeoutMs);
}

std::string Win32TableFixture::readLine(int timeoutMilliseconds) {
    // One deadline covers the whole line, however many pieces it comes in.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMilliseconds);
    for (;;) {
        const auto newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            // A Windows program's text-mode output ends lines with \r\n; callers get the line
            // without either.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        // An anonymous pipe cannot be waited on: look whether bytes are there.
        DWORD available = 0;
        if (!PeekNamedPipe(m_fromChild, nullptr, 0, nullptr, &available, nullptr))
            return {}; // the fixture has gone
        if (available == 0) {
            if (GetTickCount64() > deadline)
                return {};
            Sleep(5);
            continue;
        }
        char chunk[256];
        DWORD n = 0;
        // Bytes are known to be there, so this returns at once with up to 256 of them, perhaps
        // part of a line or more than one; the loop then looks for a newline again.
        if (!ReadFile(m_fromChild, chunk, sizeof chunk, &n, nullptr) || n == 0)
            return {};
        m_buffer.append(chunk, n);
    }
}

} // namespace sources_testing
