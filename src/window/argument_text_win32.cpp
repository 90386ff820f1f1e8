// An argument as a path on Windows: its UTF-16, whole (a name Windows keeps
// may hold a lone surrogate too, which no UTF-8 holds).
#include "argument_text.h"

namespace window {

std::filesystem::path pathOfArgument(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

} // namespace window
