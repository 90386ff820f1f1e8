#pragma once

#include "platform.h"

#include <string>

namespace analysis {

// The title of every error message.
inline constexpr const char* kErrorTitle = " Fehler! ";

// An error message: the text with the error title, an exclamation mark and an
// OK button.
inline void showError(MessageBoxService& messages, const std::string& text) {
    messages.show(text, kErrorTitle, MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace analysis
