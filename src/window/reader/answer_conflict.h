#pragma once

namespace analysis {
class MessageBoxService;
}

namespace window {

// Tells the player that the number they gave for a picture contradicts what
// the table was taught for the same picture; nothing was taught.
void tellAnswerConflicts(analysis::MessageBoxService& messages);

} // namespace window
