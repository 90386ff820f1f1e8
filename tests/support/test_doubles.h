#pragma once

#include "analysis/diagnostics.h"
#include "analysis/platform.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// Records every message box and answers from a queue set in advance; with an
// empty queue it asks `answerWhenNoneQueued`, and without that it answers OK
// (or No for a Yes/No question).
class RecordingMessageBoxes : public analysis::MessageBoxService {
public:
    struct Shown {
        std::string prompt;
        std::string title;
        analysis::MessageButtons buttons;
        analysis::MessageIcon icon;

        bool operator==(const Shown&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
            return out << "message '" << shown.prompt << "', title '" << shown.title << "', buttons "
                       << static_cast<int>(shown.buttons) << ", icon " << static_cast<int>(shown.icon);
        }
    };

    analysis::MessageAnswer show(const std::string& prompt, const std::string& title,
                                 analysis::MessageButtons buttons, analysis::MessageIcon icon) override {
        shown.push_back({prompt, title, buttons, icon});
        if (!answers.empty()) {
            const analysis::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (answerWhenNoneQueued)
            return answerWhenNoneQueued(buttons);
        return buttons == analysis::MessageButtons::YesNo ? analysis::MessageAnswer::No
                                                          : analysis::MessageAnswer::Ok;
    }

    std::vector<Shown> shown;
    std::deque<analysis::MessageAnswer> answers;
    std::function<analysis::MessageAnswer(analysis::MessageButtons)> answerWhenNoneQueued;
};

// The error message as the user sees it: the text under " Fehler! ", an
// exclamation mark and an OK button.
inline RecordingMessageBoxes::Shown errorMessage(const std::string& text) {
    return {text, " Fehler! ", analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation};
}

using ShownMessage = RecordingMessageBoxes::Shown;

// Keeps every note of the diagnostics, failures and progress apart.
class RecordingDiagnostics : public analysis::Diagnostics {
public:
    struct Note {
        analysis::DiagnosticTopic topic;
        std::string message;
    };

    void failure(analysis::DiagnosticTopic topic, const std::string& message) override {
        failures.push_back({topic, message});
    }
    void progress(analysis::DiagnosticTopic topic, const std::string& message) override {
        progressNotes.push_back({topic, message});
    }

    std::vector<Note> failures;
    std::vector<Note> progressNotes;
};

// Gives the values of a list in turn, repeating the list; 0 when it is empty.
class SequenceRandom : public analysis::RandomSource {
public:
    double next() override {
        ++draws;
        if (values.empty())
            return 0.0;
        const double value = values[m_next % values.size()];
        ++m_next;
        return value;
    }

    std::vector<double> values;
    int draws = 0;

private:
    std::size_t m_next = 0;
};

} // namespace testing_support
