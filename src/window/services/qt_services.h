#pragma once

#include "analysis/exit_and_info.h"
#include "analysis/platform.h"

class QWidget;

namespace window {

// Message boxes with German buttons ("OK", "Ja", "Nein") and exactly the
// title given; an empty title shows the program's name. A box opens over
// the window the player is working in (DialogOwner), else over the parent
// widget.
class QtMessageBoxes : public analysis::MessageBoxService {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    analysis::MessageAnswer show(const std::string& prompt, const std::string& title,
                                 analysis::MessageButtons buttons, analysis::MessageIcon icon) override;

private:
    QWidget* m_parent = nullptr;
};

// Ends the event loop and with it the program.
class QtApplicationExit : public analysis::ApplicationExit {
public:
    void quit() override;
};

// Opens the information file in the system's text editor. How the editor is
// found depends on the platform; the file path is always passed as one
// argument, never as part of a command line. The file lies beside the
// program, or in share/zintu when the program is installed.
class SystemInfoViewer : public analysis::InfoViewer {
public:
    bool open(const std::string& path) override;
    std::string informationFolder() const override;
};

} // namespace window
