#pragma once

// What the program notes for whoever looks after it, beside what it tells
// the user: why a save, the journal or the table reader failed, in words
// that name the real reason, and how long reads went. The window writes it
// to Qt's log (window/services/qt_diagnostics.h); a test records it.

#include <string>

namespace analysis {

// What a note is about.
enum class DiagnosticTopic {
    Save,    // saving a file: a permanence, a statistics export
    Journal, // the session journal: damage found at start, writes that failed
    Reader,  // the table reader: starting it, finding the table again
    Reading, // reading a permanence file: start, size, end, cancelled
};

class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    // Something failed; `message` says what and why (in English).
    virtual void failure(DiagnosticTopic topic, const std::string& message) = 0;
    // How a long task goes on; shown only when asked for.
    virtual void progress(DiagnosticTopic topic, const std::string& message) = 0;
};

// Notes nothing: where no one looks.
class NoDiagnostics : public Diagnostics {
public:
    void failure(DiagnosticTopic, const std::string&) override {}
    void progress(DiagnosticTopic, const std::string&) override {}
};

// The one that notes nothing, for constructors that are given none.
inline Diagnostics& noDiagnostics() {
    static NoDiagnostics none;
    return none;
}

} // namespace analysis
