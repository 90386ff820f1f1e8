#pragma once

// What the picture makers hand the windows in place of the player: no
// message is answered (each is printed, so that a picture that shows the
// wrong thing says why) and no file dialog chooses anything.

#include "analysis/platform.h"
#include "files/permanence_commands.h"

#include <cstdio>
#include <string>

namespace screenshot {

class NoMessages : public analysis::MessageBoxService {
public:
    analysis::MessageAnswer show(const std::string& prompt, const std::string&, analysis::MessageButtons,
                                 analysis::MessageIcon) override {
        std::fprintf(stderr, "message: %s\n", prompt.c_str());
        return analysis::MessageAnswer::No;
    }
};

class NoDialogs : public files::FileDialogService {
public:
    files::DialogChoice show(files::DialogMode, const std::string&, const std::string&, int) override {
        return {};
    }
};

} // namespace screenshot
