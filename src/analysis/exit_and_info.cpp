#include "exit_and_info.h"

#include "form_model.h"
#include "messages.h"

namespace analysis {

void askToQuit(FormModel& form, ApplicationExit& exit) {
    if (form.services.messages.show(kExitQuestion, kExitTitle, MessageButtons::YesNo,
                                    MessageIcon::Question) == MessageAnswer::Yes)
        exit.quit();
}

void showInformation(FormModel& form, InfoViewer& viewer) {
    // The path is handed to the viewer as one argument; it never becomes part
    // of a command line.
    const std::string folder = viewer.informationFolder();
    const bool separated = folder.empty() || folder.back() == '/' || folder.back() == '\\';
    if (!viewer.open(folder + (separated ? "" : "/") + "info.txt"))
        showError(form.services.messages, kEditorFailedText + folder + ".");
}

} // namespace analysis
