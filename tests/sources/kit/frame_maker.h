#pragma once

#include "analysis/picture_model.h"

#include <cstdint>
#include <string_view>

namespace sources_testing {

// A 64 x 64 frame, as the table reader's capture box holds it, whose checksum
// (over the bytes the reader checksums) is exactly `checksum`. `pattern`
// varies the picture so that different frames look different.
analysis::Image frameWithChecksum(std::uint32_t checksum, std::uint32_t pattern = 0);

// A frame whose checksum tail is the four-digit `tail` (a signature or the
// re-arm signature "3217").
analysis::Image frameWithTail(std::string_view tail);

// A frame that shows the number 0 to 36.
analysis::Image frameForNumber(int number);

// A frame whose tail is neither a signature nor the re-arm signature.
analysis::Image frameMatchingNothing();

} // namespace sources_testing
