// The command line that opens the information file in Notepad: Windows
// splits it back into exactly the program and the file, whatever the path.
#include "window/services/info_viewer_win32.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// shellapi.h needs what windows.h defines first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace {

std::vector<std::wstring> splitAsWindowsDoes(const std::wstring& commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> split(arguments, arguments + count);
    LocalFree(arguments);
    return split;
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // for the trace only
}

TEST(NotepadCommandLine, SplitsIntoTheProgramAndTheFile) {
    const std::wstring windowsFolder = L"C:\\windows";
    const std::wstring files[] = {
        L"C:\\Programme\\Zintu\\info.txt",
        L"C:\\Program Files\\Zintu Roulette\\info.txt",
        L"C:\\Users\\J\u00fcrgen M\u00fc\u00dfig\\\u00d6ffentlich \u00e4\\info.txt",
        L"\\\\server\\freigabe\\info.txt",
        L"C:\\Ordner mit Backslash am Ende\\",
        L"C:\\a\\\\\"b\" c",
        L"",
    };
    for (const std::wstring& file : files) {
        SCOPED_TRACE(narrow(file));
        const std::vector<std::wstring> split =
            splitAsWindowsDoes(window::notepadCommandLine(windowsFolder, file));
        ASSERT_EQ(split.size(), 2u);
        EXPECT_EQ(split[0], L"C:\\windows\\notepad.exe");
        EXPECT_EQ(split[1], file);
    }
}

TEST(NotepadCommandLine, TakesUtf8PathsWithEitherSeparator) {
    EXPECT_EQ(window::nativePathFromUtf8("C:/Programme/Zintu/info.txt"), L"C:\\Programme\\Zintu\\info.txt");
    EXPECT_EQ(window::nativePathFromUtf8("C:\\J\xC3\xBCrgen/\xC3\x9F info.txt"),
              L"C:\\J\u00fcrgen\\\u00df info.txt");
    EXPECT_EQ(window::nativePathFromUtf8("C:/kaputt\xC3/info.txt"), L"") << "invalid UTF-8 is refused";
}

} // namespace
