// An argument as a path on POSIX systems: the bytes it came as.
#include "argument_text.h"

namespace window {

std::filesystem::path pathOfArgument(const QString& text) {
    return std::filesystem::path(bytesOfArgumentText(text));
}

} // namespace window
