#pragma once

#include <string>

namespace analysis {

// The buttons of a message box; the first one is the default.
enum class MessageButtons { Ok, YesNo };
// The icon of a message box.
enum class MessageIcon { None, Stop, Question, Exclamation };
// The button the user pressed; Closed: none, the box was closed (Esc, its
// title bar) without an answer.
enum class MessageAnswer { Ok, Yes, No, Closed };

// Shows a modal message box and returns the button pressed. An empty title
// stands for the program's own name.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer show(const std::string& prompt, const std::string& title, MessageButtons buttons,
                               MessageIcon icon) = 0;
};

// A uniform random generator giving values r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

} // namespace analysis
