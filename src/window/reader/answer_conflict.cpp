#include "answer_conflict.h"

#include "analysis/messages.h"

namespace window {

void tellAnswerConflicts(analysis::MessageBoxService& messages) {
    messages.show("Dieses Bild ist schon mit einer anderen Zahl eingelernt.\nBitte prüfen Sie die Zahl.",
                  " Schon eingelernt ", analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
}

} // namespace window
