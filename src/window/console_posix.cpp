// The console on Linux and the like: the bytes of the locale's encoding.
#include "argument_text.h"
#include "console.h"

#include <cstdio>

namespace window {

void writeToStandardOutput(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

void writeToStandardError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

QStringList programArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << textOfArgumentBytes(argv[i]);
    return arguments;
}

} // namespace window
