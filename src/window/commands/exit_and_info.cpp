#include "exit_and_info.h"

#include "analysis/form_model.h"

namespace window {

void okstartende_Click(analysis::FormModel& form, ApplicationExit& exit) {
    using namespace analysis::msgbox;
    if (form.services.messages.show(kExitQuestion, kExitTitle, kYesNo | kQuestion) == kAnswerYes)
        exit.quit();
}

void okende_Click(analysis::FormModel& form, ApplicationExit& exit) {
    okstartende_Click(form, exit);
}

void okinfo_Click(analysis::FormModel& form, InfoViewer& viewer) {
    // The path is handed to the viewer as one argument; it never becomes part
    // of a command line.
    std::string folder = viewer.programFolder();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    if (!viewer.open(folder + "info.txt")) {
        using namespace analysis::msgbox;
        form.services.messages.show(kEditorFailedText, kEditorFailedTitle, kOkOnly | kExclamation);
    }
}

} // namespace window
