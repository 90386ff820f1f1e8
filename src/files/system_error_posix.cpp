#include "system_error.h"

#include <cerrno>
#include <system_error>

namespace files {

void clearSystemError() {
    errno = 0;
}

std::string lastSystemErrorText() {
    const int error = errno;
    return error == 0 ? std::string() : std::generic_category().message(error);
}

bool lastSystemErrorIsDiskFull() {
    return errno == ENOSPC || errno == EDQUOT;
}

} // namespace files
