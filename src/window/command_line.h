#pragma once

#include <QString>
#include <QStringList>

namespace window {

// What the program does with its command line.
struct CommandLineAnswer {
    // False: the program prints what is below and ends without a window.
    bool startWindow = true;
    int exitCode = 0;
    QString output; // for standard output
    QString errors; // for standard error
};

// Reads the program's arguments, the program's own name first. "--help" and
// "--version" (or "-h", "-v") answer in German and end the program; an
// unknown option or an argument the program does not take ends it with a
// German message and exit code 2. Qt's own options ("-platform", "-style",
// ...) pass through to the application. Needs no application object, so
// that nothing opens a display before the answer is known. "zintu import",
// "zintu export" (library_command.h) and "zintu systemtest"
// (system_test_command.h) run here at once, without a window.
CommandLineAnswer readCommandLine(const QStringList& arguments);

// The first line of "--version": the program's name and version.
QString versionLine();

} // namespace window
