#pragma once

// "zintu import", "zintu export" and "zintu repair" on the command line:
// the arguments read here (each answers "--help" with its own German help),
// the work done by files::runImport, files::runExport and files::runRepair.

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
