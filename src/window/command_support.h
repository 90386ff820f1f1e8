#pragma once

// What the commands that run without a window ("zintu import", "zintu
// export", "zintu systemtest") share: their answers, their paths and the
// library they work on when none is named.

#include "files/library/library_commands.h"
#include "window/command_line.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace window {

// A wrong call of `command`: exit code 2 and "zintu COMMAND: REASON", then
// the hint at "zintu --help", on standard error.
CommandLineAnswer wrongCall(const QString& command, const QString& reason);

// Whether an argument asks a command for its help: "-h" or "--help".
bool asksForHelp(const QString& argument);

// A command's own help: on standard output, exit code 0.
CommandLineAnswer helpAnswer(const QString& text);

// What the plain C++ command answered, for the program to print.
CommandLineAnswer answerOf(const files::CommandResult& result);

// An argument as a path, every byte or UTF-16 unit of it kept
// (argument_text.h): a name that is not UTF-8 still names its file.
std::filesystem::path pathOf(const QString& text);

// The library named on the command line, else the one the window uses: the
// folder last chosen there, else the one in the data folder; nothing when
// the system names no data folder.
std::optional<std::filesystem::path> libraryFolder(const std::optional<QString>& named);

// The answer when libraryFolder() finds none: exit code 1.
CommandLineAnswer noDataFolder(const QString& command);

// „text“
QString quoted(const QString& text);

} // namespace window
