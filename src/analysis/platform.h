#pragma once

#include <string>

namespace analysis {

// Message box codes: buttons plus icon. The first button is the default.
namespace msgbox {
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
} // namespace msgbox

// Shows a modal message box and returns the code of the button pressed. An
// empty title stands for the program's own name.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int show(const std::string& prompt, const std::string& title, int code) = 0;
};

// A uniform random generator giving values r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

} // namespace analysis
