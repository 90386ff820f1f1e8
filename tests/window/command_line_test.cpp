// The program's command line: help and version in German, a German refusal
// with exit code 2 for what it does not take, and Qt's own options passed
// through to the application.
#include "window/command_line.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

window::CommandLineAnswer read(const QStringList& arguments) {
    return window::readCommandLine(QStringList{QStringLiteral("zintu")} + arguments);
}

const QString kHelpHint = QStringLiteral("\u201Ezintu --help\u201C zeigt, was das Programm annimmt.\n");

} // namespace

TEST(CommandLine, WithoutOptionsOrWithQtsOwnTheWindowStarts) {
    const QStringList cases[] = {
        {},
        {"-platform", "offscreen"},
        {"-platform=offscreen"},
        {"-style", "fusion", "-reverse"},
        {"-qwindowgeometry", "800x600+10+10", "-widgetcount"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const window::CommandLineAnswer answer = read(arguments);
        EXPECT_TRUE(answer.startWindow);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_EQ(answer.output, QString());
        EXPECT_EQ(answer.errors, QString());
    }
}

TEST(CommandLine, HelpAndVersionAnswerInGermanAndEndTheProgram) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const window::CommandLineAnswer answer = read({option});
        EXPECT_FALSE(answer.startWindow);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(answer.output.startsWith("Aufruf: zintu [Option]\n")) << answer.output.toStdString();
        EXPECT_TRUE(answer.output.contains("  -v, --version  zeigt die Version und beendet das Programm\n"));
        EXPECT_FALSE(answer.output.contains("  -platform")) << "Qt's options are not listed one by one";
        EXPECT_EQ(answer.errors, QString());
    }
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const window::CommandLineAnswer answer = read({option});
        EXPECT_FALSE(answer.startWindow);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(answer.output.startsWith(window::versionLine() + "\n"));
        EXPECT_TRUE(answer.output.contains("GNU General Public License, Version 3 oder neuer"));
        EXPECT_EQ(answer.errors, QString());
    }
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Zintu \\d+\\.\\d+$")).match(window::versionLine()).hasMatch())
        << window::versionLine().toStdString();
}

TEST(CommandLine, WhatTheProgramDoesNotTakeIsRefusedInGermanWithExitCode2) {
    struct Case {
        QStringList arguments;
        QString reason;
    };
    const Case cases[] = {
        {{"--gibtsnicht"}, "Unbekannte Option \u201E--gibtsnicht\u201C."},
        {{"-x", "--weg=1"}, "Unbekannte Optionen \u201E-x\u201C, \u201E--weg\u201C."},
        {{"--help", "--gibtsnicht"}, "Unbekannte Option \u201E--gibtsnicht\u201C."},
        {{"permanenz.txt"}, "Unerwartetes Argument \u201Epermanenz.txt\u201C."},
        {{"--", "--help"}, "Unerwartetes Argument \u201E--help\u201C."},
        {{"-platform"}, "Der Option \u201E-platform\u201C fehlt ihr Wert."},
        {{"-style", "fusion", "-platform"}, "Der Option \u201E-platform\u201C fehlt ihr Wert."},
        {{"--help=ja"}, "Die Option \u201E--help\u201C nimmt keinen Wert."},
        {{"-platform=xcb", "-reverse=1"}, "Die Option \u201E-reverse\u201C nimmt keinen Wert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const window::CommandLineAnswer answer = read(c.arguments);
        EXPECT_FALSE(answer.startWindow);
        EXPECT_EQ(answer.exitCode, 2);
        EXPECT_EQ(answer.output, QString());
        EXPECT_EQ(answer.errors, "zintu: " + c.reason + "\n" + kHelpHint);
    }
}
