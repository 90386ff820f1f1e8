#pragma once

// "zintu systemtest" on the command line: the arguments read here, the work
// done by systems::runSystemTest.

#include "window/command_line.h"

#include <QStringList>

namespace window {

// Whether the arguments (the program's own name first) name the system
// test.
bool isSystemTestCommand(const QStringList& arguments);

// Reads the command's arguments and runs it; never opens a window. A wrong
// call ends with a German message and exit code 2; "--help" (or "-h") among
// the options prints the command's own help and ends with 0.
CommandLineAnswer runSystemTestCommand(const QStringList& arguments);

} // namespace window
