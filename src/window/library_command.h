#pragma once

// "zintu import" and "zintu export" on the command line: the arguments read
// here, the work done by files::runImport and files::runExport.

#include "window/command_line.h"

#include <QStringList>

namespace window {

// Whether the arguments (the program's own name first) name a library
// command.
bool isLibraryCommand(const QStringList& arguments);

// Reads the command's arguments and runs it; never opens a window. A wrong
// call ends with a German message and exit code 2.
CommandLineAnswer runLibraryCommand(const QStringList& arguments);

} // namespace window
