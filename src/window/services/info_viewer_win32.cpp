// Opening the information file on Windows: Notepad from the Windows folder,
// with the file's path as its one argument. Plain Win32, so that it builds
// and is tested without Qt as well.
#include "info_viewer_win32.h"

#include "info_viewer.h"

#include <windows.h>

namespace window {

namespace {

void appendQuoted(std::wstring& commandLine, const std::wstring& argument) {
    commandLine += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each stands for two.
        commandLine.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(backslashes * 2, L'\\');
    commandLine += L'"';
}

} // namespace

std::wstring notepadCommandLine(const std::wstring& windowsFolder, const std::wstring& file) {
    std::wstring commandLine;
    appendQuoted(commandLine, windowsFolder + L"\\notepad.exe");
    commandLine += L' ';
    appendQuoted(commandLine, file);
    return commandLine;
}

std::wstring nativePathFromUtf8(const std::string& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

bool openInTextEditor(const std::string& path) {
    // The system's own folder, not the environment's idea of it.
    wchar_t folder[MAX_PATH];
    const UINT folderLength = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    if (folderLength == 0 || folderLength >= MAX_PATH)
        return false;
    const std::wstring windowsFolder(folder, folderLength);
    const std::wstring notepad = windowsFolder + L"\\notepad.exe";
    const std::wstring file = nativePathFromUtf8(path);
    if (file.empty() || GetFileAttributesW(notepad.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;

    std::wstring commandLine = notepadCommandLine(windowsFolder, file);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(notepad.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace window
