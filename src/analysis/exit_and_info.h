#pragma once

#include <string>

namespace analysis {

class FormModel;

inline constexpr const char* kExitQuestion = "Soll das Programm beendet werden ?     ";
inline constexpr const char* kExitTitle = " Beenden";
// Followed by the folder that holds info.txt and a full stop.
inline constexpr const char* kEditorFailedText =
    "Der Texteditor konnte nicht gestartet werden. Die Datei info.txt liegt im Ordner ";

// Ends the program at once.
class ApplicationExit {
public:
    virtual ~ApplicationExit() = default;
    virtual void quit() = 0;
};

// Opens the information file in a text editor without waiting for it.
class InfoViewer {
public:
    virtual ~InfoViewer() = default;
    // False when no editor could be started.
    virtual bool open(const std::string& path) = 0;
    // The folder that holds info.txt: the running program's own, or the
    // folder where the installed program keeps its data.
    virtual std::string informationFolder() const = 0;
};

// "Beenden", in the start frame and in the entry frame: asks, and ends the
// program on Yes.
void askToQuit(FormModel& form, ApplicationExit& exit);

// "INFO": opens info.txt from the viewer's information folder in the text
// editor; a German message when no editor starts. The window stays open
// either way.
void showInformation(FormModel& form, InfoViewer& viewer);

} // namespace analysis
