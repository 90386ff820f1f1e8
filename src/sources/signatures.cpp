/*
 * Copies the signatures into slots 0 to 36; slot 37 stays untouched.
 */
#include "signatures.h"

namespace sources {

void fillSignatureTable(std::array<std::string, 38>& table) {
    for (std::size_t i = 0; i < kSignatures.size(); ++i)
        table[i] = std::string(kSignatures[i]);
}

} // namespace sources
