#pragma once

#include <string>

namespace analysis {
class FormModel;
}

namespace window {

inline constexpr const char* kExitQuestion = "Soll das Programm beendet werden ?     ";
inline constexpr const char* kExitTitle = " Beenden";
inline constexpr const char* kEditorFailedText =
    "Der Texteditor konnte nicht gestartet werden. Die Datei info.txt liegt im Programmordner.";
inline constexpr const char* kEditorFailedTitle = " Fehler! ";

// Ends the program at once.
class ApplicationExit {
public:
    virtual ~ApplicationExit() = default;
    virtual void quit() = 0;
};

// Opens the information file in a text editor without waiting for it.
// Returns false when no editor could be started.
class InfoViewer {
public:
    virtual ~InfoViewer() = default;
    virtual bool open(const std::string& path) = 0;
    // The folder that holds the running program.
    virtual std::string programFolder() const = 0;
};

// "Beenden" in the start frame and in the entry frame: ask, then end on Yes.
void okstartende_Click(analysis::FormModel& form, ApplicationExit& exit);
void okende_Click(analysis::FormModel& form, ApplicationExit& exit);

// "INFO": opens info.txt from the program's folder in the text editor; a
// German message when no editor starts. The window stays open either way.
void okinfo_Click(analysis::FormModel& form, InfoViewer& viewer);

} // namespace window
